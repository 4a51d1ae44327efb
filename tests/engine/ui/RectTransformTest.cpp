// Rectangle layout: anchors, pivots, offsets, parents that resize, positions set through the
// Transform interface, the "rect" data block, and root canvases sized to the screen.
#include "tests/engine/ui/UiTestUtil.h"

#include "engine/core/Log.h"

namespace {

using eng::Rect;
using eng::RectTransform;
using eng::Vec2;
using eng::Vec3;

// Places rectangles under a parent of known size and compares their local rects and world corners
// with values worked out by hand. Parent() puts its lower-left corner at the world origin, so a
// child's world coordinates are also its distances from the parent's left and bottom edges. Later
// tests resize or swap the parent after the children are set up, to see which values are kept and
// which follow. The last test uses a root canvas instead, where a frame must run before a new
// screen size shows in the layout.
class RectTransformTest : public uitest::UiTest {
  protected:
    // A 400x200 parent with its pivot at its lower-left corner, placed at the world origin.
    RectTransform* Parent() {
        auto* p = eng::GameObject::Create("Parent", nullptr, true)->rectTransform();
        // With the pivot in the corner, a later resize moves the right and top edges and leaves
        // the origin where it is.
        p->SetPivot({0, 0});
        p->SetSizeDelta({400, 200});
        return p;
    }
    // A new child has its anchors and pivot at the centre, so under the 400x200 parent it starts
    // at (200, 100) until a test changes them.
    RectTransform* Child(RectTransform* parent) {
        return eng::GameObject::Create("Child", parent, true)->rectTransform();
    }
};

void ExpectRect(const Rect& r, float x, float y, float w, float h, const std::string& what) {
    EXPECT_NEAR(r.x, x, 1e-3) << what;
    EXPECT_NEAR(r.y, y, 1e-3) << what;
    EXPECT_NEAR(r.width, w, 1e-3) << what;
    EXPECT_NEAR(r.height, h, 1e-3) << what;
}

TEST_F(RectTransformTest, AnchorsPivotsAndOffsetsPlaceTheRectangle) {
    struct Case {
        const char* what;
        // The size is added to the span between the anchors: a stretched rect with size -40 is 400
        // - 40 = 360 wide, while a point anchor spans nothing and the size is the width itself.
        // The position runs from the anchor to the pivot. For the corner case that puts the pivot
        // at (400 - 10, 200 - 20) = (390, 180), and taking off 100x50 gives the lower-left corner
        // (290, 130).
        Vec2 anchorMin, anchorMax, pivot, pos, size;
        Rect worldRect;  // expected world rectangle (parent at the origin, 400x200)
    } cases[] = {
        {"centred point anchor",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {150, 75, 100, 50}},
        {"corner anchor, corner pivot",
         {1, 1},
         {1, 1},
         {1, 1},
         {-10, -20},
         {100, 50},
         {290, 130, 100, 50}},
        {"stretched, no margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 400, 200}},
        {"stretched with margins 20",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-40, -40},
         {20, 20, 360, 160}},
        {"stretched horizontally, bottom strip",
         {0, 0},
         {1, 0},
         {0.5f, 0},
         {0, 10},
         {0, 30},
         {0, 10, 400, 30}},
        {"pivot left, moved right",
         {0, 0.5f},
         {0, 0.5f},
         {0, 0.5f},
         {25, 0},
         {50, 50},
         {25, 75, 50, 50}},
    };
    RectTransform* parent = Parent();
    for (const auto& c : cases) {
        // Children of earlier cases stay under the same parent; siblings do not affect one
        // another's rectangle.
        RectTransform* r = Child(parent);
        r->SetAnchors(c.anchorMin, c.anchorMax);
        r->SetPivot(c.pivot);
        r->SetSizeDelta(c.size);
        r->SetAnchoredPosition(c.pos);
        Vec3 corners[4];
        r->GetWorldCorners(corners);
        // Corner 0 is the lower left and corner 2 the upper right, so their difference is the
        // width and height.
        ExpectRect(
            {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y},
            c.worldRect.x, c.worldRect.y, c.worldRect.width, c.worldRect.height, c.what);
        // The local rect is relative to the pivot.
        ExpectRect(r->rect(), -c.pivot.x * c.worldRect.width, -c.pivot.y * c.worldRect.height,
                   c.worldRect.width, c.worldRect.height, c.what);
    }
}

TEST_F(RectTransformTest, OffsetsAreTheCornersRelativeToTheAnchors) {
    RectTransform* r = Child(Parent());
    r->SetAnchors({0, 0}, {1, 1});
    r->SetOffsetMin({10, 20});
    r->SetOffsetMax({-30, -40});
    // The edges lie at 10 and 400 - 30 = 370 across, 20 and 200 - 40 = 160 up, which makes
    // 360x140. The centred pivot puts the local lower-left corner at minus half of that.
    ExpectRect(r->rect(), -180, -70, 360, 140, "after offsets");
    EXPECT_EQ(r->offsetMin(), (Vec2{10, 20}));
    EXPECT_EQ(r->offsetMax(), (Vec2{-30, -40}));
    EXPECT_NEAR(r->worldCenter().x, 10 + 180, 1e-3);  // left edge at 10, 360 wide
    EXPECT_NEAR(r->worldCenter().y, 20 + 70, 1e-3);
}

TEST_F(RectTransformTest, ChildrenFollowWhenTheParentResizes) {
    RectTransform* parent = Parent();
    RectTransform* stretched = Child(parent);
    stretched->SetAnchors({0, 0}, {1, 1});
    // 20 less than the parent around a centred pivot leaves a margin of 10 on each side.
    stretched->SetSizeDelta({-20, -20});
    RectTransform* topRight = Child(stretched);
    topRight->SetAnchors({1, 1}, {1, 1});
    topRight->SetPivot({1, 1});
    topRight->SetSizeDelta({30, 30});
    // Neither this rect nor its parent changes size below, so it checks that a move is passed on
    // even where no size changes.
    RectTransform* grandChild = Child(topRight);  // a fixed-size child of a fixed-size rect
    grandChild->SetSizeDelta({10, 10});

    // The stretched child becomes 580x280, with its right edge at 600 - 10 = 590 and its top at
    // 290.
    parent->SetSizeDelta({600, 300});
    ExpectRect(stretched->rect(), -290, -140, 580, 280, "stretched child");
    Vec3 c[4];
    topRight->GetWorldCorners(c);
    EXPECT_NEAR(c[2].x, 590, 1e-3);  // stays in the stretched child's top-right corner
    EXPECT_NEAR(c[2].y, 290, 1e-3);
    EXPECT_EQ(topRight->anchoredPosition(), (Vec2{0, 0}));
    grandChild->GetWorldCorners(c);
    // The 30 wide parent ends at 590, so its centre is at 575, and half of the 10 wide grandchild
    // reaches to 570.
    EXPECT_NEAR(c[0].x, 590 - 15 - 5, 1e-3);  // moves with its parent
}

TEST_F(RectTransformTest, TransformPositionsBecomeAnchoredPositions) {
    RectTransform* parent = Parent();
    RectTransform* r = Child(parent);
    r->SetSizeDelta({40, 40});
    EXPECT_EQ(r->anchoredPosition(), (Vec2{0, 0}));  // a new element sits on its anchor
    EXPECT_NEAR(r->position().x, 200, 1e-3);

    r->SetPosition({250, 120, 0});  // world position: the anchored position follows
    // The anchor is the parent's centre (200, 100), so world (250, 120) is (50, 20) from it.
    EXPECT_NEAR(r->anchoredPosition().x, 50, 1e-3);
    EXPECT_NEAR(r->anchoredPosition().y, 20, 1e-3);
    parent->SetSizeDelta({200, 200});  // ... and is kept when the parent changes
    // The anchor moves to x = 100 with the narrower parent, and the kept 50 is added to it.
    EXPECT_NEAR(r->position().x, 150, 1e-3);

    // Reparenting keeps the world position; keeping the local values keeps the anchored position.
    RectTransform* other = eng::GameObject::Create("Other", nullptr, true)->rectTransform();
    other->SetSizeDelta({100, 100});
    other->SetPosition({1000, 1000, 0});
    r->SetParent(other, true);
    EXPECT_NEAR(r->position().x, 150, 1e-3);
    // The anchor is now the centre of Other at x = 1000, and 150 - 1000 = -850.
    EXPECT_NEAR(r->anchoredPosition().x, -850, 1e-3);
    r->SetParent(parent, false);
    EXPECT_NEAR(r->anchoredPosition().x, -850, 1e-3);
    EXPECT_NEAR(r->position().x, 100 - 850, 1e-3);
}

// Changes that leave x and y where the rectangle put them keep the anchored position; the first
// change of a new element still places it.
TEST_F(RectTransformTest, ScalesRotationsAndDepthKeepTheAnchoredPosition) {
    RectTransform* parent = Parent();
    RectTransform* r = Child(parent);
    r->SetLocalScale(2);  // its first change
    EXPECT_NEAR(r->position().x, 200, 1e-3);
    EXPECT_NEAR(r->position().y, 100, 1e-3);
    r->SetAnchoredPosition({30, 10});
    r->SetLocalEulerAngles({0, 0, 45});
    r->SetLocalPosition({230, 110, 7});  // the same x and y, a new depth
    EXPECT_EQ(r->anchoredPosition(), (Vec2{30, 10}));
    EXPECT_EQ(r->anchoredPosition3D().z, 7);
    parent->SetSizeDelta({600, 200});  // the anchor moves: so does the element, depth kept
    EXPECT_NEAR(r->localPosition().x, 330, 1e-3);
    EXPECT_EQ(r->localPosition().z, 7);
}

TEST_F(RectTransformTest, ReadsTheRectBlockOfDataFiles) {
    RectTransform* parent = Parent();
    // Without the third argument the object has a plain transform, and UseRectTransform has to
    // replace it before the block can be read.
    auto* go = eng::GameObject::Create("FromFile", parent);
    EXPECT_EQ(go->rectTransform(), nullptr);
    go->UseRectTransform();
    uitest::TestBuildContext ctx;
    uitest::Deserialize(*go->rectTransform(),
                        eng::Json::parse(R"({"anchorMin": [0, 1], "anchorMax": [1, 1],
                            "pivot": [0.5, 1], "pos": [0, -10, 5], "size": [-20, 80],
                            "scale": 2})"),
                        ctx);
    RectTransform* r = go->rectTransform();
    EXPECT_TRUE(ctx.errors.empty());
    // 400 - 20 = 380 wide and 80 high, hanging down from a pivot in the top edge. The scale of 2
    // does not enter the local rect.
    ExpectRect(r->rect(), -190, -80, 380, 80, "top strip");
    // The anchor is the parent's top edge at 200, less 10. The third number of "pos" becomes z,
    // and a single scale number applies to all three axes.
    EXPECT_NEAR(r->localPosition().y, 190, 1e-3);
    EXPECT_NEAR(r->localPosition().z, 5, 1e-3);
    EXPECT_EQ(r->localScale(), (Vec3{2, 2, 2}));

