/*
 * Resolves the target at start, then lets either the overlay's tap action or the awaited event set
 * isFinish, while a per-frame callback keeps the hand on the target until End takes it all down.
 */
#include "tutorial/ClickTutorial.h"

#include "core/ToolManager.h"
#include "engine/core/Transform.h"
#include "tutorial/TutorialPanel.h"

ClickTutorial::ClickTutorial(TutorialPanel* panel, bool isui, eng::Vec3 offset, TargetFn func,
                             Events e, std::function<void()> onComplete, bool isRotate)
    : BaseTutorial(panel),
      GetTargetTra(std::move(func)),
      OnComplete(std::move(onComplete)),
      IsUI(isui),
      evt(e),
      IsRotate(isRotate),
      Offset(offset) {}

eng::Vec3 ClickTutorial::HandPosition() const {
    eng::Transform* t = ClickTarget.get();
    if (!t) return {};
    if (IsUI) return t->TransformPoint(Offset);
    return ToolManager::GetUIPos(t->position());
}

void ClickTutorial::Start() {
    ClickTarget = GetTargetTra ? GetTargetTra() : nullptr;
    eng::Transform* target = ClickTarget.get();
    // An object already marked for destruction can still be referenced for a while, so it is
    // refused like a missing one.
    if (!target || target->IsDestroyRequested()) {
        Fail("its target could not be found");
        return;
    }
    panel->FocusTo(HandPosition());
    panel->SetTarget(IsUI, IsRotate, target->gameObject(), [this] { isFinish = true; });
    panel->SetUpdataCB([this] {
        // The target may go away while the step waits (its panel closed): the hand stays.
        if (ClickTarget) panel->MoveFocus(HandPosition());
    });
    Listen(evt);
}

void ClickTutorial::End() {
    StopListening();
    panel->HideInfoScrollBanner();
    panel->SetUpdataCB({});
    panel->RevokeTarget(IsUI);
    // Last, so the action finds the listener, the hand callback and the target already gone.
    if (OnComplete) OnComplete();
}
