/*
 * Each helper wraps one property of a UI element in a getter and a setter and hands them to To()
 * with the end value and the duration. The lambdas capture the element as a raw pointer, so null
 * is turned away before they are made, with an error in the log and an empty Tweener returned.
 */
#include "engine/ui/UITweens.h"

#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace eng::tween {
namespace {
// A helper given no element (a reference that did not resolve): the getter and setter would run
// on null, so the tween is refused here.
Tweener Missing(const char* what) {
    Log::Error("tween: ", what, " without an element is ignored");
    return {};
}
}  // namespace

Tweener Fade(Graphic* g, float endAlpha, float duration) {
    if (!g) return Missing("Fade");
    return To(
        g, [g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, endAlpha, duration);
}

// Moves the group's own alpha and leaves the alpha of the graphics under it as it is.
Tweener Fade(CanvasGroup* group, float endAlpha, float duration) {
    if (!group) return Missing("Fade");
    return To(
        group, [group] { return group->alpha(); }, [group](float a) { group->SetAlpha(a); },
        endAlpha, duration);
}

// The end colour includes alpha, so to keep the opacity pass the current alpha in it.
Tweener ColorTo(Graphic* g, Color end, float duration) {
    if (!g) return Missing("ColorTo");
    return To(
        g, [g] { return g->color(); }, [g](Color c) { g->SetColor(c); }, end, duration);
}

Tweener FillAmount(Image* image, float end, float duration) {
    if (!image) return Missing("FillAmount");
    return To(
        image, [image] { return image->fillAmount(); },
        [image](float v) { image->SetFillAmount(v); }, end, duration);
}

Tweener AnchorPos(RectTransform* rect, Vec2 end, float duration) {
    if (!rect) return Missing("AnchorPos");
    return To(
        rect, [rect] { return rect->anchoredPosition(); },
        [rect](Vec2 p) { rect->SetAnchoredPosition(p); }, end, duration);
}

Tweener AnchorPosX(RectTransform* rect, float end, float duration) {
    if (!rect) return Missing("AnchorPosX");
    return To(
        rect, [rect] { return rect->anchoredPosition().x; },
        [rect](float x) {
            // y is read again at each step, so another tween or code can move it meanwhile. If x
            // has reached 30 and y was changed from 20 to 80, this writes (30, 80), not the y from
            // the start.
            rect->SetAnchoredPosition({x, rect->anchoredPosition().y});
        },
        end, duration);
}

Tweener AnchorPosY(RectTransform* rect, float end, float duration) {
    if (!rect) return Missing("AnchorPosY");
    return To(
        rect, [rect] { return rect->anchoredPosition().y; },
        [rect](float y) {
            // The same for x, which lets AnchorPosX and AnchorPosY run together on one rectangle.
            rect->SetAnchoredPosition({rect->anchoredPosition().x, y});
        },
        end, duration);
}

Tweener SizeDelta(RectTransform* rect, Vec2 end, float duration) {
    if (!rect) return Missing("SizeDelta");
    return To(
        rect, [rect] { return rect->sizeDelta(); }, [rect](Vec2 s) { rect->SetSizeDelta(s); }, end,
        duration);
}

}  // namespace eng::tween