    uitest::Deserialize(*r, eng::Json::parse(R"({"pivot": "middle", "size": [1]})"), ctx);
    // The context is reused and had no errors so far, so the two come from this block, one for
    // each bad field.
    EXPECT_EQ(ctx.errors.size(), 2u);  // reported, values kept
    EXPECT_EQ(r->pivot(), (Vec2{0.5f, 1}));
}

TEST_F(RectTransformTest, RootCanvasMakesWorldPositionsScreenPixels) {
    auto* canvas = MakeCanvas("UIRoot");
    auto* scaler = canvas->AddComponent<eng::CanvasScaler>();
    scaler->SetUiScaleMode(eng::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution({720, 1280});
    auto* button = MakeRect("Sell", canvas, 0, 0, 100, 100)->rectTransform();
    button->SetAnchors({1, 0}, {1, 0});
    button->SetAnchoredPosition({-60, 60});  // 10 units from the bottom-right corner

    struct Case {
        int w, h;
        // 0 takes the scale from the width and 1 from the height. At 1440x1280 that is 1440 / 720
        // = 2 or 1280 / 1280 = 1, which puts the button's centre at 1440 - 60 * 2 = 1320 or 1440 -
        // 60 = 1380.
        float match;
        float scale;
        Vec2 centre;  // the button's screen centre
    } cases[] = {
        {720, 1280, 0, 1, {660, 60}},     {1080, 1920, 0, 1.5f, {990, 90}},
        {1080, 1920, 1, 1.5f, {990, 90}}, {1440, 1280, 0, 2, {1320, 120}},  // matched by width
        {1440, 1280, 1, 1, {1380, 60}},  // matched by height: the canvas is 1440 units wide
    };
    for (const auto& c : cases) {
        engine.SetScreenSize(c.w, c.h);
        scaler->SetMatchWidthOrHeight(c.match);
        // The scale factor and the root's size are read after a frame has taken in the new screen
        // size and match value.
        Frame();
        auto* cv = canvas->GetComponent<eng::Canvas>();
        EXPECT_NEAR(cv->scaleFactor(), c.scale, 1e-4) << c.w << "x" << c.h;
        Vec3 rootCorners[4];
        canvas->rectTransform()->GetWorldCorners(rootCorners);
        EXPECT_NEAR(rootCorners[0].x, 0, 1e-3);
        // Whatever the scale, the root's world corners span the screen in pixels.
        EXPECT_NEAR(rootCorners[2].x, c.w, 1e-2);
        EXPECT_NEAR(rootCorners[2].y, c.h, 1e-2);
        Vec2 centre = eng::RectTransformUtility::ScreenCenterOf(button);
        EXPECT_NEAR(centre.x, c.centre.x, 1e-2) << c.w << "x" << c.h << " match " << c.match;
        EXPECT_NEAR(centre.y, c.centre.y, 1e-2);
    }
}

// Root canvases are synced only when something they follow changed; every such change must be
// caught.
TEST_F(RectTransformTest, RootCanvasesFollowEveryChangeOfWhatTheyRead) {
    auto* canvas = MakeCanvas("UIRoot");
    auto* scaler = canvas->AddComponent<eng::CanvasScaler>();
    scaler->SetUiScaleMode(eng::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    auto* nested = MakeRect("Popup", canvas, 0, 0, 100, 100)->AddComponent<eng::Canvas>();
    auto* root = canvas->rectTransform();
    auto* cv = canvas->GetComponent<eng::Canvas>();
    Frame();
    struct Case {
        const char* what;
        std::function<void()> change;
        float scale;
    } cases[] = {
        {"resized",
         [&] {
             root->SetSizeDelta({10, 10});
         },
         1},
        {"scaled", [&] { root->SetLocalScale(3); }, 1},
        {"moved",
         [&] {
             root->SetPosition({5, 5, 5});
         },
         1},
        {"re-pivoted",
         [&] {
             root->SetPivot({0, 0});
         },
         1},
        {"turned",
         [&] {
             root->SetLocalEulerAngles({0, 0, 30});
         },
         1},
        {"a new reference resolution",
         [&] {
             scaler->SetReferenceResolution({360, 640});
         },
         2},
        {"the scaler disabled", [&] { scaler->SetEnabled(false); }, 1},
        {"put under a moving object",
         [&] {
             auto* holder = eng::GameObject::Create("Holder");
             root->SetParent(holder->transform());
             Frame();
             holder->transform()->SetPosition({40, 0, 0});
         },
         1},
    };
    for (const auto& c : cases) {
        c.change();
        Frame();
        EXPECT_NEAR(cv->scaleFactor(), c.scale, 1e-5) << c.what;
        EXPECT_NEAR(nested->scaleFactor(), c.scale, 1e-5) << c.what;
        Vec3 corners[4];
        root->GetWorldCorners(corners);
        EXPECT_NEAR(corners[0].x, 0, 1e-3) << c.what;
        EXPECT_NEAR(corners[0].y, 0, 1e-3) << c.what;
        EXPECT_NEAR(corners[2].x, 720, 1e-2) << c.what;
        EXPECT_NEAR(corners[2].y, 1280, 1e-2) << c.what;
    }
}

// A nested canvas takes the factor of the root above it; changes of the structure elsewhere leave
// it alone, and every change of which canvas is above it, or of that canvas's scaler, is caught.
TEST_F(RectTransformTest, NestedCanvasesFollowTheRootAboveThem) {
    struct Case {
        const char* what;
        std::function<void(eng::GameObject* a, eng::GameObject* b, eng::GameObject* nested)> change;
        float nestedScale;
    } cases[] = {
        {"objects come and go elsewhere",
         [](eng::GameObject*, eng::GameObject*, eng::GameObject*) {
             eng::GameObject::Create("Prop")->AddComponent<eng::CanvasGroup>();
         },
         2},
        {"moved below the other root",
         [](eng::GameObject*, eng::GameObject* b, eng::GameObject* n) {
             // At the same depth as before.
             auto* holder = eng::GameObject::Create("HolderB", b->transform(), true);
             n->transform()->SetParent(holder->transform());
         },
         1},
        {"the root above disabled",  // the nested canvas becomes a root without a scaler
         [](eng::GameObject* a, eng::GameObject*, eng::GameObject*) {
             a->GetComponent<eng::Canvas>()->SetEnabled(false);
         },
         1},
        {"the hidden root's scaler disabled",
         [](eng::GameObject* a, eng::GameObject*, eng::GameObject*) {
             a->SetActive(false);
             a->GetComponent<eng::CanvasScaler>()->SetEnabled(false);
         },
         1},
    };
    for (const auto& c : cases) {
        auto* a = MakeCanvas(std::string("A ") + c.what);
        auto* scaler = a->AddComponent<eng::CanvasScaler>();
        scaler->SetUiScaleMode(eng::CanvasScaler::ScaleMode::ScaleWithScreenSize);
        scaler->SetReferenceResolution({360, 640});
        auto* b = MakeCanvas(std::string("B ") + c.what);
        auto* nested = MakeRect("Nested", MakeRect("Holder", a, 0, 0, 100, 100), 0, 0, 50, 50);
        auto* nc = nested->AddComponent<eng::Canvas>();
        Frame(2);
        ASSERT_NEAR(nc->scaleFactor(), 2, 1e-5) << c.what;
        c.change(a, b, nested);
        Frame(2);
        EXPECT_NEAR(nc->scaleFactor(), c.nestedScale, 1e-5) << c.what;
        eng::GameObject::Destroy(a);
        eng::GameObject::Destroy(b);
        engine.FlushDestroyed();
    }
}

}  // namespace
