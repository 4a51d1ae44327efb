// The shipped layout of the main screen: every element the main panel looks up is at its path with
// the component it needs, the layout builds without a reported problem, and its controls stay on
// the screen for the reference, taller and wider screens.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "tests/ui/UiFixture.h"
#include "ui/MainPanel.h"
#include "ui/UIRoot.h"

namespace {

// Checks the shipped interface layouts against tables of paths and required components, so an
// element that is renamed, moved or stripped of its component fails with its path in the message.
// Element pairs a path with a Kind, and HasKind decides whether the object found there meets it.
// The layout tests take a new engine from MakeEngine, which also creates the UIRoot that their
// panels hang under. The screen size test then measures the buttons' corners instead of looking up
// names. The scene switch test stands apart: it writes its own small layout and scene files.
enum class Kind { Element, Text, Button, Image, Canvas };

// The path is relative to the panel's root object, as Transform::Find takes it. Kind::Element asks
// only that the path exists.
struct Element {
    const char* path;
    Kind kind;
};

// Every path the main panel, the game controller and the buffs look up.
const Element kElements[] = {
    {"Top/Money/Num", Kind::Text},
    {"Top/Power/Num", Kind::Text},
    {"Top/Money", Kind::Canvas},
    {"Top/Setting", Kind::Button},
    {"Top/oppo", Kind::Button},
    {"Top/RankingList", Kind::Button},
    {"Top/RankingList/Rank", Kind::Text},
    {"Top/RankingList/Score", Kind::Text},
    {"Top/RankingList/Trophy", Kind::Element},
    {"Top/RankingList/Up", Kind::Element},
    {"Top/RankingList/Down", Kind::Element},
    {"Top/Icons", Kind::Element},
    {"Buttom/Hand", Kind::Element},
    {"Buttom/NewItem", Kind::Button},
    {"Buttom/NewItem/RedPoint", Kind::Element},
    {"Buttom/SkinBtn", Kind::Button},
    {"Buttom/HighBtn", Kind::Button},
    {"Buttom/HighBtn/RedPoint/Text", Kind::Text},
    {"Buttom/HomeBtn", Kind::Button},
    {"Buttom/HomeBtn/RedPoint", Kind::Element},
    {"Buttom/Sell", Kind::Button},
    {"Buttom/Battle", Kind::Button},
    {"Buttom/Multiple", Kind::Button},
    {"Buttom/Multiple/Num", Kind::Text},
    {"Buttom/Multiple/Base/Progress", Kind::Image},
    {"Buttom/NextItem/Buy", Kind::Button},
    {"Buttom/NextItem/Buy/BuyShow", Kind::Button},
    {"Buttom/NextItem/Buy/Text", Kind::Text},
    {"Buttom/NextItem/ADButton", Kind::Button},
    {"Buttom/CurrentItem/Progress", Kind::Image},
    {"Buttom/CurrentItem/Icons", Kind::Image},
    {"Buttom/CurrentItem/Name", Kind::Text},
    {"Buttom/CurrentItem/Value", Kind::Text},
    {"Buttom/NextItem/Icons", Kind::Image},
    {"Buttom/NextItem/Name", Kind::Text},
    {"Buttom/NextItem/Value", Kind::Text},
    {"Buttom/Tiktok/AddTable", Kind::Button},
    {"Buttom/Tiktok/AddTable/Unlock/Money/Num", Kind::Text},
    {"Buttom/Tiktok/Record", Kind::Button},
    {"Buffs/ClickBuff", Kind::Button},
    {"Buffs/DoubleBuff", Kind::Button},
    {"Buffs/BothBuff", Kind::Button},
    {"BuffTimes/Click/Time", Kind::Text},
    {"BuffTimes/Double/Time", Kind::Text},
    {"BuffTimes/Both/Time", Kind::Text},
    {"Line/HightLine/Text", Kind::Text},
    {"Line/MaxHightLine/Text", Kind::Text},
    {"Line/HightTaskLine/RewardNum", Kind::Text},
};

// Buttons that ask for a rewarded video carry the badges their ad state shows.
const char* const kAdButtons[] = {"Buttom/Multiple", "Buttom/NextItem/ADButton", "Buffs/ClickBuff",
                                  "Buffs/DoubleBuff", "Buffs/BothBuff"};

// Dereferences t at once, so callers assert that Find succeeded before they ask for the kind.
bool HasKind(eng::Transform* t, Kind kind) {
    eng::GameObject* go = t->gameObject();
    switch (kind) {
        case Kind::Element:
            return true;
        case Kind::Text:
            return go->GetComponent<eng::Text>() != nullptr;
        case Kind::Button:
            return go->GetComponent<eng::Button>() != nullptr;
        case Kind::Image:
            return go->GetComponent<eng::Image>() != nullptr;
        case Kind::Canvas:
            return go->GetComponent<eng::Canvas>() != nullptr;
    }
    // Reached only by a value without a case above. An enumerator added without its case therefore
    // fails the check instead of passing unnoticed.
    return false;
}

class MainPanelLayoutTest : public ::testing::Test {
  protected:
    // The returned reference, and any object taken from that engine, lasts only until the next
    // call, which destroys the engine.
    eng::Engine& MakeEngine(int w, int h) {
        eng::EngineConfig cfg;
        cfg.contentDir = MUNCHORA_CONTENT_DIR;
        cfg.screenWidth = w;
        cfg.screenHeight = h;
        // The old engine must go first. Assignment alone would build the new one while the old
        // still lived, and the old one's teardown would then run after the new one had started.
        engine_.reset();
        engine_ = std::make_unique<eng::Engine>(cfg);
        engine_->resources().Instantiate("UIRoot");
        return *engine_;
    }
    // Declared before the engine, so it is destroyed after it and still captures what the engine
    // logs while shutting down.
    eng::Log::Capture log_;
    std::unique_ptr<eng::Engine> engine_;
};

TEST_F(MainPanelLayoutTest, EveryLookedUpElementIsThere) {
    eng::Engine& e = MakeEngine(720, 1280);
    eng::GameObject* go = e.resources().Instantiate("UI/MainPanel", UIRoot::Inst->Root);
    ASSERT_NE(go, nullptr);
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log_.errors().empty()) << log_.errors().front();
    for (const Element& el : kElements) {
        eng::Transform* t = go->transform()->Find(el.path);
        ASSERT_NE(t, nullptr) << el.path;
        EXPECT_TRUE(HasKind(t, el.kind)) << el.path;
    }
    // Each of these buttons needs both badges as direct children, whichever one its ad state
    // shows; their components are not checked here.
    for (const char* path : kAdButtons) {
        eng::Transform* t = go->transform()->Find(path);
        ASSERT_NE(t, nullptr) << path;
        EXPECT_NE(t->Find("Active"), nullptr) << path;
        EXPECT_NE(t->Find("UnActive"), nullptr) << path;
    }
    // The buy button's face lets taps through to the buy button itself.
    auto* face = go->transform()->Find("Buttom/NextItem/Buy/BuyShow")->gameObject();
    // The loop over kElements has already asserted this path, so the lookup of the face cannot
    // have come back null.
    EXPECT_FALSE(face->GetComponent<eng::Image>()->raycastTarget());
}

