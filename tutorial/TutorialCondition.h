// TutorialCondition: a step that waits until a condition holds. Start runs the start action; the
// step is finished from the first frame in which the condition is true (asked once a frame by the
// panel). A step without a condition never finishes.
#pragma once

#include <functional>

#include "tutorial/BaseTutorial.h"

class TutorialCondition : public BaseTutorial {
  public:
    TutorialCondition(TutorialPanel* panel, std::function<bool()> func,
                      std::function<void()> onStart = {});

    std::function<bool()> Func;
    std::function<void()> OnStart;

    bool IsFinish() override;
    void Start() override;
};
