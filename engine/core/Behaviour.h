// Behaviour: a component with the life-cycle hooks (see GameObject.h for their order), an
// enabled flag and the routines it owns.
#pragma once

#include <cstdint>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

namespace eng {

struct AnimationEvent;

class Behaviour : public Component {
  public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool e);
    // Enabled, and its object active in the hierarchy.
    bool isActiveAndEnabled() const;

    // Starts a routine owned by this behaviour; it runs at once until its first wait. Refused
    // (logged, empty handle) while the object is inactive.
    RoutineHandle StartCoroutine(Routine routine);
    void StopCoroutine(RoutineHandle handle);
    void StopAllCoroutines();

    // Life-cycle hooks. Update and LateUpdate run every frame: the base versions do nothing and
    // mark themselves as not overridden the first time they run, so the frame's walks pass such a
    // behaviour by from then on. An override therefore never calls Behaviour::Update or
    // Behaviour::LateUpdate itself.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() { updateIsEmpty_ = true; }
    virtual void LateUpdate() { lateUpdateIsEmpty_ = true; }
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationFocus(bool /*hasFocus*/) {}
    virtual void OnApplicationPause(bool /*paused*/) {}
    virtual void OnApplicationQuit() {}
    // An animation event raised by an animator on this object.
    virtual void OnAnimationEvent(const AnimationEvent& /*evt*/) {}
    // A named message (GameObject::SendMessage; the Java bridge's messages arrive this way).
    virtual void OnMessage(const std::string& /*method*/, const std::string& /*argument*/) {}

    // Runs one of this behaviour's hooks; an exception it throws is logged with the hook's name
    // and the object, and the frame goes on (one faulty behaviour never stops the others).
    template <class F>
    void RunHook(const char* hook, F&& f) {
        try {
            f();
        } catch (const std::exception& e) {
            ReportHookError(hook, e.what());
        } catch (...) {
            ReportHookError(hook, "unknown exception");
        }
    }

    // Engine bookkeeping.
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }

  protected:
    Behaviour() { isBehaviour_ = true; }
    // A behaviour whose Update and LateUpdate do nothing (renderers, graphics) says so once, in
    // its constructor: the frame's update walks then pass it by without looking at its object.
    void SetReceivesUpdates(bool on) { receivesUpdates_ = on; }
    void OnAttached() override;
    void OnDetached() override;

  private:
    friend class GameObject;
    friend class Engine;
    // Runs Awake (once) and OnEnable when the behaviour becomes active and enabled.
    void HandleBecameActive();
    void ReportHookError(const char* hook, const char* what);
    void HandleBecameInactive();
    // OnDisable (if enabled), routines stopped, OnDestroy (if awake): exactly once.
    void RunDestroyHooks();
    bool enabled_ = true;
    bool receivesUpdates_ = true;
    bool updateIsEmpty_ = false;      // Update is the base version
    bool lateUpdateIsEmpty_ = false;  // LateUpdate is the base version
    bool awoken_ = false;
    bool started_ = false;
    bool onEnableCalled_ = false;  // OnEnable ran without a matching OnDisable
    bool destroyedHookRan_ = false;
    bool startQueued_ = false;          // in the engine's list of pending Start calls
    size_t engineSlot_ = SIZE_MAX;      // index in the engine's behaviour list
    uint64_t registerSeq_ = 0;          // the order in which the engine learnt of it
    size_t updateSlot_ = SIZE_MAX;      // index in the engine's list of Update receivers
    size_t lateUpdateSlot_ = SIZE_MAX;  // index in the engine's list of LateUpdate receivers
};

}  // namespace eng
