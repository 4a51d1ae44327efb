// Engine: the context that owns every subsystem and scene object of one run, and the frame loop.
//
// There is one current engine at a time (Engine::Current()); game code reaches the subsystems
// through it or through the static helpers (Time, Random, ...). Destroying the engine destroys
// every object (OnDisable/OnDestroy run), then runs the registered static resets, so a new engine
// (a new test, a console "restart") starts clean.
//
// One frame, Tick(dt), runs these stages in this order:
//   1. time        the frame's unscaled delta; game delta = unscaled x time scale; device clock
//   2. messages    finished web requests and Java-bridge messages are delivered
//   3. input       queued pointer and key input: UI pointer events, then touch gestures
//   4. start       Start() of behaviours that are active and not yet started
//   5. update      Update() of every active behaviour, in creation order
//   6. tweens      game-time and real-time tweens advance
//   7. routines    routines whose wait is over resume
//   8. animation   animators advance and raise their events
//   9. late        LateUpdate() of every active behaviour
//  10. end         requested destructions, then pending scene loads, then destructions again
//  11. render      the renderer draws the frame (nothing in a headless run)
// Objects and behaviours created during a stage are not visited by that stage's walk.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"

namespace eng {

class Object;
class GameObject;
class Behaviour;
class Scene;
class RoutineRunner;
class TweenManager;
class AnimationSystem;
class SceneManager;
class Resources;
class Localization;
class EventSystem;
class Input;
class Gestures;
class SaveStore;
class Prefs;
class Web;
class JavaBridge;
class Audio;
class Haptics;
class Renderer;
class Application;

struct EngineConfig {
    std::filesystem::path contentDir;  // content/ (scenes, layouts, tables, settings)
    std::filesystem::path dataDir;     // save store, preferences, log file, analytics
    int screenWidth = 720;
    int screenHeight = 1280;
    uint64_t seed = 1;
    // Headless runs are deterministic: background work (web requests, scene loads) is awaited by
    // the frame that needs it, and the device clock advances with the frames.
    bool headless = true;
    // Without a renderer, animator poses, item holders and labels are written when read instead
    // of every frame (Engine::lazyVisuals); false writes them every frame, as a drawn run does.
    bool lazyVisuals = true;
    std::optional<std::string> clockStart;  // "YYYY-MM-DDTHH:MM:SS", local device time
    // A simulated clock's start in UTC seconds; wins over clockStart. A restarted headless run
    // passes the moment the previous engine reached, so the device clock never jumps back.
    std::optional<double> clockStartUtc;
    Settings settings;
    // The platform's services and policies (engine/platform/Platform.h).
    Platform platform = Platform::Default();
};

class Engine {
  public:
    explicit Engine(EngineConfig config);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // The engine of this run. Current() must only be called while one exists.
    static Engine& Current();
    static Engine* TryCurrent();

    // Runs one frame (see the stage list above).
    void Tick(double unscaledDelta);

    // Application life cycle, delivered to every active behaviour.
    void SetFocus(bool hasFocus);
    void SetPaused(bool paused);
    // Asks the run to end; the front end then calls Shutdown().
    void Quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }
    // OnApplicationQuit on every active behaviour (once). The engine can then be destroyed.
    void Shutdown();

    const EngineConfig& config() const { return config_; }
    const Settings& settings() const { return config_.settings; }
    const Platform& platform() const { return config_.platform; }
    Settings& mutableSettings() { return config_.settings; }
    const std::filesystem::path& contentDir() const { return config_.contentDir; }
    const std::filesystem::path& dataDir() const { return config_.dataDir; }
    bool headless() const { return config_.headless; }
    int screenWidth() const { return screenWidth_; }
    int screenHeight() const { return screenHeight_; }
    void SetScreenSize(int w, int h);

