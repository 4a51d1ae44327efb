// CustomTutorial: a step that waits for an event, optionally with a text banner. Start shows the
// banner (unless the text is empty), runs the start action and listens to the event; End hides
// the banner, runs the end action and stops listening. The scripts use it without text to wait
// for the player to come back to the main screen or for a battle to end.
#pragma once

#include <functional>
#include <string>

#include "tutorial/BaseTutorial.h"

class CustomTutorial : public BaseTutorial {
  public:
    CustomTutorial(TutorialPanel* panel, Events e, std::function<void()> start = {},
                   std::function<void()> end = {}, std::string info = {});

    Events evt = Events::None;
    std::function<void()> StartCB;
    std::function<void()> EndCB;
    std::string Info;

    void Start() override;
    void End() override;
};
