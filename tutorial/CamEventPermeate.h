// CamEventPermeate: the camera relay of the tutorial overlay, attached to the main camera while a
// step points at a world object or moves the camera, and removed when it ends. It keeps the
// pointed object and its action but does not react to taps (a world-target step finishes only
// through its event); MoveTo moves the camera.
#pragma once

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"

class CamEventPermeate : public eng::Behaviour {
  public:
    static constexpr float kMoveTime = 1;

    eng::Ref<eng::GameObject> target;
    std::function<void()> ClickCB;

    void SetTarget(eng::GameObject* t, std::function<void()> action);
    // Moves the camera (this relay's object) to the world position `pos` in kMoveTime seconds of
    // game time, then runs `action`. The move dies with the relay.
    void MoveTo(eng::Vec3 pos, std::function<void()> action);

  private:
    eng::Tweener move_;
};
