/*
 * Shows an optional banner, runs the start action and then leaves it to the event to finish the
 * step.
 */
#include "tutorial/CustomTutorial.h"

#include "tutorial/TutorialPanel.h"

CustomTutorial::CustomTutorial(TutorialPanel* panel, Events e, std::function<void()> start,
                               std::function<void()> end, std::string info)
    : BaseTutorial(panel),
      evt(e),
      StartCB(std::move(start)),
      EndCB(std::move(end)),
      Info(std::move(info)) {}

void CustomTutorial::Start() {
    if (!Info.empty()) panel->ShowInfoScrollBanner(Info, true);
    if (StartCB) StartCB();
    // The listener is added after the start action, so an event dispatched during that action does
    // not finish the step.
    Listen(evt);
}

void CustomTutorial::End() {
    panel->HideInfoScrollBanner();
    if (EndCB) EndCB();
    StopListening();
}
