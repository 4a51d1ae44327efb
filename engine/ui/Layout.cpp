/*
 * Sizes and places UI children in rows, columns and grids, and fits objects to their content. A
 * change only marks controllers dirty; the rebuild comes later, from LateUpdate or the event
 * system, or at once when a controller is enabled. A rebuild gathers the controllers below a
 * layout root, computes size totals from the leaves up, then applies sizes and positions from the
 * root down, since parents need their children's totals and children need their parents' final
 * rectangles. LayoutUtility is where both passes ask for an object's sizes. While g_rebuilding is
 * above zero, rectangle changes mark nothing.
 */
#include "engine/ui/Layout.h"

#include "engine/ui/ComponentCast.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Serialization.h"
#include "engine/ui/ComponentCast.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace eng {
namespace {

// Depth of running rebuilds, a counter so that an inner rebuild's end does not end an outer one.
int g_rebuilding = 0;

// Axis 0 is horizontal and 1 vertical, in every function here that takes an axis.
float Comp(Vec2 v, int axis) {
    return axis == 0 ? v.x : v.y;
}

float RectSize(const RectTransform* r, int axis) {
    return axis == 0 ? r->rect().width : r->rect().height;
}

// The first enabled T on `go` (asked for every element a layout or a rectangle change touches:
// no list is made).
template <class T>
T* FirstEnabled(const GameObject* go) {
    // Disabled components are passed over, so a later enabled one of the same type takes effect.
    for (auto& c : go->components())
        if (T* t = CastComponent<T>(c.get()); t && t->enabled()) return t;
    return nullptr;
}

LayoutElement* ElementOf(const GameObject* go) {
    return FirstEnabled<LayoutElement>(go);
}

LayoutGroup* GroupOf(const GameObject* go) {
    return FirstEnabled<LayoutGroup>(go);
}

void MarkControllers(const GameObject* go) {
    for (auto& c : go->components())
        if (auto* lc = CastComponent<LayoutController>(c.get())) lc->SetDirty();
}

void ReadPadding(FieldReader& f, RectOffset& p) {
    std::vector<int> v;
    if (!f.Read("padding", v)) return;
    // A wrong count reports an error and leaves the padding as it was.
    if (v.size() != 4) {
        f.Error("padding", "expected [left, right, top, bottom]");
        return;
    }
    p = {v[0], v[1], v[2], v[3]};
}

// How many cells of `cell` with `gap` between them fit in `avail`: at least 1, and bounded for
// degenerate sizes (a zero or tiny cell).
int CellsThatFit(float avail, float cell, float gap) {
    // Written as a negation so that NaN also ends here, as does a gap negative enough to cancel
    // the cell.
    if (!(cell + gap > 0)) return 1;
    // n cells have n - 1 gaps, so one gap is added to the space before dividing: 320 available,
    // cells of 100 and gaps of 10 give 330 / 110 = 3. The 0.001 keeps rounding from losing a cell
    // that fits exactly.
    const float n = std::floor((avail + gap + 0.001f) / (cell + gap));
    if (!(n >= 1)) return 1;
    // The limit is tested as a float because converting one beyond the int range is undefined.
    return n > 100000.0f ? 100000 : int(n);
}

using FitMode = ContentSizeFitter::FitMode;
void ReadFit(FieldReader& f, const char* key, FitMode& out) {
    f.ReadEnum(key, out,
               {{"Unconstrained", int(FitMode::Unconstrained)},
                {"MinSize", int(FitMode::MinSize)},
                {"PreferredSize", int(FitMode::PreferredSize)}});
}

}  // namespace

// ------------------------------------------------------------------ LayoutUtility

float LayoutUtility::GetMinSize(const RectTransform* rect, int axis) {
    if (!rect) return 0;
    const GameObject* go = rect->gameObject();
    if (LayoutElement* e = ElementOf(go)) {
        float v = axis == 0 ? e->minWidth : e->minHeight;
        // A negative value means the element does not set this size, and the group on the same
        // object answers instead. Zero counts as set.
        if (v >= 0) return v;
    }
    if (LayoutGroup* g = GroupOf(go)) return g->minSize(axis);
    return 0;
}

