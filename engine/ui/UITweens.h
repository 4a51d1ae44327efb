// Tween helpers for UI elements, on the tween system's value tweens (engine/tween/Tween.h).
// Each tween is bound to the component it changes: it stops silently when that component goes
// away, and the per-target operations find it there:
//
//   tween::Complete(eatProgress, false);                       // the image the fill runs on
//   tween::FillAmount(eatProgress, 1, Const::EatTime).SetEase(eng::Ease::Linear);
//   tween::Fade(arrowImage, 0, 0.45f).SetEase(eng::Ease::InQuart);
//   tween::AnchorPosX(tabIndicator, -174, 0.35f);
//
// Fades change only the alpha of a graphic's colour (or a canvas group's alpha); ColorTo changes
// all four channels. A null element is refused with one error line (the handle is stale).
#pragma once

#include "engine/tween/Tween.h"

namespace eng {

class CanvasGroup;
class Graphic;
class Image;
class RectTransform;

namespace tween {

Tweener Fade(Graphic* g, float endAlpha, float duration);
Tweener Fade(CanvasGroup* group, float endAlpha, float duration);
Tweener ColorTo(Graphic* g, Color end, float duration);
Tweener FillAmount(Image* image, float end, float duration);
Tweener AnchorPos(RectTransform* rect, Vec2 end, float duration);
Tweener AnchorPosX(RectTransform* rect, float end, float duration);
Tweener AnchorPosY(RectTransform* rect, float end, float duration);
Tweener SizeDelta(RectTransform* rect, Vec2 end, float duration);

}  // namespace tween
}  // namespace eng
