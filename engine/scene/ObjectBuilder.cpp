/*
 * Builds game objects from parsed scenes and prefabs in stages. A Session, made for one build
 * call, walks each description parent first, creating the object, setting its fields, then reading
 * its components and then its children. Work that needs the finished tree is queued meanwhile and
 * runs once all objects exist; only then are the roots activated. Each file, including each nested
 * prefab instance, gets its own FileContext, so that messages and rooted paths refer to the file
 * they were written in.
 */
#include "engine/scene/ObjectBuilder.h"

#include <exception>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Serialization.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Resources.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

class Session;

// The fields of one object description, found in one walk over its keys (an object has a few:
// looking each up by name was most of what reading them cost).
struct ObjectKeys {
    // These point into the description, which must outlive this struct; null means the key is
    // absent.
    const Json* name = nullptr;
    const Json* active = nullptr;
    const Json* layer = nullptr;
    const Json* tag = nullptr;
    const Json* transform = nullptr;
    const Json* rect = nullptr;
    const Json* components = nullptr;
    const Json* children = nullptr;
    const Json* prefab = nullptr;

    explicit ObjectKeys(const Json& desc) {
        // By length first: each key is then compared with one name at most.
        for (auto it = desc.begin(); it != desc.end(); ++it) {
            const std::string& k = it.key();
            const Json* v = &it.value();
            switch (k.size()) {
                case 3:
                    if (k == "tag") tag = v;
                    break;
                case 4:
                    if (k == "name")
                        name = v;
                    else if (k == "rect")
                        rect = v;
                    break;
                case 5:
                    if (k == "layer") layer = v;
                    break;
                case 6:
                    if (k == "active")
                        active = v;
                    else if (k == "prefab")
                        prefab = v;
                    break;
                case 8:
                    if (k == "children") children = v;
                    break;
                case 9:
                    if (k == "transform") transform = v;
                    break;
                case 10:
                    if (k == "components") components = v;
                    break;
                default:
                    // Keys that match no name are passed over without a message.
                    break;
            }
        }
    }
    // As scenefile::ObjectName.
    std::string ObjectName() const {
        if (name && name->is_string()) return name->get<std::string>();
        if (prefab && prefab->is_string()) {
            const std::string& s = prefab->get_ref<const std::string&>();
            const size_t slash = s.rfind('/');
            // An unnamed instance of "UI/Button" is called "Button"; a path without a slash is
            // used whole.
            return slash == std::string::npos ? s : s.substr(slash + 1);
        }
        return "GameObject";
    }
};

// The build context of one file: every component of that file reads its fields through it.
class FileContext final : public BuildContext {
  public:
    FileContext(Session& session, std::string file, bool isPrefab, PrefabPtr owner,
                const MeshChecks* meshes)
        : session_(session),
          file_(std::move(file)),
          isPrefab_(isPrefab),
          owner_(std::move(owner)),
          meshes_(meshes) {}

    const std::string& file() const override { return file_; }
    void Error(const Component& c, const std::string& field, const std::string& message) override {
        Report(c.gameObject(), field, message);
    }
    void AfterBuild(std::function<void()> fn) override;
    Transform* ResolvePath(const Component& from, const std::string& path) override;
    std::shared_ptr<const void>* Derived(const Json* node, const std::string& kind) override;
    std::shared_ptr<const void> DocumentOwner() const override { return owner_; }
    const MeshCheck* CheckedMesh(const Json* node) const override {
        if (!meshes_) return nullptr;
        // Looked up by the node's address, so the node must come from the document that was
        // checked; an equal copy is not found.
        auto it = meshes_->find(node);
        return it == meshes_->end() ? nullptr : &it->second;
    }

    void Report(const GameObject* go, const std::string& field, const std::string& message) const {
        Log::Error(file_, ": ", ObjectPath(go), ": ", field, ": ", message);
    }
    // The path of names from the file's root (or the scene root) down to `go`.
    std::string ObjectPath(const GameObject* go) const {
        if (!go) return "?";
        std::string path;
        // Climbs from the object and puts each name in front, stopping at the file's root if one
        // is set. For a Button under Panel this gives "Panel", then "Panel/Button" read from the
        // top.
        for (const Transform* t = go->transform(); t; t = t->parent()) {
            path = path.empty() ? t->name() : t->name() + "/" + path;
            if (root_ && t == root_->transform()) break;
        }
        return path;
    }
    void SetRoot(GameObject* root) { root_ = root; }
    bool isPrefab() const { return isPrefab_; }