TEST_F(MainPanelLayoutTest, ControlsStayOnTallerAndWiderScreens) {
    // Width over height is about 0.56 for the reference, 0.46 and 0.5 for the taller screens and
    // 0.75 for the wider one.
    for (auto [w, h] : {std::pair{720, 1280}, {1080, 2340}, {1536, 2048}, {720, 1440}}) {
        eng::Engine& e = MakeEngine(w, h);
        // Opened through the root as in the game, not just instantiated, so the panel's own code
        // has run before its buttons are measured.
        MainPanel* panel = UIRoot::Inst->Add<MainPanel>();
        ASSERT_NE(panel, nullptr);
        e.Tick(1.0 / 60);
        // Every control the player can press lies inside the screen.
        for (eng::Button* b : panel->GetComponentsInChildren<eng::Button>(true)) {
            // Corner 0 holds the smallest x and y and corner 2 the largest, so these two are
            // enough to bound the button.
            eng::Vec3 c[4];
            b->gameObject()->rectTransform()->GetWorldCorners(c);
            const std::string path = b->transform()->GetPath();
            // Half a unit of slack absorbs rounding: on a 1080 wide screen a right edge at 1080.5
            // passes and one at 1081 fails.
            EXPECT_GE(c[0].x, -0.5f) << path << " on " << w << "x" << h;
            EXPECT_GE(c[0].y, -0.5f) << path << " on " << w << "x" << h;
            EXPECT_LE(c[2].x, float(w) + 0.5f) << path << " on " << w << "x" << h;
            EXPECT_LE(c[2].y, float(h) + 0.5f) << path << " on " << w << "x" << h;
        }
    }
}

