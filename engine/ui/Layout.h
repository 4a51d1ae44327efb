// Automatic layout: layout groups that place their children in a row, a column or a grid, the
// content size fitter that sizes an element to its content, and LayoutElement, which overrides
// the sizes an element asks for.
//
// A layout group drives the rectangles of its active children (those without an enabled
// LayoutElement with ignoreLayout): it anchors each child to its own upper-left corner and sets
// its position and, where the group controls it, its size. Children keep their pivots.
//
// When layouts are rebuilt. A layout is marked dirty when its rectangle changes size, its children
// are added, removed or reordered, a child changes size, or a child is activated or deactivated.
// Dirty layouts are rebuilt by the event system at the start of every frame, before every UI
// raycast and draw list, and in the late update of every layout group; a group also lays out at
// once when it is enabled. LayoutRebuilder::ForceRebuildLayoutImmediate(rect) rebuilds the layout
// of a rectangle and everything below it right now (after moving or reordering children by hand,
// as a recycling carousel does).
//
// Sizes an element asks for (LayoutUtility): its LayoutElement's values where set (>= 0), else a
// layout group's computed sizes, else an image's sprite size (preferred), else 0.
//
// Data fields:
//   HorizontalLayoutGroup, VerticalLayoutGroup
//       "padding": [left, right, top, bottom], "spacing": number, "childAlignment": a TextAnchor
//       name ("UpperLeft" ... "LowerRight"), "childControlWidth", "childControlHeight",
//       "childForceExpandWidth", "childForceExpandHeight", "reverseArrangement": bool
//   GridLayoutGroup
//       "padding", "childAlignment", "cellSize": [w, h], "spacing": [x, y],
//       "startCorner": "UpperLeft" | "UpperRight" | "LowerLeft" | "LowerRight",
//       "startAxis": "Horizontal" | "Vertical",
//       "constraint": "Flexible" | "FixedColumnCount" | "FixedRowCount", "constraintCount": int
//   ContentSizeFitter
//       "horizontalFit", "verticalFit": "Unconstrained" | "MinSize" | "PreferredSize"
//   LayoutElement
//       "ignoreLayout": bool, "minWidth", "minHeight", "preferredWidth", "preferredHeight",
//       "flexibleWidth", "flexibleHeight": number (-1: not set)
#pragma once

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/Text.h"

namespace eng {

class RectTransform;

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;
    int horizontal() const { return left + right; }
    int vertical() const { return top + bottom; }
};

class LayoutElement : public Behaviour {
  public:
    bool ignoreLayout = false;
    float minWidth = -1, minHeight = -1;
    float preferredWidth = -1, preferredHeight = -1;
    float flexibleWidth = -1, flexibleHeight = -1;

    void Deserialize(FieldReader& f) override;

  protected:
    void OnEnable() override;
    void OnDisable() override;
};

// The base of layout groups and the content size fitter.
class LayoutController : public Behaviour {
  public:
    ~LayoutController() override;
    RectTransform* rectTransform() const;
    void SetDirty() { dirty_ = true; }
    // Dirty, or the set of active children changed since the last build.
    bool NeedsRebuild() const;

  protected:
    friend class LayoutRebuilder;
    // Computes the sizes this element asks for (children are computed first).
    virtual void CalculateLayoutInput() {}
    // Sets sizes and positions (parents are set first).
    virtual void SetLayout() {}
    // Fitters size their own rectangle and run before groups on the same object.
    virtual bool isFitter() const { return false; }
    void OnAttached() override;
    void OnDetached() override;
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;
    void MarkBuilt();

  private:
    std::vector<std::pair<const GameObject*, bool>> builtChildren_;
    bool dirty_ = true;
};

class LayoutGroup : public LayoutController {
  public:
    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    // The sizes the group asks for along an axis (0 horizontal, 1 vertical), as last computed.
    float minSize(int axis) const { return min_[axis]; }
    float preferredSize(int axis) const { return preferred_[axis]; }
    float flexibleSize(int axis) const { return flexible_[axis]; }

    void Deserialize(FieldReader& f) override;

  protected:
    // The children the group places, in order.
    std::vector<RectTransform*> LayoutChildren() const;
    // Where a block of `requiredSpace` (without padding) starts along `axis` given the alignment.
    float StartOffset(int axis, float requiredSpace) const;
    float AlignmentOnAxis(int axis) const;
    void SetTotals(int axis, float min, float preferred, float flexible);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos, float size);
    static void SetChildAlongAxis(RectTransform* child, int axis, float pos);

  private:
    float min_[2] = {0, 0}, preferred_[2] = {0, 0}, flexible_[2] = {0, 0};
};

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
  public:
    float spacing = 0;
    bool childForceExpandWidth = true, childForceExpandHeight = true;
    bool childControlWidth = false, childControlHeight = false;
    bool reverseArrangement = false;

    void Deserialize(FieldReader& f) override;

  protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : vertical_(vertical) {}
    void CalculateLayoutInput() override;
    void SetLayout() override;

  private:
    void ChildSizes(RectTransform* child, int axis, float& min, float& preferred,
                    float& flexible) const;
    bool vertical_;
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
  public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

class GridLayoutGroup : public LayoutGroup {
  public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class StartAxis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing;
    Corner startCorner = Corner::UpperLeft;
    StartAxis startAxis = StartAxis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    void Deserialize(FieldReader& f) override;

  protected:
    void CalculateLayoutInput() override;
    void SetLayout() override;
};

class ContentSizeFitter : public LayoutController {
  public:
    enum class FitMode { Unconstrained, MinSize, PreferredSize };
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    void Deserialize(FieldReader& f) override;

  protected:
    void SetLayout() override;
    bool isFitter() const override { return true; }
};

struct LayoutUtility {
    static float GetMinSize(const RectTransform* rect, int axis);
    static float GetPreferredSize(const RectTransform* rect, int axis);
    static float GetFlexibleSize(const RectTransform* rect, int axis);
};

class LayoutRebuilder {
  public:
    // Rebuilds the layout of `rect` and of everything below it now.
    static void ForceRebuildLayoutImmediate(RectTransform* rect);
    // Marks the layouts that depend on `rect` dirty (they are rebuilt at the next rebuild point).
    static void MarkLayoutForRebuild(RectTransform* rect);
    // True while a rebuild sets sizes and positions (changes then mark nothing dirty).
    static bool IsRebuilding();

    // Notifications from RectTransform.
    static void RectChanged(RectTransform* rect);
    static void ChildrenChanged(RectTransform* rect);
    // The highest rectangle whose layout includes `rect`'s (walks up through parent groups).
    static RectTransform* LayoutRootOf(RectTransform* rect);
};

}  // namespace eng
