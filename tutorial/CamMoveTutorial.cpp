/*
 * Hands the camera move to a relay component on the main camera and lets the end of that move
 * finish the step.
 */
#include "tutorial/CamMoveTutorial.h"

#include "tutorial/CamEventPermeate.h"
#include "tutorial/TutorialPanel.h"

CamMoveTutorial::CamMoveTutorial(TutorialPanel* panel, eng::Vec3 pos, std::function<void()> onStart)
    : BaseTutorial(panel), Pos(pos), OnStart(std::move(onStart)) {}

void CamMoveTutorial::Start() {
    // Runs even when there is no camera.
    if (OnStart) OnStart();
    CamEventPermeate* relay = panel->AttachCamRelay();
    if (!relay) {
        Fail("there is no main camera");
        return;
    }
    relay->MoveTo(Pos, [this] { isFinish = true; });
}

void CamMoveTutorial::End() {
    panel->RemoveCamRelay();
}
