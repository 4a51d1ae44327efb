// SceneManager: loads scenes by name from content/scenes/<Name>.json (format: SceneFile.h).
// Owned by the Engine (Engine::scenes()).
//
// A switch always happens at the end of a frame (stage 10, ProcessPending): the active scene's
// objects are destroyed with their hooks (OnDisable, OnDestroy), the new scene is built and
// activated (Awake / OnEnable of its objects, Start in the next frame), then the scene-loaded
// callbacks run. Objects of the persistent scene (GameObject::DontDestroyOnLoad) live on.
//
//   LoadScene(name)       direct: the switch happens at the end of the current frame.
//   LoadSceneAsync(name)  background: the file is read and parsed off the main thread (in a
//                         headless run, by the end of the frame of the request, so runs are
//                         deterministic); the switch happens at the end of the first frame in
//                         which the scene is ready and its activation is allowed.
//
// Held activation: the caller of LoadSceneAsync sets allowSceneActivation to false in the frame
// of the request (it starts true) and back to true when it is ready to switch; while held, a
// ready scene's progress stays at 0.9.
//
// Shared requests: while a background load of a scene is pending, every further LoadSceneAsync
// of the same scene returns the same operation, so the scene is read and built once. All callers
// then hold and allow one flag: when two controllers each wait for their own step, one of them
// must own the flag and allow the activation only once the other's step is done too (the
// operation does not count holders).
//
// A direct load of a scene that has a background load pending completes that operation. A
// scene that is missing or malformed is reported with one error line naming its file; the game
// stays in the current scene (a failed operation reports failed() and never becomes done).
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/SceneFile.h"

namespace eng {

class Engine;
class Material;
struct SceneRead;  // what reading a scene file gives (SceneManager.cpp)

class AsyncOperation {
  public:
    const std::string& sceneName() const { return sceneName_; }
    // 0 while the file is read, 0.9 once the scene is ready (and held), 1 once switched to.
    float progress() const { return progress_; }
    // True once the scene has been switched to.
    bool isDone() const { return done_; }
    // True when the scene could not be loaded (logged); it will not be switched to.
    bool failed() const { return failed_; }
    bool allowSceneActivation() const { return allow_; }
    void SetAllowSceneActivation(bool allow) { allow_ = allow; }

  private:
    friend class SceneManager;
    std::string sceneName_;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    bool allow_ = true;
};

using AsyncOperationPtr = std::shared_ptr<AsyncOperation>;

class SceneManager {
  public:
    using SceneLoadedFn = std::function<void(const std::string& sceneName)>;

    explicit SceneManager(Engine& engine);
    ~SceneManager();
    SceneManager(const SceneManager&) = delete;
    SceneManager& operator=(const SceneManager&) = delete;

    // Requests a direct switch at the end of the current frame.
    void LoadScene(const std::string& name);
    // Starts (or joins) a background load; see the header comment. Never null.
    AsyncOperationPtr LoadSceneAsync(const std::string& name);
    // Switches now. Only for use outside a frame (booting the first scene, tests): objects whose
    // code is running would be destroyed under it. Returns false (logged) when the scene cannot
    // be loaded, leaving the current one.
    bool LoadSceneNow(const std::string& name);
    // Starts reading scene `name` and the prefabs it names on a thread, for a direct load that
    // will come (LoadScene, LoadSceneNow): that load then takes what was read, waiting for it if
    // it is not done. What the load builds and reports is the same either way.
    void ReadAhead(const std::string& name);

    // The name of the active scene ("Untitled" before the first load).
    const std::string& activeSceneName() const;
    // The settings of the active scene's file (ambient colour, sky material path).
    const SceneSettings& activeSettings() const { return settings_; }
    // The sky material of the active scene (its own copy of the "skybox" material), or null.
    const std::shared_ptr<Material>& skybox() const { return skybox_; }
    bool SceneExists(const std::string& name) const;

    // Called after each switch, with the new scene's name. Returns a token for removal.
    // Callbacks added or removed during a call take effect from the next switch.
    int AddSceneLoaded(SceneLoadedFn fn);
    void RemoveSceneLoaded(int token);

    // Stage 10 of the frame: runs the switches that are due.
    void ProcessPending();

  private:
    struct Pending;
    // The read of scene `name`: the one started by ReadAhead, else done now.
    SceneRead TakeRead(const std::string& name);
    // Switches to `scene`; `prefabs` were read alongside it.
    bool Activate(const SceneFile& scene, const std::vector<PrefabPtr>& prefabs);
    // Frees a scene read once its objects are built (nothing built refers to its documents): on
    // a thread where the platform has threads, as releasing a large scene's documents takes a
    // while.
    void Release(SceneRead&& read);
    std::string FileDisplay(const std::string& name) const;

    Engine& engine_;
    std::vector<std::unique_ptr<Pending>> pending_;
    std::vector<std::unique_ptr<Pending>> ahead_;  // reads started by ReadAhead
    std::vector<std::future<void>> releasing_;     // Release's work
    SceneSettings settings_;
    std::shared_ptr<Material> skybox_;
    std::vector<std::pair<int, SceneLoadedFn>> loaded_;
    int nextToken_ = 1;
};

}  // namespace eng
