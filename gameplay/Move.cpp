/*
 * Splits the camera's work in two: Update turns touches into the angles x and y and the distance,
 * and LateUpdate builds the transform from them. Start takes the angles from the current rotation,
 * so the camera does not jump to zero on its first frame.
 */
#include "gameplay/Move.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Serialization.h"
#include "engine/input/Input.h"

ENG_REGISTER_COMPONENT(Move);

float Move::ClampAngle(float angle, float min, float max) {
    // Only one turn is removed: 370 becomes 10, while 800 becomes 440 and then ends at max.
    if (angle < -360) angle += 360;
    if (angle > 360) angle -= 360;
    return std::clamp(angle, min, max);
}

void Move::Deserialize(eng::FieldReader& fields) {
    fields.ReadRef("target", target);
    fields.Read("distance", distance);
    fields.Read("xSpeed", xSpeed);
    fields.Read("ySpeed", ySpeed);
    fields.Read("yMinLimit", yMinLimit);
    fields.Read("yMaxLimit", yMaxLimit);
}

void Move::Start() {
    eng::Vec3 angles = transform()->eulerAngles();
    x = angles.y;
    y = angles.x;
}

void Move::Update() {
    const eng::Input& input = eng::Engine::Current().input();
    if (input.touchCount() == 1) {
        if (input.GetTouch(0).phase == eng::TouchPhase::Moved) {
            // With xSpeed 250, an axis value of 1 turns the camera by 5 degrees.
            x += input.GetAxis("Mouse X") * xSpeed * 0.02f;
            y -= input.GetAxis("Mouse Y") * ySpeed * 0.02f;
        }
    } else if (input.touchCount() > 1) {
        const eng::Touch& a = input.GetTouch(0);
        const eng::Touch& b = input.GetTouch(1);
        if (a.phase == eng::TouchPhase::Moved || b.phase == eng::TouchPhase::Moved) {
            float now = (a.position - b.position).Length();
            float before = (oldPosition1 - oldPosition2).Length();
            if (now > before) {
                // From the default distance of 10, the half steps land exactly on the ends, 3 and
                // 18.5.
                if (distance > 3) distance -= 0.5f;
            } else {
                if (distance < 18.5f) distance += 0.5f;
            }
            oldPosition1 = a.position;
            oldPosition2 = b.position;
        }
    }
}

void Move::LateUpdate() {
    eng::Transform* t = target.get();
    if (!t) return;
    // The clamped pitch is stored back, so a drag past the limit builds up no excess to undo.
    y = ClampAngle(y, yMinLimit, yMaxLimit);
    eng::Quat rotation = eng::Quat::Euler(y, x, 0);
    transform()->SetRotation(rotation);
    transform()->SetPosition(t->position() + rotation * eng::Vec3{0, 0, -distance});
}
