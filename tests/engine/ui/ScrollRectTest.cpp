// Scroll views: normalised positions, and what the content does past its edges and after a
// release (elastic spring-back, clamping, inertia).
#include "tests/engine/ui/UiTestUtil.h"

#include "engine/ui/ScrollRect.h"

namespace {

using eng::ScrollRect;

class ScrollRectTest : public uitest::UiTest {
  public:
    ScrollRectTest() {
        auto* canvas = MakeCanvas("Canvas");
        auto* view = MakeImage("Scroll View", canvas, 0, 0, 400, 400)->gameObject();
        scroll = view->AddComponent<ScrollRect>();
        content = MakeRect("Content", view, 0, 0, 1200, 400)->rectTransform();
        scroll->SetContent(content);
        scroll->SetVertical(false);
        Frame();
    }
    // The content's left edge in the view's space (0 = aligned with the view's left edge).
    float Left() const { return content->anchoredPosition().x - 600; }
    void Drag(float fromX, float toX, int steps = 4) {
        Down({fromX, 200});
        Frame();
        for (int i = 1; i <= steps; ++i) {
            Move({fromX + (toX - fromX) * float(i) / float(steps), 200});
            Frame();
        }
        Up({toX, 200});
        Frame();
    }
    ScrollRect* scroll;
    eng::RectTransform* content;
};

TEST_F(ScrollRectTest, NormalizedPositionSpansTheHiddenPartOfTheContent) {
    struct Case {
        float value;
        float left;
    } cases[] = {{0, 0}, {1, -800}, {0.25f, -200}, {1.5f, -1200}};
    for (const auto& c : cases) {
        scroll->SetHorizontalNormalizedPosition(c.value);
        EXPECT_NEAR(Left(), c.left, 1e-3) << c.value;
        EXPECT_NEAR(scroll->horizontalNormalizedPosition(), c.value, 1e-5) << c.value;
    }
    // Content no wider than the view: it counts as filling it.
    content->SetSizeDelta({300, 400});
    scroll->SetHorizontalNormalizedPosition(0);
    EXPECT_EQ(scroll->horizontalNormalizedPosition(), 0);
}

TEST_F(ScrollRectTest, PastTheEdgeElasticResistsAndSpringsBackClampedStops) {
    scroll->SetInertia(false);
    Down({100, 200});
    Frame();
    for (float x : {120.f, 160.f, 200.f, 300.f}) {
        Move({x, 200});
        Frame();
    }
    // Pulled 180 past the left edge (from where the drag began at 120): shown much less.
    EXPECT_GT(Left(), 0);
    EXPECT_LT(Left(), 100);
    Up({300, 200});
    Frame(60);
    EXPECT_NEAR(Left(), 0, 0.5f);

    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    Drag(100, 300);
    EXPECT_EQ(Left(), 0);
    // Within the bounds the content follows the pointer from where the drag began: at the first
    // move (225), which crossed the drag threshold.
    Drag(300, 0);
    EXPECT_NEAR(Left(), -225, 1e-3);
}

TEST_F(ScrollRectTest, ReleasedDragsCoastWithInertiaAndStop) {
    scroll->SetMovementType(ScrollRect::MovementType::Clamped);
    Drag(350, 150);
    const float atRelease = Left();
    EXPECT_GT(scroll->velocity().x * -1, 100);
    Frame(10);
    EXPECT_LT(Left(), atRelease - 20);  // still moving left
    Frame(600);
    EXPECT_EQ(scroll->velocity().x, 0);
    EXPECT_GE(Left(), -800);  // stopped, within its bounds

    // Setting a position stops the movement.
    Drag(350, 150);
    scroll->SetHorizontalNormalizedPosition(0.5f);
    EXPECT_EQ(scroll->velocity().x, 0);
    Frame();
    EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-5);
}

}  // namespace