  private:
    Session& session_;
    std::string file_;
    bool isPrefab_;
    PrefabPtr owner_;             // the loaded prefab whose nodes this file's are; null for a scene
    GameObject* root_ = nullptr;  // the file's root object (prefab files)
    // Not owned: it belongs to the scene or prefab, which must stay alive through the build.
    const MeshChecks* meshes_;    // the document's mesh checks
};

// One call of the builder: the contexts of every file it touched (the outer file and the
// prefabs nested in it) and the work to run after the whole tree exists.
class Session {
  public:
    explicit Session(Engine& engine) : engine_(engine) {}

    FileContext& NewContext(const std::string& file, bool isPrefab, PrefabPtr owner,
                            const MeshChecks* meshes) {
        // Each context is allocated on its own, so references to it stay valid when a nested
        // prefab makes this vector grow.
        contexts_.push_back(
            std::make_unique<FileContext>(*this, file, isPrefab, std::move(owner), meshes));
        return *contexts_.back();
    }

    // Values derived from the documents' nodes (BuildContext::Derived): a loaded prefab's are
    // kept by the resources with the prefab, the others during this build.
    std::shared_ptr<const void>& Derived(const PrefabPtr& owner, const Json* node,
                                         const std::string& kind) {
        if (owner) return engine_.resources().Derived(owner, node, kind);
        // Creates an empty entry on first request. Entries of these maps keep their address when
        // others are added, so the pointer handed to a component holds for the rest of the build.
        return derived_[node][kind];
    }

    GameObject* Build(FileContext& ctx, const Json& desc, Transform* parent, bool fileRoot) {
        const ObjectKeys keys(desc);
        // An instance takes its objects from the prefab file; components or children written
        // beside the "prefab" key are not read.
        if (keys.prefab) return BuildPrefabInstance(ctx, keys, parent);
        GameObject* go = GameObject::Create(keys.ObjectName(), parent);
        // Children created under a building parent inherit the flag; the top of the tree sets it.
        if (!go->IsBuilding()) go->SetBuilding(true);
        // Done before any field is read, so that messages and rooted paths from this object
        // already know where the file begins.
        if (fileRoot) ctx.SetRoot(go);
        ApplyObjectFields(ctx, keys, go);
        // Asks once for room for what the object has plus what the description adds, instead of
        // growing step by step.
        go->Reserve(go->components().size() + (keys.components ? keys.components->size() : 0),
                    keys.children ? keys.children->size() : 0);
        // Components are read before any child exists, so one that refers to an object below
        // itself has to resolve it through AfterBuild.
        if (keys.components) {
            for (size_t i = 0; i < keys.components->size(); ++i)
                AddComponent(ctx, (*keys.components)[i], go, i);
        }
        if (keys.children) {
            // The transform is asked for again because a "rect" field may have changed it. A child
            // that cannot be built gives null, which is ignored, and its siblings are still built.
            for (const Json& child : *keys.children) Build(ctx, child, go->transform(), false);
        }
        return go;
    }

    // Runs the deferred reference resolutions; work added meanwhile runs too, in order.
    void RunAfterBuild() {
        // Goes by index and asks for the size each round, because a running function may add more
        // work and move the vector's storage.
        for (size_t i = 0; i < after_.size(); ++i) {
            // Moved out first, so that the function being run does not sit in storage that an
            // addition may reallocate.
            std::function<void()> fn = std::move(after_[i]);
            try {
                fn();
            } catch (const std::exception& e) {
                Log::Error("building objects: a reference could not be resolved: ", e.what());
            }
        }
        after_.clear();
    }

    void AddAfter(std::function<void()> fn) { after_.push_back(std::move(fn)); }
    // Puts the outermost prefab on the stack, so that a nested reference back to it is caught as
    // well.
    void EnterPrefab(const std::string& path) { stack_.push_back(path); }
    void AddRoot(GameObject* go) { roots_.push_back(go); }

    // Resolves a path whose leading slash is already removed. In a prefab file the search starts
    // at that file's root, first with the whole path below it and then with the root's own name as
    // the first part. After that come the roots of this build, then the engine's root objects. For
    // "Panel/Button", `first` is "Panel" and `remainder` is "Button", so a prefab root named Panel
    // is searched for Button.
    Transform* ResolveRooted(const FileContext& ctx, GameObject* fileRoot, std::string_view rest) {
        size_t slash = rest.find('/');
        std::string first(rest.substr(0, slash));
        std::string_view remainder =
            slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        auto below = [&](GameObject* go) -> Transform* {
            if (!go) return nullptr;
            // A path that ends at the root's name means the root itself.
            return remainder.empty() ? go->transform() : go->transform()->Find(remainder);
        };
        if (fileRoot && ctx.isPrefab()) {
            if (Transform* t =
                    rest.empty() ? fileRoot->transform() : fileRoot->transform()->Find(rest))
                return t;
            if (fileRoot->name() == first)
                if (Transform* t = below(fileRoot)) return t;
        }
        // During the walk this list lacks the root being built and those after it; deferred work
        // sees them all.
        for (GameObject* r : roots_)
            if (r && r->name() == first)
                if (Transform* t = below(r)) return t;
        return below(engine_.FindRootObject(first));
    }