float LayoutUtility::GetPreferredSize(const RectTransform* rect, int axis) {
    if (!rect) return 0;
    const GameObject* go = rect->gameObject();
    float result = 0;
    if (LayoutElement* e = ElementOf(go)) {
        float v = axis == 0 ? e->preferredWidth : e->preferredHeight;
        // An element's preferred size overrides both group and sprite, but never falls below the
        // minimum, which may come from the group.
        if (v >= 0) return std::max(v, GetMinSize(rect, axis));
    }
    if (LayoutGroup* g = GroupOf(go)) {
        // The sprite's size counts only when the object has no enabled group.
        result = g->preferredSize(axis);
    } else if (Image* img = go->GetComponent<Image>(); img && img->sprite()) {
        result = Comp(img->sprite()->size, axis);
    }
    return std::max(result, GetMinSize(rect, axis));
}

float LayoutUtility::GetFlexibleSize(const RectTransform* rect, int axis) {
    if (!rect) return 0;
    const GameObject* go = rect->gameObject();
    if (LayoutElement* e = ElementOf(go)) {
        float v = axis == 0 ? e->flexibleWidth : e->flexibleHeight;
        if (v >= 0) return v;
    }
    if (LayoutGroup* g = GroupOf(go)) return g->flexibleSize(axis);
    return 0;
}

// ------------------------------------------------------------------ LayoutRebuilder

bool LayoutRebuilder::IsRebuilding() {
    return g_rebuilding > 0;
}

// Climbs as long as the parent is active and has an enabled layout group, because such a parent's
// totals depend on this rectangle. A parent with only a fitter ends the climb.
RectTransform* LayoutRebuilder::LayoutRootOf(RectTransform* rect) {
    RectTransform* r = rect;
    while (r) {
        auto* p = RectTransform::From(r->parent());
        if (!p || !p->gameObject()->activeInHierarchy() || !GroupOf(p->gameObject())) break;
        r = p;
    }
    return r;
}

// Marks the object's own controllers and its direct parent's. Ancestors further up need no mark: a
// rebuild finds its root by climbing with LayoutRootOf and covers everything below it.
void LayoutRebuilder::MarkLayoutForRebuild(RectTransform* rect) {
    if (!rect || !rect->gameObject()) return;
    MarkControllers(rect->gameObject());
    if (Transform* p = rect->parent()) MarkControllers(p->gameObject());
}

void LayoutRebuilder::RectChanged(RectTransform* rect) {
    // Layouts change rectangles themselves while rebuilding; without this test, each rebuild would
    // mark its own controllers dirty through those changes.
    if (!IsRebuilding()) MarkLayoutForRebuild(rect);
}

void LayoutRebuilder::ChildrenChanged(RectTransform* rect) {
    if (!IsRebuilding() && rect->gameObject()) MarkControllers(rect->gameObject());
}

void LayoutRebuilder::ForceRebuildLayoutImmediate(RectTransform* rect) {
    if (!rect || !rect->gameObject() || !rect->gameObject()->activeInHierarchy()) return;
    // Pre-order: parents before children; on one object the fitter before the group.
    std::vector<LayoutController*> order;
    rect->gameObject()->VisitTree(false, [&](const GameObject& go) {
        std::vector<LayoutController*> here;
        for (LayoutController* c : go.GetComponents<LayoutController>())
            if (c->enabled() && !c->IsDestroyRequested()) here.push_back(c);
        // The fitter goes first so that the group on the same object arranges its children in the
        // fitted rectangle. The stable sort otherwise keeps component order.
        std::stable_sort(here.begin(), here.end(), [](LayoutController* a, LayoutController* b) {
            return a->isFitter() && !b->isFitter();
        });
        order.insert(order.end(), here.begin(), here.end());
        return true;
    });
    if (order.empty()) return;
    ++g_rebuilding;
    // Backwards through the pre-order list, so that children have their totals before a parent
    // group adds them up.
    for (auto it = order.rbegin(); it != order.rend(); ++it) (*it)->CalculateLayoutInput();
    // Forwards, so that a parent has sized a child before that child's own layout reads its
    // rectangle.
    for (LayoutController* c : order) c->SetLayout();
    --g_rebuilding;
    // Runs once every layout is applied, clearing dirty marks and recording the children for all
    // controllers visited, so nested ones do not rebuild again for the same change.
    for (LayoutController* c : order) c->MarkBuilt();
}

