#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <chrono>
#include <future>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/render/Material.h"
#include "engine/scene/ObjectBinary.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/Resources.h"

namespace eng {
namespace fs = std::filesystem;

// What reading a scene file gives: the scene, or the one error line; and the prefabs the scene
// names, read alongside it.
struct SceneRead {
    std::optional<SceneFile> scene;
    std::string error;
    std::vector<PrefabPtr> prefabs;
};

namespace {

// Reads the prefabs a scene names, each on a thread of its own where the platform has threads
// (`launch`), else one after the other: parsing the large character and
// layout files one after the other is most of a scene switch. A prefab that cannot be read is
// left out; its first use reports it as before.
std::vector<PrefabPtr> ReadPrefabs(const fs::path& contentDir, const fs::path& objectsDir,
                                   const SceneFile& scene, std::launch launch) {
    std::vector<std::string> paths = scenefile::ReferencedPrefabs(scene.roots);
    for (const std::string& p : scene.settings.readAhead)
        if (std::find(paths.begin(), paths.end(), p) == paths.end()) paths.push_back(p);
    std::vector<std::future<PrefabPtr>> reads;
    for (const std::string& path : paths) {
        std::optional<fs::path> file = scenefile::PrefabFile(contentDir, path);
        if (!file) continue;
        reads.push_back(std::async(launch, [contentDir, objectsDir, path, file = *file] {
            std::string error;
            std::error_code ec;
            if (!fs::is_regular_file(file, ec)) return PrefabPtr{};
            std::optional<Prefab> p = scenefile::LoadPrefabFile(
                file, scenefile::DisplayPath(contentDir, file), path, error,
                objectbinary::BinaryFileFor(objectsDir, contentDir, file));
            return p ? std::make_shared<const Prefab>(std::move(*p)) : PrefabPtr{};
        }));
    }
    std::vector<PrefabPtr> out;
    for (auto& r : reads)
        if (PrefabPtr p = r.get()) out.push_back(std::move(p));
    return out;
}

SceneRead ReadScene(fs::path contentDir, fs::path objectsDir, fs::path file, std::string display,
                    std::string name, std::launch launch) {
    SceneRead r;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        r.error = "SceneManager: scene '" + name + "' not found (" + display + ")";
        return r;
    }
    r.scene = scenefile::LoadSceneFile(file, display, name, r.error,
                                       objectbinary::BinaryFileFor(objectsDir, contentDir, file));
    if (r.scene) r.prefabs = ReadPrefabs(contentDir, objectsDir, *r.scene, launch);
    return r;
}

}  // namespace

struct SceneManager::Pending {
    std::string name;
    AsyncOperationPtr op;  // null for a direct load
    std::future<SceneRead> read;
    std::optional<SceneRead> result;
};

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}

void SceneManager::ReadAhead(const std::string& name) {
    if (!scenefile::IsSafeRelativePath(name)) return;  // the load reports it
    for (auto& a : ahead_)
        if (a->name == name) return;
    auto p = std::make_unique<Pending>();
    p->name = name;
    p->read = std::async(engine_.platform().launch(), ReadScene, engine_.contentDir(),
                         engine_.resources().objectsDir(),
                         engine_.contentDir() / "scenes" / (name + ".json"), FileDisplay(name),
                         name, engine_.platform().launch());
    ahead_.push_back(std::move(p));
}

SceneRead SceneManager::TakeRead(const std::string& name) {
    for (auto it = ahead_.begin(); it != ahead_.end(); ++it) {
        if ((*it)->name != name) continue;
        SceneRead r = (*it)->read.get();
        ahead_.erase(it);
        return r;
    }
    return ReadScene(engine_.contentDir(), engine_.resources().objectsDir(),
                     engine_.contentDir() / "scenes" / (name + ".json"), FileDisplay(name), name,
                     engine_.platform().launch());
}

// Pending reads and releases finish before their futures go.
SceneManager::~SceneManager() = default;

