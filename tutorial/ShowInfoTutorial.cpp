/*
 * Opens the info box through the panel, whose background button calls back to set isFinish.
 */
#include "tutorial/ShowInfoTutorial.h"

#include "tutorial/TutorialPanel.h"

ShowInfoTutorial::ShowInfoTutorial(TutorialPanel* panel, std::string info,
                                   std::function<void()> startCb)
    : BaseTutorial(panel), Info(std::move(info)), StartCB(std::move(startCb)) {}

void ShowInfoTutorial::Start() {
    if (StartCB) StartCB();
    // ShowInfo returns false when the box or its button is missing.
    if (!panel->ShowInfo(Info, [this] { isFinish = true; })) Fail("the info box is missing");
}

void ShowInfoTutorial::End() {
    panel->CloseInfo();
}
