// ScrollRect: a scroll view. Dragging inside it moves its content rectangle within the viewport,
// along the enabled axes.
//
// Drag handling (the event system's begin-drag / drag / end-drag, left button only): OnBeginDrag
// remembers where the pointer and the content were; OnDrag places the content so that it follows
// the pointer (beyond the content's edges: held back by the movement type); OnEndDrag ends the
// drag. The three are virtual: a subclass (a paged view) overrides them and calls these first.
//
// Movement types: Unrestricted (no bounds), Elastic (the content can be pulled past its edges,
// resisting more the further it goes, and springs back over `elasticity` seconds once released),
// Clamped (the content never leaves its bounds). With inertia on, a released drag keeps moving at
// its last velocity, slowing by decelerationRate per second. Movement after release runs in the
// late update, on unscaled time (a subclass that overrides LateUpdate calls ScrollRect's).
//
// Normalised positions are 0..1 per axis: horizontal 0 shows the content's left edge, 1 its right
// edge; vertical 0 its bottom, 1 its top. Setting one places the content at once and stops any
// movement on that axis. Content no larger than the viewport counts as filling it.
//
// Data fields: "content": path of the content rectangle, "viewport": path (default: the scroll
// view's own rectangle), "horizontal", "vertical": bool, "movementType": "Unrestricted" |
// "Elastic" | "Clamped", "elasticity": seconds, "inertia": bool, "decelerationRate": 0..1.
#pragma once

#include "engine/ui/PointerEvents.h"
#include "engine/ui/UIEvent.h"

namespace eng {

class RectTransform;

class ScrollRect : public Behaviour,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
  public:
    enum class MovementType { Unrestricted, Elastic, Clamped };

    // Invoked with normalizedPosition whenever the content moved.
    UIEvent<Vec2> onValueChanged{"ScrollRect.onValueChanged"};

    RectTransform* content() const;
    void SetContent(RectTransform* c);
    RectTransform* viewport() const;
    void SetViewport(RectTransform* v);
    // The viewport, or the scroll view's own rectangle without one.
    RectTransform* viewRect() const;
    bool horizontal() const { return horizontal_; }
    void SetHorizontal(bool on) { horizontal_ = on; }
    bool vertical() const { return vertical_; }
    void SetVertical(bool on) { vertical_ = on; }
    MovementType movementType() const { return movementType_; }
    void SetMovementType(MovementType m) { movementType_ = m; }
    float elasticity() const { return elasticity_; }
    void SetElasticity(float e) { elasticity_ = e; }
    bool inertia() const { return inertia_; }
    void SetInertia(bool on) { inertia_ = on; }
    float decelerationRate() const { return decelerationRate_; }
    void SetDecelerationRate(float r) { decelerationRate_ = Clamp01(r); }
    Vec2 velocity() const { return velocity_; }
    void SetVelocity(Vec2 v) { velocity_ = v; }
    bool dragging() const { return dragging_; }

    Vec2 normalizedPosition();
    void SetNormalizedPosition(Vec2 p);
    float horizontalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float v);
    float verticalNormalizedPosition();
    void SetVerticalNormalizedPosition(float v);
    // Stops inertia and elastic movement.
    void StopMovement() { velocity_ = {}; }

    void OnInitializePotentialDrag(PointerEventData& e) override;
    void OnBeginDrag(PointerEventData& e) override;
    void OnDrag(PointerEventData& e) override;
    void OnEndDrag(PointerEventData& e) override;

    void Deserialize(FieldReader& f) override;

  protected:
    void LateUpdate() override;
    void OnDisable() override;

  private:
    struct Bounds2 {
        Vec2 min, max;
        Vec2 size() const { return max - min; }
        Vec2 center() const { return (min + max) * 0.5f; }
        bool operator==(const Bounds2&) const = default;
    };
    void UpdateBounds();
    Vec2 CalculateOffset(Vec2 delta) const;
    void SetContentAnchoredPosition(Vec2 p);
    float NormalizedOnAxis(int axis);
    void SetNormalizedOnAxis(float value, int axis);
    void MaybeNotify();

    Ref<RectTransform> content_, viewport_;
    bool horizontal_ = true, vertical_ = true;
    MovementType movementType_ = MovementType::Elastic;
    float elasticity_ = 0.1f;
    bool inertia_ = true;
    float decelerationRate_ = 0.135f;

    Vec2 velocity_;
    bool dragging_ = false;
    Vec2 pointerStartLocal_, contentStartPosition_;
    Bounds2 viewBounds_, contentBounds_;
    Bounds2 prevViewBounds_, prevContentBounds_;
    Vec2 prevPosition_;
    bool hasPrev_ = false;
};

}  // namespace eng