  private:
    void ApplyObjectFields(FileContext& ctx, const ObjectKeys& keys, GameObject* go) {
        // The values in this method must already have the right JSON type: get throws on a
        // mismatch, and only the rect's own reading below is guarded.
        if (keys.active) go->SetActive(keys.active->get<bool>());
        if (const Json* layer = keys.layer) {
            // A layer given by name must have been named before the build, since the lookup gives
            // -1 for an unknown name.
            go->SetLayer(layer->is_string()
                             ? Layers::NameToLayer(layer->get_ref<const std::string&>())
                             : layer->get<int>());
        }
        if (keys.tag) go->SetTag(keys.tag->get<std::string>());
        if (keys.transform) ApplyTransform(*keys.transform, go->transform());
        if (keys.rect) {
            go->UseRectTransform();
            // Fetched after the switch to a rect transform, so that the fields are read into the
            // transform then in use.
            Transform* rt = go->transform();
            FieldReader reader(*keys.rect, ctx, *rt);
            Deserialize(ctx, *rt, reader, [] { return std::string("rect"); });
        }
    }

    static void ApplyTransform(const Json& t, Transform* tr) {
        auto vec = [](const Json& v) {
            // Two numbers are enough: [3, 4] gives (3, 4, 0).
            return Vec3{v[0].get<float>(), v[1].get<float>(), v.size() > 2 ? v[2].get<float>() : 0};
        };
        if (auto it = t.find("pos"); it != t.end()) tr->SetLocalPosition(vec(*it));
        if (auto it = t.find("rot"); it != t.end()) tr->SetLocalEulerAngles(vec(*it));
        if (auto it = t.find("scale"); it != t.end()) {
            // A single number scales by one factor; otherwise the scale is a list like the
            // position.
            if (it->is_number()) {
                tr->SetLocalScale(it->get<float>());
            } else {
                tr->SetLocalScale(vec(*it));
            }
        }
    }

    void AddComponent(FileContext& ctx, const Json& desc, GameObject* go, size_t index) {
        const std::string& type = desc["type"].get_ref<const std::string&>();
        // The field's name is only spelled out for a message.
        auto field = [index] { return "components[" + std::to_string(index) + "]"; };
        std::shared_ptr<Component> c = ComponentRegistry::Create(type);
        if (!c) {
            ctx.Report(go, field(), "unknown component type '" + type + "'; skipped");
            return;
        }
        // Attached before its fields are read, because messages and relative paths need the
        // component's object.
        Component* raw = go->AddComponent(std::move(c));
        // Set before the component reads its fields. For a component that is not a Behaviour the
        // key has no effect.
        if (auto it = desc.find("enabled"); it != desc.end())
            if (raw->isBehaviour()) static_cast<Behaviour*>(raw)->SetEnabled(it->get<bool>());
        FieldReader reader(desc, ctx, *raw);
        Deserialize(ctx, *raw, reader, [&] { return field() + " (" + type + ")"; });
    }

    // A component that throws while reading its fields (for example by reading a JSON value as
    // the wrong type) is reported; it keeps whatever it read. `field` names it for the message.
    template <class FieldName>
    static void Deserialize(FileContext& ctx, Component& c, FieldReader& reader,
                            const FieldName& field) {
        try {
            c.Deserialize(reader);
        } catch (const std::exception& e) {
            ctx.Report(c.gameObject(), field(), std::string("could not be read: ") + e.what());
        }
    }