// ------------------------------------------------------------------ LayoutElement

void LayoutElement::OnEnable() {
    // The parent's layout is what reads this element's sizes and ignoreLayout, and it heeds
    // enabled elements only, so switching one on or off changes its result.
    if (Transform* p = transform()->parent()) MarkControllers(p->gameObject());
}

void LayoutElement::OnDisable() {
    if (Transform* p = transform()->parent()) MarkControllers(p->gameObject());
}

void LayoutElement::Deserialize(FieldReader& f) {
    f.Read("ignoreLayout", ignoreLayout);
    f.Read("minWidth", minWidth);
    f.Read("minHeight", minHeight);
    f.Read("preferredWidth", preferredWidth);
    f.Read("preferredHeight", preferredHeight);
    f.Read("flexibleWidth", flexibleWidth);
    f.Read("flexibleHeight", flexibleHeight);
}

// ------------------------------------------------------------------ LayoutController

LayoutController::~LayoutController() = default;

RectTransform* LayoutController::rectTransform() const {
    return gameObject() ? gameObject()->rectTransform() : nullptr;
}

void LayoutController::OnAttached() {
    Behaviour::OnAttached();
    if (Engine* e = Engine::TryCurrent()) e->eventSystem().RegisterLayout(this);
}

void LayoutController::OnDetached() {
    if (Engine* e = Engine::TryCurrent()) e->eventSystem().UnregisterLayout(this);
    Behaviour::OnDetached();
}

void LayoutController::OnEnable() {
    SetDirty();
    // Rebuilds at once instead of waiting for LateUpdate, from the layout root because this
    // controller can change the sizes its parents see.
    if (RectTransform* rt = rectTransform())
        LayoutRebuilder::ForceRebuildLayoutImmediate(LayoutRebuilder::LayoutRootOf(rt));
}

void LayoutController::OnDisable() {
    // Only the parent is marked: a disabled group no longer reports sizes to it. The children stay
    // where they were last placed.
    if (Transform* p = transform()->parent()) MarkControllers(p->gameObject());
}

void LayoutController::LateUpdate() {
    if (!NeedsRebuild()) return;
    if (RectTransform* rt = rectTransform())
        LayoutRebuilder::ForceRebuildLayoutImmediate(LayoutRebuilder::LayoutRootOf(rt));
}

// Besides the dirty mark, compares the current children with those recorded by MarkBuilt. This
// catches additions, removals, reordering and switching a child on or off even if nobody called
// SetDirty; swapping two children keeps the count but differs at the first swapped index.
bool LayoutController::NeedsRebuild() const {
    if (dirty_) return true;
    const Transform* t = transform();
    if (size_t(t->childCount()) != builtChildren_.size()) return true;
    for (int i = 0; i < t->childCount(); ++i) {
        const GameObject* go = t->GetChild(i)->gameObject();
        if (builtChildren_[size_t(i)].first != go ||
            builtChildren_[size_t(i)].second != go->activeSelf())
            return true;
    }
    return false;
}

void LayoutController::MarkBuilt() {
    // The mark and the record change together: clearing the mark with an old record would make
    // NeedsRebuild report a change again.
    dirty_ = false;
    builtChildren_.clear();
    const Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        const GameObject* go = t->GetChild(i)->gameObject();
        builtChildren_.emplace_back(go, go->activeSelf());
    }
}