    TimeState& time() { return time_; }
    Clock& clock() { return clock_; }
    RandomSource& random() { return random_; }
    RoutineRunner& routines() { return *routines_; }
    TweenManager& tweens() { return *tweens_; }
    AnimationSystem& animation() { return *animation_; }
    SceneManager& scenes() { return *scenes_; }
    Resources& resources() { return *resources_; }
    Localization& localization() { return *localization_; }
    EventSystem& eventSystem() { return *eventSystem_; }
    Input& input() { return *input_; }
    Gestures& gestures() { return *gestures_; }
    SaveStore& saveStore() { return *saveStore_; }
    Prefs& prefs() { return *prefs_; }
    Web& web() { return *web_; }
    JavaBridge& javaBridge() { return *javaBridge_; }
    Audio& audio() { return *audio_; }
    Haptics& haptics() { return *haptics_; }
    Application& application() { return *application_; }
    // The renderer draws each frame; null in a headless run. Owned by the front end.
    void SetRenderer(Renderer* r) { renderer_ = r; }
    Renderer* renderer() const { return renderer_; }
    // Whether work that only drawing needs may wait until something reads its results (see
    // Transform::SetPending): while no renderer draws, unless the configuration turns it off.
    bool lazyVisuals() const { return renderer_ == nullptr && config_.lazyVisuals; }
    // Replaces a platform service (the front ends and tests install their own).
    void SetJavaBridge(std::unique_ptr<JavaBridge> b);
    void SetAudio(std::unique_ptr<Audio> a);
    void SetHaptics(std::unique_ptr<Haptics> h);

    // --- scenes and objects
    Scene& activeScene() { return *activeScene_; }
    Scene& persistentScene() { return *persistentScene_; }
    // Makes a new empty active scene, destroying the old one's objects now (SceneManager uses it).
    Scene& ReplaceActiveScene(const std::string& name);
    // Finds a root object by name in the active scene, then in the persistent one.
    GameObject* FindRootObject(const std::string& name) const;
    void RequestDestroy(Object* obj);
    // Runs the destructions requested so far (stage 10; also used by teardown and tests).
    void FlushDestroyed();
    // Every behaviour attached to a live object, in creation order (entries may be null).
    void RegisterBehaviour(Behaviour* b);
    void UnregisterBehaviour(Behaviour* b);
    void QueueStart(Behaviour* b);

    // Runs `fn` when this engine is destroyed (after all objects), to reset the game's static
    // state. Registered once per engine by the code that owns the state.
    void AtTeardown(std::function<void()> fn) { teardown_.push_back(std::move(fn)); }
    // Static state resets that run whenever any engine is torn down (registered once per process).
    static void AddStaticReset(std::function<void()> fn);

  private:
    void RunStarts();
    void RunUpdates(bool late);
    void ForEachActiveBehaviour(const std::function<void(Behaviour&)>& fn);

    EngineConfig config_;
    int screenWidth_, screenHeight_;
    TimeState time_;
    Clock clock_;
    RandomSource random_;
    std::unique_ptr<Scene> activeScene_;
    std::unique_ptr<Scene> persistentScene_;
    std::unique_ptr<RoutineRunner> routines_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<AnimationSystem> animation_;
    std::unique_ptr<SceneManager> scenes_;
    std::unique_ptr<Resources> resources_;
    std::unique_ptr<Localization> localization_;
    std::unique_ptr<EventSystem> eventSystem_;
    std::unique_ptr<Input> input_;
    std::unique_ptr<Gestures> gestures_;
    std::unique_ptr<SaveStore> saveStore_;
    std::unique_ptr<Prefs> prefs_;
    std::unique_ptr<Web> web_;
    std::thread cryptoPrepare_;
    std::unique_ptr<JavaBridge> javaBridge_;
    std::unique_ptr<Audio> audio_;
    std::unique_ptr<Haptics> haptics_;
    std::unique_ptr<Application> application_;
    Renderer* renderer_ = nullptr;

    std::vector<Behaviour*> behaviours_;
    size_t nullBehaviours_ = 0;
    // The started behaviours that receive Update, and those that receive LateUpdate, each in
    // the order of behaviours_. A behaviour joins them when it starts (one that never started is
    // never called) and leaves a list once its hook turns out to be the base version, so each
    // walk visits only the behaviours that may do something in it.
    std::vector<Behaviour*> updaters_, lateUpdaters_;
    size_t nullUpdaters_ = 0, nullLateUpdaters_ = 0;
    uint64_t registered_ = 0;
    void AddUpdater(Behaviour* b);
    void DropUpdater(Behaviour* b);
    std::vector<Behaviour*> pendingStart_;
    std::vector<std::weak_ptr<Object>> pendingDestroy_;
    std::vector<std::function<void()>> teardown_;
    bool quitRequested_ = false;
    bool shutDown_ = false;
    bool tearingDown_ = false;
    Engine* previous_ = nullptr;
};

}  // namespace eng
