// RectTransform: the transform of a UI element, a rectangle placed relative to its parent's
// rectangle by anchors, a pivot, an anchored position and a size delta.
//
// Screen-space convention. A root canvas in a screen-space mode (Canvas.h) maps one UI unit to
// one screen pixel times the canvas scaler's factor, and places itself so that the world position
// of every element below it IS its screen pixel position (origin bottom-left, y up, z 0 for an
// element that is not moved in z). "The world position of the sell button" and a screen tap are
// therefore the same space: a flight from a button to a counter moves between world positions,
// and a tap at a screen point hits the element whose world rectangle holds it. World-space
// canvases place their elements in 3D like any other object.
//
// Layout model (all in the parent rectangle's local space, whose origin is the parent's pivot):
//   anchor corners   parentRect.min + parentRect.size * anchorMin (and anchorMax);
//   size             (anchorMax - anchorMin) * parentRect.size + sizeDelta;
//   pivot point      the point between the anchor corners at `pivot`, plus anchoredPosition; this
//                    is the transform's local position (x, y); z is free (anchoredPosition3D);
//   rect             the local rectangle, relative to the own pivot: (-pivot * size, size);
//   offsetMin/Max    the lower-left / upper-right corner of the rect relative to the anchor
//                    corners (the usual way to give stretched elements their margins).
// A parent that is not a RectTransform counts as an empty rectangle at its origin.
//
// Everything is kept up to date eagerly but only where it changed: a change of the anchors,
// pivot or size recomputes this rect, and only when the rect really changed are the children
// recomputed (and a layout group of this element or of its parent told). Moving an element
// (anchoredPosition, or setting the local or world position through Transform, which this class
// turns back into an anchoredPosition) touches nothing below it but the world matrices.
//
// Data files give the values in the object's "rect" block, read by Deserialize after the loader
// made the object's transform a RectTransform (GameObject::UseRectTransform):
//   {"anchorMin": [x, y], "anchorMax": [x, y], "pivot": [x, y], "pos": [x, y] or [x, y, z],
//    "size": [w, h], "offsetMin": [x, y], "offsetMax": [x, y], "rot": [x, y, z], "scale": [x, y,
//    z]}
// Every key is optional (defaults: anchors and pivot (0.5, 0.5), pos and size 0, rotation 0,
// scale 1); "pos" is the anchoredPosition, "size" the sizeDelta; offsets, when given, are applied
// after the size and position.
#pragma once

#include "engine/core/Transform.h"

namespace eng {

class RectTransform : public Transform {
  public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    RectTransform();
    ~RectTransform() override;

    // `t` as a RectTransform, or null (also for null).
    static RectTransform* From(Transform* t) {
        return t && t->isRectTransform() ? static_cast<RectTransform*>(t) : nullptr;
    }
    static const RectTransform* From(const Transform* t) {
        return t && t->isRectTransform() ? static_cast<const RectTransform*>(t) : nullptr;
    }

    Vec2 anchorMin() const { return anchorMin_; }
    void SetAnchorMin(Vec2 v);
    Vec2 anchorMax() const { return anchorMax_; }
    void SetAnchorMax(Vec2 v);
    // Both anchors at once.
    void SetAnchors(Vec2 min, Vec2 max);
    Vec2 pivot() const { return pivot_; }
    // Keeps the anchoredPosition: the rectangle moves around the pivot point.
    void SetPivot(Vec2 v);
    Vec2 anchoredPosition() const { return anchored_; }
    void SetAnchoredPosition(Vec2 v);
    Vec3 anchoredPosition3D() const { return {anchored_.x, anchored_.y, localPosition().z}; }
    void SetAnchoredPosition3D(Vec3 v);
    Vec2 sizeDelta() const { return sizeDelta_; }
    void SetSizeDelta(Vec2 v);
    Vec2 offsetMin() const { return anchored_ - Vec2::Scale(sizeDelta_, pivot_); }
    void SetOffsetMin(Vec2 v);
    Vec2 offsetMax() const { return anchored_ + Vec2::Scale(sizeDelta_, Vec2{1, 1} - pivot_); }
    void SetOffsetMax(Vec2 v);

    // The rectangle in local space, relative to the pivot.
    const Rect& rect() const { return rect_; }
    // The corners in local / world space: bottom-left, top-left, top-right, bottom-right.
    void GetLocalCorners(Vec3 out[4]) const;
    void GetWorldCorners(Vec3 out[4]) const;
    // The centre of the rectangle in world space (the screen point of a screen-canvas element).
    Vec3 worldCenter() const;

    // Makes the size along `axis` equal to `size` without moving the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the element to one edge of the parent, `inset` from it, with the given size.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // Reads the "rect" block (see above).
    void Deserialize(FieldReader& fields) override;

    // The parent's rectangle (empty when the parent is not a RectTransform).
    Rect parentRect() const;

    // Moves on whenever a local value, the rectangle, its settings or the parent changes (a
    // canvas that sized itself to the screen knows by it that nothing moved it since).
    uint64_t changes() const { return changes_; }
    // Watched transforms (those of root canvases, which the event system keeps in step with the
    // screen) also move this count on whenever changes() moves.
    void Watch() { watched_ = true; }
    static uint64_t WatchedChanges() { return watchedChanges_; }

  protected:
    void OnTransformChanged() override;
    void OnParentChanged() override;
    void OnChildrenChanged() override;

  private:
    // Recomputes rect and local position from the current parent rectangle; notifies the
    // children and the layouts when the rect changed.
    void Refresh();
    void NotifyRectChanged();

    Vec2 anchorMin_{0.5f, 0.5f}, anchorMax_{0.5f, 0.5f}, pivot_{0.5f, 0.5f};
    Vec2 anchored_;
    Vec2 sizeDelta_;
    Rect rect_;
    Vec3 derivedLocal_;      // the local position this class last wrote
    Vec2 anchorPoint_;       // the point between the anchor corners at the pivot, as last derived
    bool applying_ = false;  // writing the local position: the change hook must not react
    const Transform* refreshedParent_ = nullptr;  // the parent the last Refresh measured against
    bool refreshed_ = false;  // rect_ and derivedLocal_ were worked out at least once
    uint64_t changes_ = 0;
    bool watched_ = false;
    static inline uint64_t watchedChanges_ = 0;
    void Changed() {
        ++changes_;
        if (watched_) ++watchedChanges_;
    }
};

}  // namespace eng