// ------------------------------------------------------------------ LayoutGroup

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> out;
    const Transform* t = transform();
    for (int i = 0; i < t->childCount(); ++i) {
        auto* rt = RectTransform::From(t->GetChild(i));
        // Tests the child's own switch, not whether its parents are active. A child awaiting
        // destruction is left out already, so its space closes without waiting for the removal.
        if (!rt || !rt->gameObject()->activeSelf() || rt->IsDestroyRequested()) continue;
        // An ignored child takes no space and is not moved, but only while its LayoutElement is
        // enabled.
        if (LayoutElement* e = ElementOf(rt->gameObject()); e && e->ignoreLayout) continue;
        out.push_back(rt);
    }
    return out;
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // The nine anchors are numbered row by row: the remainder gives the column, the integer
    // quotient the row. Value 5 gives 1 on the horizontal axis and 0.5 on the vertical.
    const int a = int(childAlignment);
    return axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
}

// Distance from the left or top edge to where the content starts; requiredSpace excludes padding.
// In a width of 300 with padding 10 on both sides, content of 200 leaves a surplus of 80, so
// centred it starts at 10 + 40 = 50. Content that is too large makes the surplus negative and,
// when centred, spills over both sides equally.
float LayoutGroup::StartOffset(int axis, float requiredSpace) const {
    const float required =
        requiredSpace + float(axis == 0 ? padding.horizontal() : padding.vertical());
    const float available = RectSize(rectTransform(), axis);
    const float surplus = available - required;
    return float(axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetTotals(int axis, float min, float preferred, float flexible) {
    min_[axis] = min;
    // Keeps preferred from falling below min, which SetLayout relies on when it interpolates
    // between the two.
    preferred_[axis] = std::max(min, preferred);
    flexible_[axis] = flexible;
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos, float size) {
    // Positions are insets from the left or top edge, so on the vertical axis they grow downwards.
    child->SetInsetAndSizeFromParentEdge(
        axis == 0 ? RectTransform::Edge::Left : RectTransform::Edge::Top, pos, size);
}

void LayoutGroup::SetChildAlongAxis(RectTransform* child, int axis, float pos) {
    // For children whose size the group does not control: only the position changes.
    SetChildAlongAxis(child, axis, pos, RectSize(child, axis));
}

void LayoutGroup::Deserialize(FieldReader& f) {
    ReadPadding(f, padding);
    ReadTextAnchor(f, "childAlignment", childAlignment);
}

// ------------------------------------------------------------------ Horizontal / Vertical

void HorizontalOrVerticalLayoutGroup::ChildSizes(RectTransform* child, int axis, float& min,
                                                 float& preferred, float& flexible) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    if (!control) {
        // An uncontrolled child counts with its present size as both minimum and preferred, so
        // lack of space never shrinks its share.
        min = preferred = RectSize(child, axis);
        flexible = 0;
    } else {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = std::max(min, LayoutUtility::GetPreferredSize(child, axis));
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Forced expansion gives every child a weight of at least 1; a larger weight of its own is
    // kept.
    if (expand) flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalculateLayoutInput() {
    const auto children = LayoutChildren();
    for (int axis = 0; axis < 2; ++axis) {
        // True for the direction in which children follow each other: axis 1 in a vertical group,
        // axis 0 in a horizontal one.
        const bool alongMain = (axis == 1) == vertical_;
        const float pad = float(axis == 0 ? padding.horizontal() : padding.vertical());
        float totalMin = pad, totalPreferred = pad, totalFlexible = 0;
        for (RectTransform* c : children) {
            float mn, pr, fl;
            ChildSizes(c, axis, mn, pr, fl);
            if (alongMain) {
                // Along the main axis sizes add up; across it the largest child decides.
                totalMin += mn + spacing;
                totalPreferred += pr + spacing;
                totalFlexible += fl;
            } else {
                totalMin = std::max(mn + pad, totalMin);
                totalPreferred = std::max(pr + pad, totalPreferred);
                totalFlexible = std::max(fl, totalFlexible);
            }
        }
        if (alongMain && !children.empty()) {
            // The loop added a spacing after every child, one too many. Three children of 50 with
            // spacing 10 and padding 20 give 20 + 180 - 10 = 190. Without children the total is
            // just the padding.
            totalMin -= spacing;
            totalPreferred -= spacing;
        }
        SetTotals(axis, totalMin, totalPreferred, totalFlexible);
    }
}

void HorizontalOrVerticalLayoutGroup::SetLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    auto children = LayoutChildren();
    // Only placement is affected; the totals are the same in either order.
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    for (int axis = 0; axis < 2; ++axis) {
        const bool control = axis == 0 ? childControlWidth : childControlHeight;
        const bool alongMain = (axis == 1) == vertical_;
        const float size = RectSize(rt, axis);
        if (!alongMain) {
            const float inner = size - float(axis == 0 ? padding.horizontal() : padding.vertical());
            for (RectTransform* c : children) {
                float mn, pr, fl;
                ChildSizes(c, axis, mn, pr, fl);
                // Across the main axis a child fills the inner space within its limits. With size
                // 200, inner 180, minimum 20 and preferred 60 it gets 60, or 180 if it is
                // flexible. The maxima keep the upper bound from dropping below the minimum, which
                // std::clamp requires.
                const float required =
                    std::clamp(inner, mn, fl > 0 ? std::max(mn, size) : std::max(mn, pr));
                const float start = StartOffset(axis, required);
                if (control) {
                    SetChildAlongAxis(c, axis, start, required);
                } else {
                    // The child keeps its own size and is aligned inside the space reserved for
                    // it.
                    const float offsetInCell =
                        (required - RectSize(c, axis)) * AlignmentOnAxis(axis);
                    SetChildAlongAxis(c, axis, start + offsetInCell);
                }
            }
            continue;
        }
        float pos = float(axis == 0 ? padding.left : padding.top);
        float flexMultiplier = 0;
        // The preferred size includes padding, so this is the space left once every child has its
        // preferred size.
        const float surplus = size - preferredSize(axis);
        if (surplus > 0) {
            if (flexibleSize(axis) == 0) {
                const float pad = float(axis == 0 ? padding.horizontal() : padding.vertical());
                // Nobody takes up the surplus, so the whole block is aligned. StartOffset adds the
                // padding itself, hence the subtraction.
                pos = StartOffset(axis, preferredSize(axis) - pad);
            } else {
                // Surplus per unit of weight: 90 left over a total weight of 3 gives 30, so a
                // child of weight 2 grows by 60.
                flexMultiplier = surplus / flexibleSize(axis);
            }
        }
        float minMaxLerp = 0;
        // Between minimum and preferred size all children shrink by the same fraction: a size of
        // 150 between 100 and 200 gives 0.5, so a child ranging from 20 to 60 gets 40. Below the
        // minimum the fraction stays 0 and the children overflow. Equal totals are skipped to
        // avoid dividing by zero.
        if (minSize(axis) != preferredSize(axis))
            minMaxLerp = Clamp01((size - minSize(axis)) / (preferredSize(axis) - minSize(axis)));
        for (RectTransform* c : children) {
            float mn, pr, fl;
            ChildSizes(c, axis, mn, pr, fl);
            const float childSize = Lerp(mn, pr, minMaxLerp) + fl * flexMultiplier;
            if (control) {
                SetChildAlongAxis(c, axis, pos, childSize);
            } else {
                const float offsetInCell = (childSize - RectSize(c, axis)) * AlignmentOnAxis(axis);
                SetChildAlongAxis(c, axis, pos + offsetInCell);
            }
            // Advances by the reserved size, not by the actual size of an uncontrolled child, so a
            // child can be larger or smaller than its step.
            pos += childSize + spacing;
        }
    }
}

void HorizontalOrVerticalLayoutGroup::Deserialize(FieldReader& f) {
    LayoutGroup::Deserialize(f);
    f.Read("spacing", spacing);
    f.Read("childControlWidth", childControlWidth);
    f.Read("childControlHeight", childControlHeight);
    f.Read("childForceExpandWidth", childForceExpandWidth);
    f.Read("childForceExpandHeight", childForceExpandHeight);
    f.Read("reverseArrangement", reverseArrangement);
}

// ------------------------------------------------------------------ Grid

void GridLayoutGroup::CalculateLayoutInput() {
    const int n = int(LayoutChildren().size());
    // At least 1 because it is a divisor below; the upper bound keeps the rounded-up divisions
    // from overflowing.
    const int count = std::clamp(constraintCount, 1, 100000);
    int minColumns = 1, preferredColumns = 1;
    if (constraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = count;
    } else if (constraint == Constraint::FixedRowCount) {
        // Division rounded up: 7 children in 3 rows need (7 + 2) / 3 = 3 columns.
        minColumns = preferredColumns = (n + count - 1) / count;
    } else {
        // A flexible grid prefers a roughly square shape, 3 columns for 7 children, but can go
        // down to a single column.
        preferredColumns = int(std::ceil(std::sqrt(float(n))));
    }
    auto span = [](int cells, float cell, float gap) {
        // Gaps lie only between cells: 3 cells of 100 with gap 10 span 320.
        return cells <= 0 ? 0.0f : float(cells) * (cell + gap) - gap;
    };
    const float padH = float(padding.horizontal()), padV = float(padding.vertical());
    SetTotals(0, padH + span(minColumns, cellSize.x, spacing.x),
              padH + span(preferredColumns, cellSize.x, spacing.x), 0);

    int rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        rows = (n + count - 1) / count;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = count;
    } else {
        // A flexible grid's height follows from the width its rectangle has at this moment: with 3
        // cells to a row, 7 children need 3 rows.
        const float width = rectTransform() ? rectTransform()->rect().width : 0;
        const int perRow = CellsThatFit(width - padH, cellSize.x, spacing.x);
        rows = (n + perRow - 1) / perRow;
    }
    const float h = padV + span(rows, cellSize.y, spacing.y);
    // Minimum and preferred height are equal and the weight is 0, so a parent group neither
    // squeezes a grid's height nor stretches it, unless it forces expansion or a LayoutElement
    // says otherwise.
    SetTotals(1, h, h, 0);
}

void GridLayoutGroup::SetLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const auto children = LayoutChildren();
    const int n = int(children.size());
    // Besides saving work, this keeps the clamps to [1, n] below valid, as std::clamp needs an
    // upper bound no lower than the lower one.
    if (n == 0) return;
    const float width = rt->rect().width, height = rt->rect().height;
    const int count = std::clamp(constraintCount, 1, 100000);
    int cellsX = 1, cellsY = 1;
    if (constraint == Constraint::FixedColumnCount) {
        cellsX = count;
        cellsY = (n + count - 1) / count;
    } else if (constraint == Constraint::FixedRowCount) {
        cellsY = count;
        cellsX = (n + count - 1) / count;
    } else {
        cellsX = CellsThatFit(width - float(padding.horizontal()), cellSize.x, spacing.x);
        cellsY = CellsThatFit(height - float(padding.vertical()), cellSize.y, spacing.y);
    }
    // The corner's number splits in two: an odd one mirrors the columns, 2 or more mirrors the
    // rows.
    const int cornerX = int(startCorner) % 2, cornerY = int(startCorner) / 2;
    int perMain, actualX, actualY;
    if (startAxis == StartAxis::Horizontal) {
        perMain = cellsX;
        // The columns and rows used for alignment, not those that would fit: 3 children where 5
        // columns fit occupy 3 columns and 1 row, so centring applies to those 3.
        actualX = std::clamp(cellsX, 1, n);
        actualY = std::clamp(cellsY, 1, (n + perMain - 1) / perMain);
    } else {
        perMain = cellsY;
        actualY = std::clamp(cellsY, 1, n);
        actualX = std::clamp(cellsX, 1, (n + perMain - 1) / perMain);
    }
    const Vec2 required{float(actualX) * cellSize.x + float(actualX - 1) * spacing.x,
                        float(actualY) * cellSize.y + float(actualY - 1) * spacing.y};
    const Vec2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < n; ++i) {
        int x, y;
        if (startAxis == StartAxis::Horizontal) {
            // The start axis fills up first. With 3 per line, child 4 lands in column 1 of row 1;
            // the vertical case swaps the two results.
            x = i % perMain;
            y = i / perMain;
        } else {
            x = i / perMain;
            y = i % perMain;
        }
        // Mirrors within the occupied columns, so with 3 of them the first child goes to column 2.
        if (cornerX == 1) x = actualX - 1 - x;
        if (cornerY == 1) y = actualY - 1 - y;
        // Every child gets exactly the cell size, whatever its LayoutElement asks for; that
        // element matters here only for ignoreLayout.
        SetChildAlongAxis(children[size_t(i)], 0, start.x + (cellSize.x + spacing.x) * float(x),
                          cellSize.x);
        SetChildAlongAxis(children[size_t(i)], 1, start.y + (cellSize.y + spacing.y) * float(y),
                          cellSize.y);
    }
}

