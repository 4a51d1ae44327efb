// ClickTutorial: a step that points the hand at a target and waits for the player to tap it (a
// user-interface target), or for an event (any target; world targets finish only this way).
//
// The target is asked for (GetTargetTra) when the step starts, not when the list is built, so a
// step can point at a control of a panel that only opens during the tutorial. While the step runs
// the hand follows the target every frame. A target that cannot be found fails the step.
//
// Start: resolve the target; place the hand (user-interface target: the point Offset in the
// target's local space; world target: the interface point over the target's position); point the
// panel's overlay at it (SetTarget, whose tap finishes the step); follow it every frame; listen
// to `evt`. End: stop listening, hide the banner, stop following, revoke the target, then run
// OnComplete.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "tutorial/BaseTutorial.h"

namespace eng {
class Transform;
}

class ClickTutorial : public BaseTutorial {
  public:
    using TargetFn = std::function<eng::Transform*()>;

    ClickTutorial(TutorialPanel* panel, bool isui, eng::Vec3 offset, TargetFn func,
                  Events e = Events::None, std::function<void()> onComplete = {},
                  bool isRotate = false);

    // The target provider, asked when the step starts.
    TargetFn GetTargetTra;
    // Run when the step ends (may be empty).
    std::function<void()> OnComplete;
    // The resolved target.
    eng::Ref<eng::Transform> ClickTarget;
    bool IsUI = true;
    // A banner text for the step. Kept for scripts that want one; no creation path sets it, and
    // the step shows no banner (its end hides the banner all the same).
    bool ChangeInfoPos = false;
    std::string ShowInfo;
    // The event that also finishes the step (Events::None: only a tap does).
    Events evt = Events::None;
    // A mirrored hand.
    bool IsRotate = false;
    // The hand's point in the target's local space (user-interface targets only).
    eng::Vec3 Offset;

    void Start() override;
    void End() override;

    // Where the hand points for the current target (interface plane).
    eng::Vec3 HandPosition() const;
};
