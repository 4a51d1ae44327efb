/*
 * Scrolls a content rectangle under a view rectangle by dragging, by inertia or a spring, and by
 * normalized position. UpdateBounds caches both rectangles in view space, CalculateOffset tells
 * from them how far the content is past its limits, and the result is written as the content's
 * anchored position. The drag handlers place the content directly; LateUpdate moves it when no
 * drag is on, measures the drag velocity and reports changes. The cached bounds must be refreshed
 * after a move, before they are used again.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Serialization.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace eng {
namespace {

// Picks a component by number so that code can loop over both axes; 0 is x, anything else y.
float& At(Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}
float At(const Vec2& v, int axis) {
    return axis == 0 ? v.x : v.y;
}

// How far content pulled `overStretch` past its edge is shown: less and less the further it goes.
float RubberDelta(float overStretch, float viewSize) {
    // The result has the sign of overStretch and stays below viewSize in magnitude. With a view of
    // 100, a pull of 100 shows as (1 - 1 / 1.55) * 100, about 35.5.
    if (viewSize <= 0) return 0;
    return (1 - 1 / (std::fabs(overStretch) * 0.55f / viewSize + 1)) * viewSize *
           (overStretch < 0 ? -1.0f : 1.0f);
}

// A critically damped spring towards `target`, reaching it in about `smoothTime` seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2 / smoothTime;
    const float x = omega * dt;
    // Approximates exp(-x) with a polynomial, which keeps the spring stable for long frames.
    const float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * decay;
    float out = target + (change + temp) * decay;
    if ((target - current > 0) == (out > target)) {  // overshot: stop at the target
        out = target;
        velocity = dt > 0 ? (out - target) / dt : 0;
    }
    return out;
}

}  // namespace

RectTransform* ScrollRect::content() const {
    return content_.get();
}
void ScrollRect::SetContent(RectTransform* c) {
    content_ = c;
}
RectTransform* ScrollRect::viewport() const {
    return viewport_.get();
}
void ScrollRect::SetViewport(RectTransform* v) {
    viewport_ = v;
}
// Falls back to the element's own rectangle when no viewport is set. The result can be null, so
// callers check it.
RectTransform* ScrollRect::viewRect() const {
    if (RectTransform* v = viewport_.get()) return v;
    return gameObject() ? gameObject()->rectTransform() : nullptr;
}

// Content positions are in the content's parent space, bounds in the view's space; they differ
// only by scale for the usual set-up (content directly under the viewport).
namespace {
// Gives the factor that turns a length in view space into the content's parent space; divide by it
// to go back. View scale 2 under parent scale 1 gives 2, so 10 view units are 20 parent units. A
// parent scale near zero yields 1 to avoid the division.
Vec2 ViewToParentScale(const RectTransform* view, const RectTransform* content) {
    const Transform* parent = content->parent();
    const Vec3 vs = view->lossyScale();
    const Vec3 ps = parent ? parent->lossyScale() : Vec3::One();
    auto ratio = [](float a, float b) { return std::fabs(b) < 1e-9f ? 1.0f : a / b; };
    return {ratio(vs.x, ps.x), ratio(vs.y, ps.y)};
}
}  // namespace

void ScrollRect::UpdateBounds() {
    RectTransform* view = viewRect();
    RectTransform* c = content_.get();
    if (!view) return;
    const Rect vr = view->rect();
    viewBounds_ = {{vr.x, vr.y}, {vr.xMax(), vr.yMax()}};
    if (!c) {
        contentBounds_ = {};
        return;
    }
    // Going through world space and taking the minimum and maximum of all four corners gives an
    // upright box even for rotated content.
    Vec3 corners[4];
    c->GetWorldCorners(corners);
    const Mat4 toView = view->worldToLocalMatrix();
    Vec2 mn{std::numeric_limits<float>::max(), std::numeric_limits<float>::max()};
    Vec2 mx{-mn.x, -mn.y};
    for (auto& w : corners) {
        const Vec2 p = toView.MultiplyPoint3x4(w).xy();
        mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
        mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    // Content smaller than the view counts as filling it, around its pivot.
    Vec2 size = mx - mn, centre = (mn + mx) * 0.5f;
    const Vec2 pivot = c->pivot();
    for (int a = 0; a < 2; ++a) {
        // Example: view 0 to 100, content 60 to 100, pivot y 1. The excess is 60, the centre moves
        // from 80 to 50 and the bounds become 0 to 100, so content resting at its pivot's side
        // needs no correction.
        const float excess = At(viewBounds_.size(), a) - At(size, a);
        if (excess > 0) {
            At(centre, a) -= excess * (At(pivot, a) - 0.5f);
            At(size, a) = At(viewBounds_.size(), a);
        }
    }
    contentBounds_ = {centre - size * 0.5f, centre + size * 0.5f};
}

// Returns the shift, in view space, that brings the content back to its limit once it has moved by
// delta; zero while it still covers the view. With view 0 to 100 and content 0 to 300, a delta of
// 20 leaves a gap at the left and gives -20. An axis that does not scroll gives 0.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset;
    if (movementType_ == MovementType::Unrestricted) return offset;
    Vec2 mn = contentBounds_.min, mx = contentBounds_.max;
    if (horizontal_) {
        mn.x += delta.x;
        mx.x += delta.x;
        if (mn.x > viewBounds_.min.x) {
            offset.x = viewBounds_.min.x - mn.x;
        } else if (mx.x < viewBounds_.max.x) {
            offset.x = viewBounds_.max.x - mx.x;
        }
    }
    if (vertical_) {
        mn.y += delta.y;
        mx.y += delta.y;
        if (mx.y < viewBounds_.max.y) {
            offset.y = viewBounds_.max.y - mx.y;
        } else if (mn.y > viewBounds_.min.y) {
            offset.y = viewBounds_.min.y - mn.y;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 p) {
    RectTransform* c = content_.get();
    if (!c) return;
    const Vec2 cur = c->anchoredPosition();
    // An axis with scrolling turned off keeps its current position, whatever the caller worked
    // out.
    if (!horizontal_) p.x = cur.x;
    if (!vertical_) p.y = cur.y;
    if (p == cur) return;
    c->SetAnchoredPosition(p);
    UpdateBounds();
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    // Ends a glide even if no drag follows.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left || !isActiveAndEnabled() || !content_) return;
    UpdateBounds();
    // Stays zero if the conversion below fails, since that leaves its output untouched.
    pointerStartLocal_ = {};
    RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position,
                                                             pointerStartLocal_);
    contentStartPosition_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
    if (!dragging_ || e.button != PointerButton::Left || !isActiveAndEnabled() || !content_) return;
    Vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(viewRect(), e.position, local))
        return;
    UpdateBounds();
    const Vec2 k = ViewToParentScale(viewRect(), content_.get());
    const Vec2 pointerDelta = local - pointerStartLocal_;
    // Measured from the start of the drag rather than from the last event, so rounding and edge
    // corrections do not add up.
    Vec2 position = contentStartPosition_ + Vec2::Scale(pointerDelta, k);
    const Vec2 current = content_->anchoredPosition();
    auto toView = [&](Vec2 d) { return Vec2{d.x / k.x, d.y / k.y}; };
    const Vec2 offset = CalculateOffset(toView(position - current));
    // Puts the content exactly at its limit. Elastic movement then gives back part of the pull:
    // 100 past the left edge of a 100 wide view at scale 1 ends about 35.5 past it.
    position += Vec2::Scale(offset, k);
    if (movementType_ == MovementType::Elastic) {
        if (offset.x != 0) position.x -= RubberDelta(offset.x, viewBounds_.size().x) * k.x;
        if (offset.y != 0) position.y -= RubberDelta(offset.y, viewBounds_.size().y) * k.y;
    }
    SetContentAnchoredPosition(position);
}

// The velocity is kept, so LateUpdate can carry the movement on as a glide.
void ScrollRect::OnEndDrag(PointerEventData& e) {
    if (e.button != PointerButton::Left) return;
    dragging_ = false;
}

void ScrollRect::OnDisable() {
    dragging_ = false;
    velocity_ = {};
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.get();
    if (!c || !viewRect()) return;
    UpdateBounds();
    // Unscaled time keeps scrolling independent of the game's time scale.
    const float dt = Engine::Current().time().unscaledDeltaTime();
    const Vec2 k = ViewToParentScale(viewRect(), c);
    const Vec2 offset = CalculateOffset({});
    if (!dragging_ && (offset.x != 0 || offset.y != 0 || velocity_.x != 0 || velocity_.y != 0)) {
        Vec2 position = c->anchoredPosition();
        for (int a = 0; a < 2; ++a) {
            const float off = At(offset, a) * At(k, a);
            // Outside the limits the spring takes over from inertia on this axis, starting from
            // the current velocity and aiming at the limit.
            if (movementType_ == MovementType::Elastic && off != 0) {
                float speed = At(velocity_, a);
                At(position, a) =
                    SmoothDamp(At(position, a), At(position, a) + off, speed, elasticity_, dt);
                // Cuts off very slow movement, which would otherwise fade without quite ending.
                if (std::fabs(speed) < 1) speed = 0;
                At(velocity_, a) = speed;
            } else if (inertia_) {
                // The rate is the share of speed left after one second, whatever the frame rate:
                // 0.25 over half a second leaves half.
                At(velocity_, a) *= std::pow(decelerationRate_, dt);
                if (std::fabs(At(velocity_, a)) < 1) At(velocity_, a) = 0;
                At(position, a) += At(velocity_, a) * dt;
            } else {
                At(velocity_, a) = 0;
            }
        }
        // Tests the planned position before it is applied, so a glide stops at the edge instead of
        // passing it for a frame.
        if (movementType_ == MovementType::Clamped) {
            const Vec2 d = position - c->anchoredPosition();
            const Vec2 o = CalculateOffset({d.x / k.x, d.y / k.y});
            position += Vec2::Scale(o, k);
        }
        SetContentAnchoredPosition(position);
    }
    // Follows the drag speed smoothly: a frame of 0.02 s takes over 20% of the new speed, one of
    // 0.1 s or more all of it. This must run before MaybeNotify, which overwrites prevPosition_.
    if (dragging_ && inertia_ && dt > 0 && hasPrev_) {
        const Vec2 v = (c->anchoredPosition() - prevPosition_) / dt;
        velocity_ = velocity_ + (v - velocity_) * std::min(1.0f, dt * 10);
    }
    MaybeNotify();
}

// The first call just records the state. Bounds are compared too, because a resize changes the
// normalized position without moving the content.
void ScrollRect::MaybeNotify() {
    RectTransform* c = content_.get();
    if (!c) return;
    const Vec2 pos = c->anchoredPosition();
    if (hasPrev_ && viewBounds_ == prevViewBounds_ && contentBounds_ == prevContentBounds_ &&
        pos == prevPosition_)
        return;
    const bool notify = hasPrev_;
    prevViewBounds_ = viewBounds_;
    prevContentBounds_ = contentBounds_;
    prevPosition_ = pos;
    hasPrev_ = true;
    // Runs after the state is saved, so if a listener moves the content, the next LateUpdate sees
    // that as a new change.
    if (notify) onValueChanged.Invoke(normalizedPosition());
}

float ScrollRect::NormalizedOnAxis(int axis) {
    UpdateBounds();
    const float contentSize = At(contentBounds_.size(), axis);
    const float viewSize = At(viewBounds_.size(), axis);
    const float viewMin = At(viewBounds_.min, axis), contentMin = At(contentBounds_.min, axis);
    // Nothing is hidden, so the division below would have no meaning; the answer is one end or the
    // other.
    if (contentSize <= viewSize) return viewMin > contentMin ? 1.0f : 0.0f;
    // 0 shows the left or bottom end, 1 the right or top. Content of 300 starting 50 before a view
    // of 100 gives 50 / 200 = 0.25. Content pulled past an edge gives values outside 0 to 1.
    return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedOnAxis(float value, int axis) {
    RectTransform* c = content_.get();
    if (!c || !viewRect()) return;
    UpdateBounds();
    const float hidden = At(contentBounds_.size(), axis) - At(viewBounds_.size(), axis);
    // The inverse of NormalizedOnAxis: value 0.25 with 200 hidden puts the content's minimum 50
    // before the view's.
    const float contentMinTarget = At(viewBounds_.min, axis) - value * hidden;
    const float delta = contentMinTarget - At(contentBounds_.min, axis);
    At(velocity_, axis) = 0;
    if (delta == 0) return;
    Vec2 p = c->anchoredPosition();
    At(p, axis) += delta * At(ViewToParentScale(viewRect(), c), axis);
    // Written directly, not through SetContentAnchoredPosition, so it also works on an axis with
    // scrolling turned off.
    c->SetAnchoredPosition(p);
    UpdateBounds();
}

Vec2 ScrollRect::normalizedPosition() {
    return {NormalizedOnAxis(0), NormalizedOnAxis(1)};
}
void ScrollRect::SetNormalizedPosition(Vec2 p) {
    SetNormalizedOnAxis(p.x, 0);
    SetNormalizedOnAxis(p.y, 1);
}
float ScrollRect::horizontalNormalizedPosition() {
    return NormalizedOnAxis(0);
}
void ScrollRect::SetHorizontalNormalizedPosition(float v) {
    SetNormalizedOnAxis(v, 0);
}
float ScrollRect::verticalNormalizedPosition() {
    return NormalizedOnAxis(1);
}
void ScrollRect::SetVerticalNormalizedPosition(float v) {
    SetNormalizedOnAxis(v, 1);
}

void ScrollRect::Deserialize(FieldReader& f) {
    f.ReadRef("content", content_);
    f.ReadRef("viewport", viewport_);
    f.Read("horizontal", horizontal_);
    f.Read("vertical", vertical_);
    f.ReadEnum("movementType", movementType_,
               {{"Unrestricted", int(MovementType::Unrestricted)},
                {"Elastic", int(MovementType::Elastic)},
                {"Clamped", int(MovementType::Clamped)}});
    f.Read("elasticity", elasticity_);
    f.Read("inertia", inertia_);
    // A rate above 1 would make the glide in LateUpdate speed up instead of slowing down.
    if (f.Read("decelerationRate", decelerationRate_))
        decelerationRate_ = Clamp01(decelerationRate_);
}

ENG_REGISTER_COMPONENT(ScrollRect);

}  // namespace eng
