/*
 * Animates a camera by giving the generic tween a getter and a setter for one value. Steps pass
 * through the camera's own setters, so their limits apply: a field of view sent to 200 degrees
 * stops at 179.
 */
#include "engine/render/CameraTween.h"

#include "engine/core/Log.h"
#include "engine/render/Camera.h"

namespace eng::tween {
namespace {
// Hands back a default Tweener, so callers get a value even when no tween was started.
Tweener NoCamera(const char* what) {
    Log::Error("tween: ", what, " without a camera is ignored");
    return {};
}
}  // namespace

Tweener FieldOfView(Camera* camera, float endDegrees, float duration) {
    if (!camera) return NoCamera("FieldOfView");
    return To(
        camera, [camera] { return camera->fieldOfView(); },
        [camera](float v) { camera->SetFieldOfView(v); }, endDegrees, duration);
}

Tweener OrthographicSize(Camera* camera, float end, float duration) {
    if (!camera) return NoCamera("OrthographicSize");
    return To(
        camera, [camera] { return camera->orthographicSize(); },
        [camera](float v) { camera->SetOrthographicSize(v); }, end, duration);
}

}  // namespace eng::tween