void SceneManager::Release(SceneRead&& read) {
    std::erase_if(releasing_, [](const std::future<void>& f) {
        return f.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    if (!engine_.platform().threads) return;  // `read` goes with the caller's copy
    // The thread's own copy is the only one: the documents are freed there, whichever runs first.
    releasing_.push_back(std::async(
        std::launch::async, [r = std::move(read)]() mutable { SceneRead freed = std::move(r); }));
}

const std::string& SceneManager::activeSceneName() const {
    return engine_.activeScene().name();
}

std::string SceneManager::FileDisplay(const std::string& name) const {
    return scenefile::DisplayPath(engine_.contentDir(),
                                  engine_.contentDir() / "scenes" / (name + ".json"));
}

bool SceneManager::SceneExists(const std::string& name) const {
    std::error_code ec;
    return scenefile::IsSafeRelativePath(name) &&
           fs::is_regular_file(engine_.contentDir() / "scenes" / (name + ".json"), ec);
}

void SceneManager::LoadScene(const std::string& name) {
    if (!scenefile::IsSafeRelativePath(name)) {
        Log::Error("SceneManager: '", name, "' is not a valid scene name");
        return;
    }
    auto p = std::make_unique<Pending>();
    p->name = name;
    pending_.push_back(std::move(p));
}

AsyncOperationPtr SceneManager::LoadSceneAsync(const std::string& name) {
    for (auto& p : pending_)
        if (p->op && p->name == name) return p->op;
    auto op = std::make_shared<AsyncOperation>();
    op->sceneName_ = name;
    if (!scenefile::IsSafeRelativePath(name)) {
        Log::Error("SceneManager: '", name, "' is not a valid scene name");
        op->failed_ = true;
        return op;
    }
    auto p = std::make_unique<Pending>();
    p->name = name;
    p->op = op;
    fs::path file = engine_.contentDir() / "scenes" / (name + ".json");
    // Headless runs read the file when the end of the frame asks for it (deferred), so the frame
    // in which a scene becomes ready never depends on the machine's speed.
    p->read = std::async(engine_.headless() ? std::launch::deferred : engine_.platform().launch(),
                         ReadScene, engine_.contentDir(), engine_.resources().objectsDir(), file,
                         FileDisplay(name), name, engine_.platform().launch());
    pending_.push_back(std::move(p));
    return op;
}

bool SceneManager::LoadSceneNow(const std::string& name) {
    if (!scenefile::IsSafeRelativePath(name)) {
        Log::Error("SceneManager: '", name, "' is not a valid scene name");
        return false;
    }
    SceneRead r = TakeRead(name);
    if (!r.scene) {
        Log::Error(r.error);
        return false;
    }
    const bool switched = Activate(*r.scene, r.prefabs);
    Release(std::move(r));
    return switched;
}

int SceneManager::AddSceneLoaded(SceneLoadedFn fn) {
    int token = nextToken_++;
    loaded_.emplace_back(token, std::move(fn));
    return token;
}

void SceneManager::RemoveSceneLoaded(int token) {
    loaded_.erase(
        std::remove_if(loaded_.begin(), loaded_.end(), [&](auto& e) { return e.first == token; }),
        loaded_.end());
}

bool SceneManager::Activate(const SceneFile& scene, const std::vector<PrefabPtr>& prefabs) {
    for (const PrefabPtr& p : prefabs) engine_.resources().AdoptPrefab(p);
    Log::Debug("SceneManager: switching to ", scene.name);
    engine_.ReplaceActiveScene(scene.name);
    settings_ = scene.settings;
    skybox_.reset();
    if (!settings_.skybox.empty())
        if (auto m = engine_.resources().LoadMaterial(settings_.skybox)) skybox_ = m->Clone();
    ObjectBuilder(engine_).BuildScene(scene);
    // A snapshot: callbacks added meanwhile wait for the next switch; removed ones are skipped.
    std::vector<std::pair<int, SceneLoadedFn>> calls = loaded_;
    for (auto& call : calls) {
        const int token = call.first;
        bool still =
            std::any_of(loaded_.begin(), loaded_.end(), [&](auto& e) { return e.first == token; });
        if (still && call.second) call.second(scene.name);
    }
    return true;
}

void SceneManager::ProcessPending() {
    if (pending_.empty()) return;
    // Requests made while switching (by the hooks of destroyed or new objects) wait for the next
    // frame.
    std::vector<std::unique_ptr<Pending>> work;
    work.swap(pending_);
    std::vector<std::unique_ptr<Pending>> keep;
    for (size_t i = 0; i < work.size(); ++i) {
        if (!work[i]) continue;  // completed by a direct load earlier in this call
        Pending& p = *work[i];
        if (!p.op) {
            SceneRead r = TakeRead(p.name);
            if (!r.scene) {
                Log::Error(r.error);
                continue;
            }
            Activate(*r.scene, r.prefabs);
            Release(std::move(r));
            // A pending background load of the same scene is done with this switch.
            auto completes = [&](const std::unique_ptr<Pending>& q) {
                if (!q || !q->op || q->name != p.name) return false;
                q->op->progress_ = 1;
                q->op->done_ = true;
                return true;
            };
            for (size_t j = i + 1; j < work.size(); ++j)
                if (completes(work[j])) work[j].reset();
            keep.erase(std::remove_if(keep.begin(), keep.end(), completes), keep.end());
            continue;
        }
        if (!p.result) {
            bool ready = engine_.headless() || !engine_.platform().threads ||
                         p.read.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
            if (ready) p.result = p.read.get();
        }
        if (p.result && !p.result->scene) {
            Log::Error(p.result->error);
            p.op->failed_ = true;
            continue;
        }
        if (p.result) p.op->progress_ = 0.9f;
        if (p.result && p.op->allow_) {
            Activate(*p.result->scene, p.result->prefabs);
            Release(std::move(*p.result));
            p.result.reset();
            p.op->progress_ = 1;
            p.op->done_ = true;
            continue;
        }
        keep.push_back(std::move(work[i]));
    }
    // Still waiting: ahead of anything requested during this call.
    for (auto& p : pending_) keep.push_back(std::move(p));
    pending_ = std::move(keep);
}

}  // namespace eng
