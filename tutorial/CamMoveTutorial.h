// CamMoveTutorial: a step that moves the main camera to a world position over one second and is
// finished when the move ends. Start runs the start action, attaches the camera relay to the main
// camera and moves it; End removes the relay. Without a main camera the step fails.
#pragma once

#include <functional>

#include "engine/core/Math.h"
#include "tutorial/BaseTutorial.h"

class CamMoveTutorial : public BaseTutorial {
  public:
    CamMoveTutorial(TutorialPanel* panel, eng::Vec3 pos, std::function<void()> onStart = {});

    eng::Vec3 Pos;
    std::function<void()> OnStart;

    void Start() override;
    void End() override;
};
