/*
 * Polls the condition from IsFinish and latches the first true result in isFinish, after which the
 * condition is not asked again.
 */
#include "tutorial/TutorialCondition.h"

TutorialCondition::TutorialCondition(TutorialPanel* panel, std::function<bool()> func,
                                     std::function<void()> onStart)
    : BaseTutorial(panel), Func(std::move(func)), OnStart(std::move(onStart)) {}

bool TutorialCondition::IsFinish() {
    if (!isFinish && Func && Func()) isFinish = true;
    return isFinish;
}

void TutorialCondition::Start() {
    if (OnStart) OnStart();
}
