/*
 * Turns changes in activity, enabled state and destruction into life-cycle hooks, and stops the
 * behaviour's routines along the way. The handlers share onEnableCalled_, which pairs every
 * OnDisable with an earlier OnEnable, and they set their flags before running a hook so that a
 * nested call doesn't repeat it. Start is only queued here; the engine calls it during a frame.
 */
#include "engine/core/Behaviour.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineRunner.h"

namespace eng {

Behaviour::~Behaviour() = default;

void Behaviour::OnAttached() {
    if (Engine* e = Engine::TryCurrent()) e->RegisterBehaviour(this);
}

void Behaviour::OnDetached() {
    if (Engine* e = Engine::TryCurrent()) {
        e->routines().StopAll(this);
        e->UnregisterBehaviour(this);
    }
}

bool Behaviour::isActiveAndEnabled() const {
    return enabled_ && gameObject() && gameObject()->activeInHierarchy();
}

void Behaviour::SetEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    GameObject::StructureChanged();
    GameObject* go = gameObject();
    if (!go || go->IsBuilding() || IsDestroyRequested()) return;
    if (e) {
        if (go->activeInHierarchy()) HandleBecameActive();
    } else if (onEnableCalled_) {
        onEnableCalled_ = false;
        RunHook("OnDisable", [this] { OnDisable(); });
    }
}

void Behaviour::HandleBecameActive() {
    if (IsDestroyRequested()) return;
    if (!awoken_) {
        awoken_ = true;
        RunHook("Awake", [this] { Awake(); });
        // Awake may have destroyed or deactivated the object, and then OnEnable must not follow.
        if (IsDestroyRequested() || !gameObject()->activeInHierarchy()) return;
    }
    // Awake can switch enabled_ off and on again, and that nested call may already have run
    // OnEnable; the flag prevents a second run.
    if (enabled_ && !onEnableCalled_) {
        onEnableCalled_ = true;
        RunHook("OnEnable", [this] { OnEnable(); });
        // Queued on each OnEnable until Start has run, because the engine drops a queued behaviour
        // that is inactive when its turn comes.
        if (!started_)
            if (Engine* e = Engine::TryCurrent()) e->QueueStart(this);
    }
}

void Behaviour::HandleBecameInactive() {
    if (onEnableCalled_) {
        onEnableCalled_ = false;
        RunHook("OnDisable", [this] { OnDisable(); });
    }
    // Deactivation stops routines even if the behaviour was disabled; SetEnabled(false) makes no
    // such call.
    if (Engine* e = Engine::TryCurrent()) e->routines().StopAll(this);
}

void Behaviour::RunDestroyHooks() {
    if (destroyedHookRan_) return;
    destroyedHookRan_ = true;
    if (onEnableCalled_) {
        onEnableCalled_ = false;
        RunHook("OnDisable", [this] { OnDisable(); });
    }
    if (Engine* e = Engine::TryCurrent()) e->routines().StopAll(this);
    // A behaviour whose Awake never ran gets no OnDestroy.
    if (awoken_) RunHook("OnDestroy", [this] { OnDestroy(); });
}

void Behaviour::ReportHookError(const char* hook, const char* what) {
    Log::Error(hook, " of ", TypeName(), " on '",
               gameObject() ? gameObject()->transform()->GetPath() : std::string("?"),
               "' failed: ", what);
}

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    if (!gameObject() || !gameObject()->activeInHierarchy() || IsDestroyRequested()) {
        Log::Error("Coroutine couldn't be started because the game object '", name(),
                   "' is inactive or destroyed");
        return {};
    }
    return Engine::Current().routines().Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineHandle handle) {
    if (Engine* e = Engine::TryCurrent()) e->routines().Stop(handle);
}

void Behaviour::StopAllCoroutines() {
    if (Engine* e = Engine::TryCurrent()) e->routines().StopAll(this);
}

}  // namespace eng
