// ShowInfoTutorial: a step that shows a text in the info box and finishes when the player taps the
// box's background. Start runs the start action first; End closes the box.
#pragma once

#include <functional>
#include <string>

#include "tutorial/BaseTutorial.h"

class ShowInfoTutorial : public BaseTutorial {
  public:
    ShowInfoTutorial(TutorialPanel* panel, std::string info, std::function<void()> startCb = {});

    std::string Info;
    std::function<void()> StartCB;

    void Start() override;
    void End() override;
};
