// Tweens of camera values, built on the generic value tween (engine/tween/Tween.h). The camera
// is the tween's target: destroying it drops the tween silently; a null camera is refused with
// one error line.
//
//   tween::FieldOfView(cam, target, 0.2f).OnUpdate([] { ... });   // pinch zoom
#pragma once

#include "engine/tween/Tween.h"

namespace eng {

class Camera;

namespace tween {

// The camera's vertical field of view (degrees) to `endDegrees` over `duration` seconds.
Tweener FieldOfView(Camera* camera, float endDegrees, float duration);
// The half-height of an orthographic camera's view to `end` over `duration` seconds.
Tweener OrthographicSize(Camera* camera, float end, float duration);

}  // namespace tween
}  // namespace eng
