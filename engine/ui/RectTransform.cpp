#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/core/Serialization.h"
#include "engine/ui/Layout.h"

namespace eng {

RectTransform::RectTransform() {
    isRect_ = true;
}
RectTransform::~RectTransform() = default;

Rect RectTransform::parentRect() const {
    if (auto* p = From(parent())) return p->rect_;
    return {};
}

void RectTransform::Refresh() {
    Changed();
    const Rect pr = parentRect();
    const Vec2 pmin{pr.x, pr.y}, psize{pr.width, pr.height};
    const Vec2 cornerMin = pmin + Vec2::Scale(psize, anchorMin_);
    const Vec2 cornerMax = pmin + Vec2::Scale(psize, anchorMax_);
    const Vec2 size = (cornerMax - cornerMin) + sizeDelta_;
    const Vec2 ref = cornerMin + Vec2::Scale(cornerMax - cornerMin, pivot_);
    anchorPoint_ = ref;
    const Vec3 lp = localPosition();
    // Moved through the Transform interface (local or world position, reparenting with the world
    // position kept): that place is the new anchored position.
    if (lp.x != derivedLocal_.x || lp.y != derivedLocal_.y) anchored_ = Vec2{lp.x, lp.y} - ref;
    const Vec3 want{ref.x + anchored_.x, ref.y + anchored_.y, lp.z};
    const Rect nr{-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
    const bool rectChanged = !(nr == rect_);
    rect_ = nr;
    derivedLocal_ = want;
    if (!(want == lp)) {
        applying_ = true;
        SetLocalPosition(want);
        applying_ = false;
    }
    refreshed_ = true;
    refreshedParent_ = parent();
    if (rectChanged) NotifyRectChanged();
}

// Plain Transform children are skipped with all below them: a rect under a plain Transform sees an
// empty parent rect and does not depend on this one.
void RectTransform::NotifyRectChanged() {
    for (int i = 0; i < childCount(); ++i)
        if (auto* c = From(GetChild(i))) c->Refresh();
    if (gameObject()) LayoutRebuilder::RectChanged(this);
}

void RectTransform::OnTransformChanged() {
    Changed();
    if (applying_) return;
    // Refresh runs whenever the rectangle's inputs (the parent's rectangle, anchors, pivot, size)
    // change, so here only the local position can differ from what it derived: a rotation or a
    // scale, or a position whose x and y are the ones it put there, changes nothing but z.
    // A new parent (Transform::SetParent marks the transform changed before it reports the
    // parent) changes the rectangle's inputs too.
    if (!refreshed_ || parent() != refreshedParent_) {
        Refresh();
        return;
    }
    const Vec3 lp = localPosition();
    if (lp.x == derivedLocal_.x && lp.y == derivedLocal_.y) {
        derivedLocal_.z = lp.z;
        return;
    }
    // Moved through the Transform interface: as in Refresh, the new place becomes the anchored
    // position, measured from the anchor point Refresh left.
    anchored_ = Vec2{lp.x, lp.y} - anchorPoint_;
    const Vec3 want{anchorPoint_.x + anchored_.x, anchorPoint_.y + anchored_.y, lp.z};
    derivedLocal_ = want;
    if (!(want == lp)) {
        applying_ = true;
        SetLocalPosition(want);
        applying_ = false;
    }
}

// If the local position is unchanged, the anchored position is kept and applied to the new
// parent's rect.
void RectTransform::OnParentChanged() {
    Refresh();
}

void RectTransform::OnChildrenChanged() {
    if (gameObject()) LayoutRebuilder::ChildrenChanged(this);
}

void RectTransform::SetAnchorMin(Vec2 v) {
    if (v == anchorMin_) return;
    anchorMin_ = v;
    Refresh();
}

void RectTransform::SetAnchorMax(Vec2 v) {
    if (v == anchorMax_) return;
    anchorMax_ = v;
    Refresh();
}

void RectTransform::SetAnchors(Vec2 min, Vec2 max) {
    if (min == anchorMin_ && max == anchorMax_) return;
    anchorMin_ = min;
    anchorMax_ = max;
    Refresh();
}

void RectTransform::SetPivot(Vec2 v) {
    if (v == pivot_) return;
    pivot_ = v;
    Refresh();
}

void RectTransform::SetAnchoredPosition(Vec2 v) {
    if (v == anchored_) return;
    anchored_ = v;
    Refresh();
}

void RectTransform::SetAnchoredPosition3D(Vec3 v) {
    Vec3 lp = localPosition();
    // Refresh carries z over from the local position, so z is written first. x and y go back
    // unchanged, or Refresh would take this for an outside move.
    if (lp.z != v.z) {
        applying_ = true;
        SetLocalPosition({lp.x, lp.y, v.z});
        applying_ = false;
        derivedLocal_.z = v.z;
    }
    SetAnchoredPosition({v.x, v.y});
}

void RectTransform::SetSizeDelta(Vec2 v) {
    if (v == sizeDelta_) return;
    sizeDelta_ = v;
    Refresh();
}

void RectTransform::SetOffsetMin(Vec2 v) {
    const Vec2 d = v - offsetMin();
    if (d.x == 0 && d.y == 0) return;
    // Moves the lower-left corner by d and leaves offsetMax as it was. With pivot x 0.5, a d.x of
    // 10 takes 10 off sizeDelta_.x and adds 5 to anchored_.x.
    sizeDelta_ -= d;
    anchored_ += Vec2::Scale(d, Vec2{1, 1} - pivot_);
    Refresh();
}

void RectTransform::SetOffsetMax(Vec2 v) {
    const Vec2 d = v - offsetMax();
    if (d.x == 0 && d.y == 0) return;
    sizeDelta_ += d;
    anchored_ += Vec2::Scale(d, pivot_);
    Refresh();
}

void RectTransform::GetLocalCorners(Vec3 out[4]) const {
    const Rect& r = rect_;
    out[0] = {r.x, r.y, 0};
    out[1] = {r.x, r.yMax(), 0};
    out[2] = {r.xMax(), r.yMax(), 0};
    out[3] = {r.xMax(), r.y, 0};
}

void RectTransform::GetWorldCorners(Vec3 out[4]) const {
    GetLocalCorners(out);
    const Mat4& m = localToWorldMatrix();
    for (int i = 0; i < 4; ++i) out[i] = m.MultiplyPoint3x4(out[i]);
}

Vec3 RectTransform::worldCenter() const {
    Vec2 c = rect_.center();
    return localToWorldMatrix().MultiplyPoint3x4({c.x, c.y, 0});
}

// Solves the size formula for the delta: parent width 200, anchor span 0.5 and size 120 give 120 -
// 100 = 20.
void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const Rect pr = parentRect();
    const int a = int(axis);
    const float parentSize = a == 0 ? pr.width : pr.height;
    const float span = a == 0 ? anchorMax_.x - anchorMin_.x : anchorMax_.y - anchorMin_.y;
    Vec2 sd = sizeDelta_;
    (a == 0 ? sd.x : sd.y) = size - parentSize * span;
    SetSizeDelta(sd);
}

// With both anchors on the edge the span is zero, so the size delta is the whole size. Top edge,
// inset 10, size 40 and pivot y 0.5 give -10 - 20 = -30; the bottom edge gives 30. The other axis
// keeps its values.
void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const bool vertical = edge == Edge::Top || edge == Edge::Bottom;
    const bool fromEnd = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromEnd ? 1.0f : 0.0f;
    auto comp = [vertical](Vec2& v) -> float& { return vertical ? v.y : v.x; };
    Vec2 aMin = anchorMin_, aMax = anchorMax_, sd = sizeDelta_, ap = anchored_;
    comp(aMin) = comp(aMax) = anchor;
    comp(sd) = size;
    const float p = vertical ? pivot_.y : pivot_.x;
    comp(ap) = fromEnd ? -inset - size * (1 - p) : inset + size * p;
    if (aMin == anchorMin_ && aMax == anchorMax_ && sd == sizeDelta_ && ap == anchored_) return;
    anchorMin_ = aMin;
    anchorMax_ = aMax;
    sizeDelta_ = sd;
    anchored_ = ap;
    Refresh();
}

void RectTransform::Deserialize(FieldReader& f) {
    Vec2 v;
    if (f.Read("anchorMin", v)) anchorMin_ = v;
    if (f.Read("anchorMax", v)) anchorMax_ = v;
    if (f.Read("pivot", v)) pivot_ = v;
    if (f.Read("size", v)) sizeDelta_ = v;
    Vec3 pos = localPosition();
    if (f.Has("pos") && f.Read("pos", pos)) anchored_ = {pos.x, pos.y};
    // Applies the fields above in one step. The offset setters below compute from pivot, size and
    // position, so they must come after.
    Refresh();
    if (pos.z != localPosition().z) SetAnchoredPosition3D({anchored_.x, anchored_.y, pos.z});
    if (f.Read("offsetMin", v)) SetOffsetMin(v);
    if (f.Read("offsetMax", v)) SetOffsetMax(v);
    Quat q;
    if (f.Read("rot", q)) SetLocalRotation(q);
    if (f.Has("scale")) {
        const Json& s = f.fields()["scale"];
        if (s.is_number()) {
            SetLocalScale(s.get<float>());
        } else {
            Vec3 sc = localScale();
            if (f.Read("scale", sc)) SetLocalScale(sc);
        }
    }
}

}  // namespace eng
