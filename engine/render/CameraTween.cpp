#include "engine/render/CameraTween.h"

#include "engine/render/Camera.h"

namespace eng::tween {

Tweener FieldOfView(Camera* camera, float endDegrees, float duration) {
    return To(
        camera, [camera] { return camera->fieldOfView(); },
        [camera](float v) { camera->SetFieldOfView(v); }, endDegrees, duration);
}

Tweener OrthographicSize(Camera* camera, float end, float duration) {
    return To(
        camera, [camera] { return camera->orthographicSize(); },
        [camera](float v) { camera->SetOrthographicSize(v); }, end, duration);
}

}  // namespace eng::tween