TEST_F(MainPanelLayoutTest, TheBuffOfferHasItsElements) {
    eng::Engine& e = MakeEngine(720, 1280);
    eng::GameObject* go = e.resources().Instantiate("UI/BuffPanel", UIRoot::Inst->Root);
    ASSERT_NE(go, nullptr);
    EXPECT_TRUE(log_.errors().empty()) << log_.errors().front();
    // Unlike the main panel's ad buttons, the badges here must carry an Image as well as exist.
    for (const Element& el :
         {Element{"Root/Close", Kind::Button}, Element{"Root/AD", Kind::Button},
          Element{"Root/AD/Active", Kind::Image}, Element{"Root/AD/UnActive", Kind::Image},
          Element{"Root/Title", Kind::Text}, Element{"Root/Info", Kind::Text}}) {
        eng::Transform* t = go->transform()->Find(el.path);
        ASSERT_NE(t, nullptr) << el.path;
        EXPECT_TRUE(HasKind(t, el.kind)) << el.path;
    }
    // One picture for each buff: BuffPanel::Select shows the child whose position equals the
    // buff's index, 0 to 2, so a missing or extra child breaks that match.
    EXPECT_EQ(go->transform()->Find("Root/Background")->childCount(), 3);
}

class SceneSwitchTest : public uifixture::UiFixture {};

TEST_F(SceneSwitchTest, TheBoundButtonHidesItsPanelAndLoadsTheScene) {
    Write("scenes/Home.json", R"({"name": "Home", "roots": [{"name": "Room"}]})");
    // The button sends LoadScene with "Home" to its own object, where SceneSwitch sits beside it;
    // "hide" names the panel by a path from the root.
    Write("ui/OtherPanel.json", R"({"name": "OtherPanel",
      "children": [{"name": "HomeBtn", "rect": {"size": [100, 100]},
        "components": [{"type": "Image"},
                       {"type": "Button", "onClick": [{"target": ".", "message": "LoadScene",
                                                       "argument": "Home"}]},
                       {"type": "SceneSwitch", "hide": "/OtherPanel"}]}]})");
    UIRoot* root = MakeRoot({});
    eng::GameObject* panel = engine().resources().Instantiate("UI/OtherPanel", root->Root);
    panel->transform()->Find("HomeBtn")->gameObject()->GetComponent<eng::Button>()->Press();
    // The panel is hidden within the press itself, before any frame has run.
    EXPECT_FALSE(panel->activeSelf());
    // The new scene is looked for only after a frame. Finding Room shows that the scene's objects
    // were built, not just that its name changed.
    Frame();
    EXPECT_EQ(engine().activeScene().name(), "Home");
    EXPECT_NE(engine().FindRootObject("Room"), nullptr);
}

}  // namespace
