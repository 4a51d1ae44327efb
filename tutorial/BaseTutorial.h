// BaseTutorial: one step of a tutorial, played by the overlay panel (TutorialPanel). A step is
// started, asked every frame whether it is finished, and ended exactly once; the panel owns its
// steps for as long as it lives.
//
// Life of a step: created (by a script, with the panel that will play it) -> Start() -> finished
// (isFinish set by the step: a tap on its target, an awaited event, ...) -> End(), in the panel's
// next frame. A step whose target cannot be found when it starts calls Fail(): the panel then
// ends the whole tutorial at once instead of leaving the player behind its overlay.
//
// Event listening: Listen(e) makes the step finish when event e is raised; the listener is
// removed by StopListening(), and at the latest when the step is destroyed, so an event raised
// after the panel went away never reaches a dead step.
#pragma once

#include <string>

#include "core/Events.h"

class TutorialPanel;

class BaseTutorial {
  public:
    explicit BaseTutorial(TutorialPanel* panel) : panel(panel) {}
    virtual ~BaseTutorial();
    BaseTutorial(const BaseTutorial&) = delete;
    BaseTutorial& operator=(const BaseTutorial&) = delete;

    // The overlay that plays the step (it owns the step, so it outlives it).
    TutorialPanel* panel = nullptr;
    // Set by the step when its goal is met.
    bool isFinish = false;
    // What the step is, for log lines ("first start 3: the next item's buy button").
    std::string Name;

    virtual bool IsFinish() { return isFinish; }
    virtual void Start() {}
    virtual void End() {}

    // Start() could not set the step up (its target is missing): the tutorial must end.
    bool IsBroken() const { return broken_; }
    // Why, for the log line.
    const std::string& BrokenReason() const { return brokenReason_; }

  protected:
    void Fail(std::string reason);
    // isFinish = true when `e` is raised (Events::None is never raised: nothing to listen to).
    void Listen(Events e);
    void StopListening();

  private:
    Events listened_ = Events::None;
    bool listening_ = false;
    bool broken_ = false;
    std::string brokenReason_;
};
