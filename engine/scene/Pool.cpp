/*
 * Keeps two lists per template, parked and spawned, and moves instances between them so that a
 * spawn can reuse an object built earlier. Instances come from Build, which loads the prefab on
 * first need and records the object's id in owner_, the way back from an object to its template. A
 * generation number tells instances of a replaced prefab from current ones. Objects can be
 * destroyed from outside, so Spawn, Preload and the counts prune the lists first.
 */
#include "engine/scene/Pool.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Serialization.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneFile.h"

namespace eng {

ENG_REGISTER_COMPONENT(Pool);

namespace {
std::string LastSegment(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}
}  // namespace

void Pool::Deserialize(FieldReader& r) {
    if (!r.Has("templates")) return;
    const Json& list = r.fields()["templates"];
    if (!list.is_array()) {
        r.Error("templates", "expected a list of prefab paths or {name, prefab, preload}");
        return;
    }
    // A bad entry is reported under its index, such as templates[2].name, and skipped, so the
    // others still load. Two entries with one name leave the later one in force.
    for (size_t i = 0; i < list.size(); ++i) {
        const Json& e = list[i];
        std::string field = "templates[" + std::to_string(i) + "]";
        if (e.is_string()) {
            AddTemplate(LastSegment(e.get<std::string>()), e.get<std::string>());
            continue;
        }
        if (!e.is_object() || !e.contains("prefab") || !e["prefab"].is_string()) {
            r.Error(field, "expected a prefab path or {\"name\", \"prefab\", \"preload\"}");
            continue;
        }
        std::string prefab = e["prefab"].get<std::string>();
        std::string name = LastSegment(prefab);
        if (e.contains("name")) {
            if (!e["name"].is_string()) {
                r.Error(field + ".name", "expected a text");
                continue;
            }
            name = e["name"].get<std::string>();
        }
        int preload = 0;
        if (e.contains("preload")) {
            if (!e["preload"].is_number_integer() || e["preload"].get<int64_t>() < 0 ||
                e["preload"].get<int64_t>() > 1000) {
                r.Error(field + ".preload", "expected a whole number 0..1000");
                continue;
            }
            preload = e["preload"].get<int>();
        }
        AddTemplate(name, prefab, preload);
    }
}

void Pool::Awake() {
    for (auto& [name, t] : templates_) Preload(name, t);
}

void Pool::AddTemplate(const std::string& name, const std::string& prefabPath, int preload) {
    Template& t = templates_[name];
    // The operator[] above makes an empty entry for a new name, so a first non-empty path also
    // counts as a change: generation goes from 0 to 1, and a second prefab makes it 2. An instance
    // still out with generation 1 is then destroyed by Despawn.
    if (t.prefabPath != prefabPath) {
        // Parked instances of the old prefab must not be handed out as the new one.
        for (Instance& i : t.parked) {
            owner_.erase(i.id);
            GameObject::Destroy(i.object.get());
        }
        t.parked.clear();
        ++t.generation;
    }
    t.prefabPath = prefabPath;
    t.preload = preload;
    t.prefab.reset();
    t.loadTried = false;
    t.hasPose = false;
    if (awoken()) Preload(name, t);
}

void Pool::Preload(const std::string& name, Template& t) {
    Prune(t);
    // Instances in use count towards the total: with preload 5, 2 spawned and 1 parked, two more
    // are built.
    while (int(t.parked.size() + t.spawned.size()) < t.preload) {
        GameObject* go = Build(name, t);
        // A failed Build leaves the counts unchanged, so going on could loop without end.
        if (!go) return;
        t.parked.push_back({go, go->GetInstanceID(), t.generation});
    }
}

GameObject* Pool::Build(const std::string& name, Template& t) {
    if (!t.loadTried) {
        // Set before the load, so a failed one is not repeated on each spawn; AddTemplate clears
        // it.
        t.loadTried = true;
        t.prefab = Engine::Current().resources().LoadPrefab(t.prefabPath);
    }
    if (!t.prefab) {
        if (reported_.insert(name).second)
            Log::Error("Pool '", this->name(), "': template '", name, "' has no prefab (",
                       t.prefabPath, ")");
        return nullptr;
    }
    GameObject* go = Engine::Current().resources().Instantiate(t.prefab, transform(), false);
    if (!go) return nullptr;
    // Taken from a fresh instance before a caller can move it; Spawn puts each reused one back to
    // this pose.
    if (!t.hasPose) {
        Transform* tr = go->transform();
        t.localPosition = tr->localPosition();
        t.localRotation = tr->localRotation();
        t.localScale = tr->localScale();
        t.hasPose = true;
    }
    owner_[go->GetInstanceID()] = name;
    return go;
}

void Pool::Prune(Template& t) {
    auto gone = [&](const Instance& i) {
        GameObject* go = i.object.get();
        // An object marked for destruction still exists but counts as gone. The id is kept in
        // Instance because a vanished object can no longer be asked for it.
        if (go && !go->IsDestroyRequested()) return false;
        owner_.erase(i.id);
        return true;
    };
    t.parked.erase(std::remove_if(t.parked.begin(), t.parked.end(), gone), t.parked.end());
    t.spawned.erase(std::remove_if(t.spawned.begin(), t.spawned.end(), gone), t.spawned.end());
}

Transform* Pool::Spawn(const std::string& name, Transform* parent) {
    auto it = templates_.find(name);
    if (it == templates_.end()) {
        if (reported_.insert(name).second)
            Log::Error("Pool '", this->name(), "': no template named '", name, "'");
        return nullptr;
    }
    Template& t = it->second;
    Prune(t);
    GameObject* go = nullptr;
    if (!t.parked.empty()) {
        go = t.parked.back().object.get();
        t.parked.pop_back();
    } else {
        go = Build(name, t);
        if (!go) return nullptr;
    }
    // The entry is made before SetActive, so an OnEnable that calls Despawn or IsSpawned finds the
    // instance as spawned.
    t.spawned.push_back({go, go->GetInstanceID(), t.generation});
    Transform* tr = go->transform();
    tr->SetParent(parent ? parent : transform(), false);
    tr->SetLocalPosition(t.localPosition);
    tr->SetLocalRotation(t.localRotation);
    tr->SetLocalScale(t.localScale);
    // Last, so that OnEnable sees the final parent and pose.
    go->SetActive(true);
    return tr;
}

void Pool::Despawn(Transform* instance) {
    if (!instance) return;
    GameObject* go = instance->gameObject();
    auto owner = owner_.find(go->GetInstanceID());
    if (owner == owner_.end()) {
        Log::Error("Pool '", name(), "': '", go->name(), "' was not spawned by this pool");
        return;
    }
    if (go->IsDestroyRequested()) return;
    // Names in owner_ are keys of templates_, and entries there are not removed, so operator[]
    // finds an existing one here.
    Template& t = templates_[owner->second];
    auto it = std::find_if(t.spawned.begin(), t.spawned.end(),
                           [&](const Instance& i) { return i.id == go->GetInstanceID(); });
    if (it == t.spawned.end()) return;  // already parked
    // Read before the erase, which invalidates the iterator.
    const bool outdated = it->generation != t.generation;
    t.spawned.erase(it);
    if (outdated) {  // built from the template's previous prefab
        owner_.erase(go->GetInstanceID());
        GameObject::Destroy(go);
        return;
    }
    // The instance is already out of spawned, so a Despawn from its own OnDisable finds nothing to
    // do and returns.
    go->SetActive(false);
    // OnDisable may have destroyed it, or the pool itself may be going away.
    if (go->IsDestroyRequested() || IsDestroyRequested()) return;
    instance->SetParent(transform(), false);
    t.parked.push_back({go, go->GetInstanceID(), t.generation});
}

bool Pool::IsSpawned(const Transform* instance) const {
    if (!instance) return false;
    uint64_t id = instance->gameObject()->GetInstanceID();
    auto owner = owner_.find(id);
    if (owner == owner_.end()) return false;
    const Template& t = templates_.at(owner->second);
    return std::any_of(t.spawned.begin(), t.spawned.end(),
                       [&](const Instance& i) { return i.id == id && i.object; });
}

int Pool::spawnedCount(const std::string& name) {
    auto it = templates_.find(name);
    if (it == templates_.end()) return 0;
    // Pruning changes the lists, so this method is not const. Instances of a replaced prefab that
    // are still out are counted.
    Prune(it->second);
    return int(it->second.spawned.size());
}

int Pool::parkedCount(const std::string& name) {
    auto it = templates_.find(name);
    if (it == templates_.end()) return 0;
    Prune(it->second);
    return int(it->second.parked.size());
}

}  // namespace eng
