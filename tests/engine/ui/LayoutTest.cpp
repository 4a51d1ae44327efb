// Layout groups place their children; layouts rebuild when children change, and at once on
// request (a recycling carousel).
#include "tests/engine/ui/UiTestUtil.h"

#include "engine/ui/Layout.h"

namespace {

using eng::Rect;
using eng::RectTransform;
using eng::TextAnchor;

class LayoutTest : public uitest::UiTest {
  public:
    // A 400x300 container under a root canvas, with `n` children of the given sizes.
    RectTransform* Container(std::vector<eng::Vec2> sizes) {
        // Every call builds a canvas of its own, so a test that loops over cases has to destroy
        // the box's root before it asks for the next container.
        auto* canvas = MakeCanvas("Canvas");
        auto* box = MakeRect("Box", canvas, 0, 0, 400, 300);
        for (size_t i = 0; i < sizes.size(); ++i) {
            // Children are called C0, C1 and so on in sibling order, which is also the order the
            // layouts place them in.
            std::string name = "C";
            name += std::to_string(i);
            MakeRect(name, box, 0, 0, sizes[i].x, sizes[i].y);
        }
        return box->rectTransform();
    }
    // Each child's rectangle measured from the container's top-left corner, y down: "x,y wxh".
    static std::vector<std::string> Placement(RectTransform* box) {
        std::vector<std::string> out;
        const Rect pr = box->rect();
        for (int i = 0; i < box->childCount(); ++i) {
            auto* c = static_cast<RectTransform*>(box->GetChild(i));
            // Inactive children take no part in the layout and would only add stale rectangles to
            // the result.
            if (!c->gameObject()->activeSelf()) continue;
            const Rect r = c->rect();
            // A local position is that of the pivot, so adding r.x gives the left edge. With the
            // box's edge at -200 and the child's at -190, left is 10.
            const float left = c->localPosition().x + r.x - pr.x;
            // Local y points up, so the distance from the top is the box's upper edge minus the
            // child's upper edge.
            const float top = pr.yMax() - (c->localPosition().y + r.yMax());
            char buf[64];
            // %g drops trailing zeros, so whole numbers print as "10" and halves as "117.5", which
            // is how the expected strings are written.
            std::snprintf(buf, sizeof buf, "%g,%g %gx%g", left, top, r.width, r.height);
            out.push_back(buf);
        }
        return out;
    }
};

TEST_F(LayoutTest, HorizontalAndVerticalGroupsPlaceTheirChildren) {
    struct Case {
        const char* what;
        bool vertical;
        TextAnchor alignment;
        bool control, expand;
        std::vector<std::string> expected;
    } cases[] = {
        {"row, upper left",
         false,
         TextAnchor::UpperLeft,
         false,
         false,
         {"10,20 100x50", "115,20 60x80"}},
        {"row, centred",
         false,
         TextAnchor::MiddleCenter,
         false,
         false,
         {"117.5,120 100x50", "222.5,105 60x80"}},
        {"row, lower right",
         false,
         TextAnchor::LowerRight,
         false,
         false,
         {"225,220 100x50", "330,190 60x80"}},
        {"row, expanded slots",
         false,
         TextAnchor::UpperLeft,
         false,
         true,
         {"10,20 100x50", "222.5,20 60x80"}},
        {"row, controlled and expanded sizes",
         false,
         TextAnchor::UpperLeft,
         true,
         true,
         {"10,20 187.5x250", "202.5,20 187.5x250"}},
        {"column, upper centre",
         true,
         TextAnchor::UpperCenter,
         false,
         false,
         {"150,20 100x50", "170,75 60x80"}},
    };
    for (const auto& c : cases) {
        RectTransform* box = Container({{100, 50}, {60, 80}});
        // The settings below belong to the common base class, so one pointer serves both rows and
        // columns.
        eng::HorizontalOrVerticalLayoutGroup* g;
        if (c.vertical) {
            g = box->gameObject()->AddComponent<eng::VerticalLayoutGroup>();
        } else {
            g = box->gameObject()->AddComponent<eng::HorizontalLayoutGroup>();
        }
        // Left, right, top and bottom, leaving 380x250 inside the box. The row is 100 + 5 + 60 =
        // 165 wide, so when centred it starts at 10 + (380 - 165) / 2 = 117.5.
        g->padding = {10, 10, 20, 30};
        g->spacing = 5;
        g->childAlignment = c.alignment;
        // With both control and expansion on, the children lose their own sizes and share the
        // space: (380 - 5) / 2 = 187.5 wide and the full 250 high.
        g->childControlWidth = g->childControlHeight = c.control;
        // Expansion alone widens the slots, not the children: the spare 215 is split in two, so
        // the second child starts at 10 + 100 + 107.5 + 5 = 222.5.
        g->childForceExpandWidth = g->childForceExpandHeight = c.expand;
        eng::LayoutRebuilder::ForceRebuildLayoutImmediate(box);
        EXPECT_EQ(Placement(box), c.expected) << c.what;
        eng::GameObject::Destroy(box->root()->gameObject());
        // Destroyed objects are removed now, without a frame, so that the next case starts with no
        // leftover canvas.
        engine.FlushDestroyed();
    }
}

TEST_F(LayoutTest, GridFillsRowsOrColumnsFromItsStartCorner) {
    struct Case {
        const char* what;
        eng::GridLayoutGroup::Corner corner;
        eng::GridLayoutGroup::StartAxis axis;
        std::vector<std::string> expected;
    } cases[] = {
        {"rows from the upper left",
         eng::GridLayoutGroup::Corner::UpperLeft,
         eng::GridLayoutGroup::StartAxis::Horizontal,
         {"0,0 100x50", "110,0 100x50", "0,60 100x50", "110,60 100x50", "0,120 100x50"}},
        {"columns from the upper left",
         eng::GridLayoutGroup::Corner::UpperLeft,
         eng::GridLayoutGroup::StartAxis::Vertical,
         {"0,0 100x50", "0,60 100x50", "0,120 100x50", "110,0 100x50", "110,60 100x50"}},
        {"rows from the lower right",
         eng::GridLayoutGroup::Corner::LowerRight,
         eng::GridLayoutGroup::StartAxis::Horizontal,
         {"110,120 100x50", "0,120 100x50", "110,60 100x50", "0,60 100x50", "110,0 100x50"}},
    };
    for (const auto& c : cases) {
        // The children start at 30x30 to show that the grid replaces their sizes with its cell
        // size.
        RectTransform* box = Container(std::vector<eng::Vec2>(5, {30, 30}));
        auto* g = box->gameObject()->AddComponent<eng::GridLayoutGroup>();
        g->cellSize = {100, 50};
        g->spacing = {10, 10};
        g->startCorner = c.corner;
        g->startAxis = c.axis;
        g->constraint = c.axis == eng::GridLayoutGroup::StartAxis::Horizontal
                            ? eng::GridLayoutGroup::Constraint::FixedColumnCount
                            : eng::GridLayoutGroup::Constraint::FixedRowCount;
        // Two columns or three rows for five children. Cells repeat every 110 across and 60 down,
        // so filling by columns puts three in the first and two in the second. From the lower
        // right corner the odd fifth child ends up alone in the top row, at the right.
        g->constraintCount = c.axis == eng::GridLayoutGroup::StartAxis::Horizontal ? 2 : 3;
        eng::LayoutRebuilder::ForceRebuildLayoutImmediate(box);
        EXPECT_EQ(Placement(box), c.expected) << c.what;
        eng::GameObject::Destroy(box->root()->gameObject());
        engine.FlushDestroyed();
    }
}

TEST_F(LayoutTest, LayoutsFollowChangesOfTheirChildren) {
    RectTransform* box = Container({{100, 50}, {60, 80}, {40, 40}});
    auto* g = box->gameObject()->AddComponent<eng::HorizontalLayoutGroup>();
    g->childForceExpandWidth = g->childForceExpandHeight = false;
    auto* fitter = box->gameObject()->AddComponent<eng::ContentSizeFitter>();
    fitter->horizontalFit = eng::ContentSizeFitter::FitMode::PreferredSize;
    // No frame or forced rebuild has run since the group was added, so the placement has to be up
    // to date as soon as the rectangles are read.
    EXPECT_EQ(Placement(box),
              (std::vector<std::string>{"0,0 100x50", "100,0 60x80", "160,0 40x40"}));

    // Deactivating a child, resizing one, adding one: rebuilt at the next rebuild point.
    box->GetChild(0)->gameObject()->SetActive(false);
    static_cast<RectTransform*>(box->GetChild(2))->SetSizeDelta({70, 40});
    MakeRect("C3", box->gameObject(), 0, 0, 10, 10);
    Frame();
    EXPECT_EQ(Placement(box), (std::vector<std::string>{"0,0 60x80", "60,0 70x40", "130,0 10x10"}));
    // Only the three active children count: 60 + 70 + 10 = 140.
    EXPECT_FLOAT_EQ(box->rect().width, 140);  // the fitter follows the content

    // A carousel moves the strip and recycles its first child to the end, then rebuilds at once.
    box->SetAnchoredPosition({box->anchoredPosition().x - 60, box->anchoredPosition().y});
    // Index 1, because the inactive C0 still holds index 0. The visible order becomes C2, C3, C1,
    // and the forced rebuild must place them so without waiting for a frame.
    box->GetChild(1)->SetAsLastSibling();
    eng::LayoutRebuilder::ForceRebuildLayoutImmediate(box);
    EXPECT_EQ(Placement(box), (std::vector<std::string>{"0,0 70x40", "70,0 10x10", "80,0 60x80"}));
}

}  // namespace
