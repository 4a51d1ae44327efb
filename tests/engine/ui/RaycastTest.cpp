// The graphic raycaster: the order of hits across canvases and within one, and what is not hit.
#include "tests/engine/ui/UiTestUtil.h"

#include "engine/ui/Mask.h"
#include "engine/ui/PointerEvents.h"

namespace {

using eng::GameObject;
using eng::Vec2;

// Each test builds canvases through the UiTest helpers and queries the event system directly. No
// test here runs a frame, so scene changes have to show up in the raycasts and draw lists without
// a tick in between. The first three tests check what a screen point hits, front to back; the last
// checks the draw lists, which run the opposite way. Canvases have no scaler and the screen is
// 720x1280, so rectangle coordinates double as screen points.
class RaycastTest : public uitest::UiTest {
  protected:
    // Keeps the order RaycastAll returns, frontmost first, so comparing against a full list of
    // names catches a wrong order as well as a missing or extra hit.
    std::vector<std::string> Hits(Vec2 p) {
        std::vector<std::string> names;
        for (auto& r : es().RaycastAll(p)) names.push_back(r.gameObject->name());
        return names;
    }
};

TEST_F(RaycastTest, CanvasesBySortingOrderThenTopmostDrawnFirst) {
    // Created first, but drawn above the other canvas by its sorting order.
    auto* high = MakeCanvas("High", 4);
    MakeImage("H", high, 0, 0, 300, 300);
    auto* low = MakeCanvas("Low", 2);
    auto* a = MakeImage("A", low, 0, 0, 300, 300)->gameObject();
    MakeImage("A1", a, 0, 0, 300, 300);   // a child draws over its parent ...
    MakeImage("B", low, 0, 0, 300, 300);  // ... and a later sibling over both
    // A nested canvas without override sorting draws in hierarchy order within Low.
    auto* nested = MakeRect("Nested", low, 0, 0, 300, 300);
    // Nested gets no raycaster of its own, yet its image is expected among Low's hits, ahead of
    // its earlier sibling B.
    nested->AddComponent<eng::Canvas>();
    nested->AddComponent<eng::Image>();
    // One that overrides sorting is a canvas of its own, here between High and Low.
    auto* popup = MakeRect("Popup", low, 0, 0, 300, 300);
    auto* pc = popup->AddComponent<eng::Canvas>();
    pc->SetOverrideSorting(true);
    // 3 lies between High's 4 and Low's 2, so P must come after H and before everything in Low,
    // although Popup is a child of Low.
    pc->SetSortingOrder(3);
    popup->AddComponent<eng::GraphicRaycaster>();
    MakeImage("P", popup, 0, 0, 300, 300);

    EXPECT_EQ(Hits({150, 150}), (std::vector<std::string>{"H", "P", "Nested", "B", "A1", "A"}));

    // Bringing A to the front of Low; equal sorting orders fall back to hierarchy order.
    a->transform()->SetAsLastSibling();
    // High now ties with Low at 2. High was created first, so it counts as further back and H
    // drops to the end, while P with its order of 3 moves to the front.
    high->GetComponent<eng::Canvas>()->SetSortingOrder(2);
    EXPECT_EQ(Hits({150, 150}), (std::vector<std::string>{"P", "A1", "A", "Nested", "B", "H"}));

    auto top = es().RaycastAll({150, 150}).front();
    // The front hit is P, so the order and the canvas reported must be those of the overriding
    // Popup, not those of Low above it.
    EXPECT_EQ(top.sortingOrder, 3);
    EXPECT_EQ(top.canvas.get(), pc);
    EXPECT_EQ(top.worldPosition.x, 150);
    // All the rectangles end at x = 300, so 310 misses them and the result is null.
    EXPECT_EQ(es().RaycastTop({310, 150}), nullptr);
}

TEST_F(RaycastTest, OnlyActiveTargetsInsideTheirRectAndMasksAreHit) {
    struct Case {
        const char* what;
        std::function<void(GameObject* canvas, eng::Image* img)> setup;
        bool hit;
        // The default point is the centre of the target, which spans 100 to 300 on both axes; the
        // mask cases move the image and so give their own point.
        Vec2 point{150, 150};
    } cases[] = {
        {"a plain image", [](GameObject*, eng::Image*) {}, true},
        {"not a raycast target", [](GameObject*, eng::Image* i) { i->SetRaycastTarget(false); },
         false},
        {"image disabled", [](GameObject*, eng::Image* i) { i->SetEnabled(false); }, false},
        {"object inactive", [](GameObject*, eng::Image* i) { i->gameObject()->SetActive(false); },
         false},
        {"a canvas group that does not block raycasts",
         [](GameObject* c, eng::Image*) {
             c->AddComponent<eng::CanvasGroup>()->SetBlocksRaycasts(false);
         },
         false},
        {"... unless a group below ignores its parents",
         [](GameObject* c, eng::Image* i) {
             c->AddComponent<eng::CanvasGroup>()->SetBlocksRaycasts(false);
             // The canvas's group still refuses raycasts; the group on the image cuts off that
             // setting, and its own blocking is left at the default.
             i->gameObject()->AddComponent<eng::CanvasGroup>()->SetIgnoreParentGroups(true);
         },
         true},
        {"a transparent group still takes hits",
         [](GameObject* c, eng::Image*) { c->AddComponent<eng::CanvasGroup>()->SetAlpha(0); },
         true},
        {"inside the image, outside a mask above it",
         [](GameObject*, eng::Image* i) {
             i->transform()->parent()->gameObject()->AddComponent<eng::RectMask2D>();
             // The anchor is the holder's lower-left corner and the pivot is central, so the
             // 200-wide image now spans x from -100 to 100. The holder's mask starts at x = 0: the
             // point at x = -50 is inside the image but cut off, while x = 50 in the next case is
             // inside both.
             i->rectTransform()->SetAnchoredPosition({0, 200});  // straddles the mask's left edge
         },
         false,
         {-50, 200}},
        {"inside the image and the mask",
         [](GameObject*, eng::Image* i) {
             i->transform()->parent()->gameObject()->AddComponent<eng::RectMask2D>();
             i->rectTransform()->SetAnchoredPosition({0, 200});
         },
         true,
         {50, 200}},
        {"scaled to nothing", [](GameObject*, eng::Image* i) { i->transform()->SetLocalScale(0); },
         false},
        {"turned away from the screen",
         [](GameObject*, eng::Image* i) {
             // The pivot is central, so half a turn about y leaves the image covering the same 100
             // to 300 area. The miss comes from the facing, not from the geometry, as the next
             // case confirms.
             i->transform()->SetLocalEulerAngles({0, 180, 0});
         },
         false},
        {"turned away, reversed graphics allowed",
         [](GameObject* c, eng::Image* i) {
             i->transform()->SetLocalEulerAngles({0, 180, 0});
             c->GetComponent<eng::GraphicRaycaster>()->SetIgnoreReversedGraphics(false);
         },
         true},
        {"a canvas without a raycaster",
         [](GameObject* c, eng::Image*) {
             // The component stays on the canvas but is disabled, which must count the same as
             // having none.
             c->GetComponent<eng::GraphicRaycaster>()->SetEnabled(false);
         },
         false},
        {"a world-space canvas",
         [](GameObject* c, eng::Image*) {
             // The raycaster from MakeCanvas is still there and enabled; the render mode alone
             // must rule out the hit.
             c->GetComponent<eng::Canvas>()->SetRenderMode(eng::RenderMode::WorldSpace);
         },
         false},
    };
    for (const auto& c : cases) {
        auto* canvas = MakeCanvas(std::string("Canvas ") + c.what);
        auto* holder = MakeRect("Holder", canvas, 0, 0, 720, 1280);
        eng::Image* img = MakeImage("Target", holder, 100, 100, 200, 200);
        c.setup(canvas, img);
        EXPECT_EQ(es().RaycastTop(c.point) != nullptr, c.hit) << c.what;
        // x = 350 is outside the image but inside the holder and the canvas, which have no graphic
        // and must not take the hit themselves.
        EXPECT_EQ(es().RaycastTop({350, 150}), nullptr) << c.what;
        GameObject::Destroy(canvas);
        // Destroy is deferred, so the flush removes this case's objects before the next case
        // builds its own at the same place.
        engine.FlushDestroyed();
    }
}

// The raycaster keeps what it can between raycasts; a change made after one must show in the next.
TEST_F(RaycastTest, ChangesAfterARaycastShowInTheNext) {
    struct Case {
        const char* what;
        std::function<void(eng::Image*img)> before, after;
        bool hitBefore, hitAfter;
    } cases[] = {
        {"made a raycast target", [](eng::Image* i) { i->SetRaycastTarget(false); },
         [](eng::Image* i) { i->SetRaycastTarget(true); }, false, true},
        {"enabled", [](eng::Image* i) { i->SetEnabled(false); },
         [](eng::Image* i) { i->SetEnabled(true); }, false, true},
        {"activated", [](eng::Image* i) { i->gameObject()->SetActive(false); },
         [](eng::Image* i) { i->gameObject()->SetActive(true); }, false, true},
        {"destroyed (before the end of the frame)", [](eng::Image*) {},
         [](eng::Image* i) { GameObject::Destroy(i->gameObject()); }, true, false},
        {"a group above stops blocking", [](eng::Image*) {},
         [](eng::Image* i) {
             i->gameObject()->AddComponent<eng::CanvasGroup>()->SetBlocksRaycasts(false);
         },
         true, false},
        {"a new image over it", [](eng::Image* i) { i->SetRaycastTarget(false); },
         [this](eng::Image* i) {
             // The original target stays switched off, so the hit afterwards can come only from
             // the added image. The lambda captures this because MakeImage is a member of the
             // fixture.
             MakeImage("Added", i->transform()->parent()->gameObject(), 100, 100, 200, 200);
         },
         false, true},
    };
    for (const auto& c : cases) {
        auto* canvas = MakeCanvas(std::string("Canvas ") + c.what);
        eng::Image* img = MakeImage("Target", canvas, 100, 100, 200, 200);
        c.before(img);
        // This raycast matters beyond its result: it gives the raycaster the chance to store the
        // old state that the change below must invalidate.
        EXPECT_EQ(es().RaycastTop({150, 150}) != nullptr, c.hitBefore) << c.what;
        c.after(img);
        EXPECT_EQ(es().RaycastTop({150, 150}) != nullptr, c.hitAfter) << c.what;
        // RaycastTop shows only whether something was hit; the count also catches a stale or
        // duplicate entry behind the front one.
        EXPECT_EQ(es().RaycastAll({150, 150}).size(), c.hitAfter ? 1u : 0u) << c.what;
        GameObject::Destroy(canvas);
        engine.FlushDestroyed();
    }
}

TEST_F(RaycastTest, DrawListsRunBackToFrontWithTheirClipRectangles) {
    auto* top = MakeCanvas("Top", 5);
    MakeImage("T", top, 0, 0, 10, 10);
    auto* base = MakeCanvas("Base", 0);
    auto* view = MakeImage("View", base, 100, 100, 200, 100)->gameObject();
    view->AddComponent<eng::Mask>();
    // Item starts 150 into View, so it spans x from 250 to 450 on the canvas, while View ends at
    // 300.
    MakeImage("Item", view, 150, 0, 200, 100);  // sticks out of the view on the right
    // Label ties with Base at 0 but was created later, so its list comes after Base's and before
    // that of Top, which was created first with order 5. It holds no graphic and still gets a
    // list.
    auto* world = MakeCanvas("Label", 0);
    world->GetComponent<eng::Canvas>()->SetRenderMode(eng::RenderMode::WorldSpace);

    std::vector<eng::EventSystem::CanvasDrawList> lists;
    es().CollectDrawLists(lists);
    // An assertion that ends the test, because the lines below index the lists and would read out
    // of bounds if one were absent.
    ASSERT_EQ(lists.size(), 3u);
    EXPECT_EQ(lists[0].canvas->name(), "Base");
    EXPECT_EQ(lists[1].canvas->name(), "Label");
    EXPECT_TRUE(lists[1].worldSpace);
    EXPECT_EQ(lists[2].canvas->name(), "Top");
    ASSERT_EQ(lists[0].items.size(), 2u);
    EXPECT_EQ(lists[0].items[0].graphic->name(), "View");
    EXPECT_FALSE(lists[0].items[0].clipped);  // a mask does not clip its own graphic
    EXPECT_EQ(lists[0].items[1].graphic->name(), "Item");
    EXPECT_TRUE(lists[0].items[1].clipped);
    // The clip rectangle is View's own area in canvas coordinates, not its overlap with Item,
    // which would start at x = 250.
    EXPECT_EQ(lists[0].items[1].clipRect, (eng::Rect{100, 100, 200, 100}));
}

}  // namespace