    GameObject* BuildPrefabInstance(FileContext& ctx, const ObjectKeys& keys, Transform* parent) {
        const std::string& path = keys.prefab->get_ref<const std::string&>();
        // Where the instance is, for a message.
        auto here = [&] {
            const GameObject* where = parent ? parent->gameObject() : nullptr;
            return (where ? ctx.ObjectPath(where) + "/" : std::string()) + keys.ObjectName();
        };
        // If A holds B and B holds A, the stack is A, B when A is asked for again, and the build
        // stops there. Two instances of one prefab side by side are fine, since the first is
        // popped before the second starts.
        for (const std::string& open : stack_) {
            if (open == path) {
                Log::Error(ctx.file(), ": ", here(), ": prefab: '", path,
                           "' contains itself; not built");
                return nullptr;
            }
        }
        PrefabPtr prefab = engine_.resources().LoadPrefab(path);
        if (!prefab) {
            Log::Error(ctx.file(), ": ", here(), ": prefab: '", path,
                       "' could not be loaded; skipped");
            return nullptr;
        }
        stack_.push_back(path);
        held_.push_back(prefab);  // its nodes key derived values until the build ends
        // The prefab's content is read through its own context, while the instance's overrides
        // below use the outer one.
        FileContext& inner = NewContext(prefab->file, true, prefab, &prefab->meshes);
        GameObject* go = Build(inner, prefab->root, parent, true);
        // Popped before the null test, so that a failed instance does not block later ones of the
        // same prefab.
        stack_.pop_back();
        if (!go) return nullptr;
        // Without a name in the description, the instance keeps the name of the prefab's root.
        if (keys.name) go->SetName(keys.name->get<std::string>());
        // Applied after the prefab's own values, so what the instance states wins and what it
        // leaves out stays as the prefab set it.
        ApplyObjectFields(ctx, keys, go);
        return go;
    }

    Engine& engine_;
    std::vector<std::unique_ptr<FileContext>> contexts_;
    std::vector<std::function<void()>> after_;
    std::vector<std::string> stack_;  // prefab paths being built, innermost last
    std::vector<GameObject*> roots_;
    std::vector<PrefabPtr> held_;
    // By node, then by kind.
    std::unordered_map<const Json*, std::map<std::string, std::shared_ptr<const void>>> derived_;
};

std::shared_ptr<const void>* FileContext::Derived(const Json* node, const std::string& kind) {
    return &session_.Derived(owner_, node, kind);
}

void FileContext::AfterBuild(std::function<void()> fn) {
    session_.AddAfter(std::move(fn));
}

Transform* FileContext::ResolvePath(const Component& from, const std::string& path) {
    // An empty path finds nothing, "." is the component's own object, a leading slash searches
    // from the file's root, and the rest is searched from the component's transform.
    if (path.empty()) return nullptr;
    if (path == ".") return from.transform();
    if (path.front() == '/')
        return session_.ResolveRooted(*this, root_, std::string_view(path).substr(1));
    return from.transform()->Find(path);
}

}  // namespace

GameObject* ObjectBuilder::Instantiate(const Prefab& prefab, Transform* parent,
                                       std::optional<bool> active) {
    // No owner is passed, so values derived from the nodes last only for this build.
    return Build(prefab, nullptr, parent, active);
}

GameObject* ObjectBuilder::Instantiate(const PrefabPtr& prefab, Transform* parent,
                                       std::optional<bool> active) {
    // Passing the owner lets the resources keep derived values with the prefab, for later
    // instances to reuse.
    return prefab ? Build(*prefab, prefab, parent, active) : nullptr;
}

GameObject* ObjectBuilder::Build(const Prefab& prefab, const PrefabPtr& owner, Transform* parent,
                                 std::optional<bool> active) {
    Session session(engine_);
    session.EnterPrefab(prefab.path);
    FileContext& ctx = session.NewContext(prefab.file, true, owner, &prefab.meshes);
    GameObject* root = session.Build(ctx, prefab.root, parent, true);
    if (!root) return nullptr;  // a root that names a prefab which cannot be built (logged)
    // Must come before the deferred work, whose rooted paths search this list.
    session.AddRoot(root);
    session.RunAfterBuild();
    // Applied over the prefab's own flag and before activation, so that an instance wanted
    // inactive is already marked so when the tree is activated.
    if (active) root->SetActive(*active);
    root->ActivateTree();
    return root;
}

std::vector<GameObject*> ObjectBuilder::BuildScene(const SceneFile& scene) {
    Session session(engine_);
    // All roots share one context with no root object set, so object paths in messages run up to
    // the scene root.
    FileContext& ctx = session.NewContext(scene.file, false, nullptr, &scene.meshes);
    std::vector<GameObject*> roots;
    for (const Json& desc : scene.roots) {
        GameObject* go = session.Build(ctx, desc, nullptr, false);
        if (!go) continue;
        roots.push_back(go);
        session.AddRoot(go);
    }
    // Runs after the last root is built, so an object may refer to one under a later root.
    session.RunAfterBuild();
    // Activating one root may run component code that destroys another. The Refs are asked again
    // just before use, so a root that is gone is skipped.
    std::vector<Ref<GameObject>> keep(roots.begin(), roots.end());
    for (auto& r : keep)
        if (GameObject* go = r.get()) go->ActivateTree();
    return roots;
}

}  // namespace eng
