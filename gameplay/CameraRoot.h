// CameraRoot: the root of the main scene's camera rig. Horizontal swipes and drags turn it about
// its vertical axis (dx x RotateSpeed x 0.05 x 720 / screen width degrees, 0.25 degree per pixel
// on a 720-pixel-wide screen) and raise OnCamDistanceChange; pinching zooms its child
// "Main Camera" (field of view, within [39, 80], over 0.2 s). The first pinch event of a gesture
// carries no movement and is ignored.
//
// Data fields: "ZoomSpeed" (30, unused), "RotateSpeed" (5).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/input/Signal.h"
#include "engine/tween/Tween.h"

namespace eng {
class Camera;
struct Gesture;
}  // namespace eng

class CameraRoot : public eng::Behaviour {
  public:
    static CameraRoot* Inst;
    static constexpr float kMinFieldOfView = 39;
    static constexpr float kMaxFieldOfView = 80;

    float ZoomSpeed = 30;
    float RotateSpeed = 5;
    eng::Ref<eng::Transform> CameraTra;
    eng::Ref<eng::Camera> Cam;
    float delta_rotation_x = 0;
    float delta_z = 0;
    bool IsRotate = false;
    eng::Vec3 SwipeStartPos;
    eng::Vec3 StartEulerAngle;
    // -1: the next pinch event is the first of a gesture.
    float length = -1;

    void On_SwipeStart(const eng::Gesture& g);
    void On_Swipe(const eng::Gesture& g);
    void On_SwipeEnd(const eng::Gesture& g);
    void On_Pinch(const eng::Gesture& g);
    void On_PinchEnd(const eng::Gesture& g);

    void Deserialize(eng::FieldReader& fields) override;
    void Awake() override;
    void OnDestroy() override;

  private:
    void Turn(float dx);
    std::vector<std::pair<eng::Signal<const eng::Gesture&>*, eng::ListenerId>> listeners_;
    eng::Tweener zoom_;
};