void GridLayoutGroup::Deserialize(FieldReader& f) {
    LayoutGroup::Deserialize(f);
    f.Read("cellSize", cellSize);
    f.Read("spacing", spacing);
    f.ReadEnum("startCorner", startCorner,
               {{"UpperLeft", int(Corner::UpperLeft)},
                {"UpperRight", int(Corner::UpperRight)},
                {"LowerLeft", int(Corner::LowerLeft)},
                {"LowerRight", int(Corner::LowerRight)}});
    f.ReadEnum(
        "startAxis", startAxis,
        {{"Horizontal", int(StartAxis::Horizontal)}, {"Vertical", int(StartAxis::Vertical)}});
    f.ReadEnum("constraint", constraint,
               {{"Flexible", int(Constraint::Flexible)},
                {"FixedColumnCount", int(Constraint::FixedColumnCount)},
                {"FixedRowCount", int(Constraint::FixedRowCount)}});
    f.Read("constraintCount", constraintCount);
}

// ------------------------------------------------------------------ ContentSizeFitter

void ContentSizeFitter::SetLayout() {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    const FitMode fits[2] = {horizontalFit, verticalFit};
    for (int axis = 0; axis < 2; ++axis) {
        // An unconstrained axis keeps its size, so it can still be set by anchors, code or a
        // parent group.
        if (fits[axis] == FitMode::Unconstrained) continue;
        // These sizes come from an enabled LayoutElement or group on this same object, and the
        // group's totals are ready because all of them are computed before any SetLayout runs.
        const float size = fits[axis] == FitMode::MinSize
                               ? LayoutUtility::GetMinSize(rt, axis)
                               : LayoutUtility::GetPreferredSize(rt, axis);
        rt->SetSizeWithCurrentAnchors(
            axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
    }
}

void ContentSizeFitter::Deserialize(FieldReader& f) {
    ReadFit(f, "horizontalFit", horizontalFit);
    ReadFit(f, "verticalFit", verticalFit);
}

// Concrete components only; a new layout type needs its own line, while the shared base classes
// have none.
ENG_REGISTER_COMPONENT(LayoutElement);
ENG_REGISTER_COMPONENT(HorizontalLayoutGroup);
ENG_REGISTER_COMPONENT(VerticalLayoutGroup);
ENG_REGISTER_COMPONENT(GridLayoutGroup);
ENG_REGISTER_COMPONENT(ContentSizeFitter);

}  // namespace eng
