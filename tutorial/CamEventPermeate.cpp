#include "tutorial/CamEventPermeate.h"

#include "engine/core/Serialization.h"
#include "engine/core/Transform.h"

ENG_REGISTER_COMPONENT(CamEventPermeate);

void CamEventPermeate::SetTarget(eng::GameObject* t, std::function<void()> action) {
    target = t;
    ClickCB = std::move(action);
}

void CamEventPermeate::MoveTo(eng::Vec3 pos, std::function<void()> action) {
    if (move_) move_.Kill();
    // Bound to the relay: removing it stops the move without running the action.
    move_ = eng::tween::To(
                this, [this] { return transform()->position(); },
                [this](eng::Vec3 p) { transform()->SetPosition(p); }, pos, kMoveTime)
                .OnComplete(std::move(action));
}
