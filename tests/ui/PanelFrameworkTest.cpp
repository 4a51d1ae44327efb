// The panel framework: opening, finding and closing panels, sort layers, the main-screen test and
// the popup queue that holds offers until the player is back on the main screen.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/EvtDispatcher.h"
#include "engine/core/Serialization.h"
#include "engine/render/Camera.h"
#include "engine/scene/Layers.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tests/ui/UiFixture.h"
#include "tutorial/TutorialPanel.h"
#include "ui/MainPanel.h"
#include "ui/UIGraphicRaycaster.h"

namespace {

// Stands for any ordinary panel (the food shop, the settings ...): counts its Init and Close.
struct ShopTestPanel : BasePanel {
    int inits = 0, closes = 0;
    void Init() override {
        BasePanel::Init();
        ++inits;
    }
    void Close() override { ++closes; }
};
ENG_REGISTER_COMPONENT(ShopTestPanel);

struct OtherTestPanel : BasePanel {};
ENG_REGISTER_COMPONENT(OtherTestPanel);

// A subclass does not count as its base class.
struct DerivedShopTestPanel : ShopTestPanel {};
ENG_REGISTER_COMPONENT(DerivedShopTestPanel);

// Fixes its own layer in Init, as the consent panel does.
struct FixedLayerTestPanel : BasePanel {
    void Init() override {
        BasePanel::Init();
        SetCurrentSortLayer(100);
    }
};
ENG_REGISTER_COMPONENT(FixedLayerTestPanel);

class PanelFrameworkTest : public uifixture::UiFixture {
  protected:
    // The interface root in the main scene (with its game controller), or in a scene without
    // one.
    UIRoot* MakeRoot(bool mainScene = true) {
        UIRoot* root =
            UiFixture::MakeRoot({"MainPanel", "TutorialPanel", "ShopTestPanel", "OtherTestPanel",
                                 "DerivedShopTestPanel", "FixedLayerTestPanel"},
                                mainScene ? "S1" : "S0");
        if (mainScene) AddGameController();
        return root;
    }
    std::vector<std::string> Open() {
        std::vector<std::string> names;
        for (auto& ref : UIRoot::Inst->m_currentUI) {
            BasePanel* p = ref.get();
            names.push_back(UIRoot::ClassName(typeid(*p)));
        }
        return names;
    }
};

TEST_F(PanelFrameworkTest, PanelsArePlacedUnderRootWithTheirOwnCanvas) {
    UIRoot* root = MakeRoot();
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->UICamera.get(), nullptr);
    EXPECT_NE(root->Banner, nullptr);

    auto* shop = root->Add<ShopTestPanel>();
    ASSERT_NE(shop, nullptr);
    EXPECT_EQ(shop->transform()->parent(), root->Root);
    EXPECT_EQ(shop->gameObject()->layer(), eng::Layers::UI);
    EXPECT_EQ(shop->gameObject()->rectTransform()->offsetMin(), eng::Vec2(0, 0));
    EXPECT_EQ(shop->gameObject()->rectTransform()->offsetMax(), eng::Vec2(0, 0));
    auto* canvas = shop->gameObject()->GetComponent<eng::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->renderMode(), eng::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(canvas->worldCamera(), root->UICamera->gameObject());
    EXPECT_TRUE(canvas->overrideSorting());
    EXPECT_EQ(canvas->sortingOrder(), 2);
    auto* raycaster = shop->gameObject()->GetComponent<UIGraphicRaycaster>();
    ASSERT_NE(raycaster, nullptr);
    EXPECT_EQ(raycaster->blockingMask(), eng::Layers::Bit(eng::Layers::UI));
    EXPECT_FALSE(raycaster->ignoreReversedGraphics());
    EXPECT_EQ(shop->inits, 1);
    EXPECT_TRUE(shop->gameObject()->activeSelf());
}

TEST_F(PanelFrameworkTest, AddOfAnOpenPanelOnlyShowsIt) {
    UIRoot* root = MakeRoot();
    auto* shop = root->Add<ShopTestPanel>();
    root->Add<OtherTestPanel>();
    shop->Hide();
    EXPECT_EQ(root->Add<ShopTestPanel>(), shop);
    EXPECT_TRUE(shop->gameObject()->activeSelf());
    EXPECT_EQ(shop->inits, 1);
    EXPECT_EQ(shop->GetCurrentSortLayer(), 2);
    EXPECT_EQ(root->currentUILayer, 4);
    EXPECT_EQ(Open(), (std::vector<std::string>{"ShopTestPanel", "OtherTestPanel"}));
}

TEST_F(PanelFrameworkTest, SortLayersGrowByTwoAndNeverGoDown) {
    UIRoot* root = MakeRoot();
    EXPECT_EQ(root->Add<MainPanel>()->GetCurrentSortLayer(), 2);
    EXPECT_EQ(root->Add<ShopTestPanel>()->GetCurrentSortLayer(), 4);
    root->Close<ShopTestPanel>();
    EXPECT_EQ(root->Add<OtherTestPanel>()->GetCurrentSortLayer(), 6);
    // The automatic layer is taken before Init, so a panel that fixes its own still uses one up.
    auto* fixed = root->Add<FixedLayerTestPanel>();
    EXPECT_EQ(fixed->GetCurrentSortLayer(), 100);
    EXPECT_EQ(fixed->gameObject()->GetComponent<eng::Canvas>()->sortingOrder(), 100);
    EXPECT_EQ(root->currentUILayer, 8);
    EXPECT_EQ(root->Add<ShopTestPanel>()->GetCurrentSortLayer(), 10);
}

TEST_F(PanelFrameworkTest, AutomaticLayersAreRenumberedBeforeTheyReachTheFixedOnes) {
    UIRoot* root = MakeRoot();
    auto* main = root->Add<MainPanel>();
    auto* other = root->Add<OtherTestPanel>();
    // An inner canvas drawn at its panel's layer, as the main panel's money bar is.
    auto* inner =
        eng::GameObject::Create("Bar", other->transform(), true)->AddComponent<eng::Canvas>();
    inner->SetOverrideSorting(true);
    inner->SetSortingOrder(other->GetCurrentSortLayer());
    auto layerOf = [](BasePanel* p) {
        return p->gameObject()->GetComponent<eng::Canvas>()->sortingOrder();
    };
    for (int i = 0; i < 120; ++i) {  // well past the 48 openings that reach the fixed layers
        auto* shop = root->Add<ShopTestPanel>();
        ASSERT_LE(layerOf(shop), UIRoot::kLastAutomaticLayer) << "opening " << i;
        ASSERT_LT(layerOf(main), layerOf(other)) << "opening " << i;
        ASSERT_LT(layerOf(other), layerOf(shop)) << "opening " << i;
        ASSERT_EQ(inner->sortingOrder(), layerOf(other)) << "opening " << i;
        root->Close<ShopTestPanel>();
    }
    EXPECT_EQ(main->GetCurrentSortLayer(), 2);
    EXPECT_EQ(other->GetCurrentSortLayer(), 4);
}

TEST_F(PanelFrameworkTest, ClassTestsAreExact) {
    UIRoot* root = MakeRoot();
    auto* derived = root->Add<DerivedShopTestPanel>();
    EXPECT_EQ(root->Get<ShopTestPanel>(), nullptr);
    root->Close<ShopTestPanel>();
    EXPECT_EQ(root->Get<DerivedShopTestPanel>(), derived);

    auto* shop = root->Add<ShopTestPanel>();
    EXPECT_NE(static_cast<BasePanel*>(shop), static_cast<BasePanel*>(derived));
    root->Close<ShopTestPanel>();
    EXPECT_EQ(shop->closes, 1);
    EXPECT_EQ(derived->closes, 0);
    EXPECT_EQ(Open(), std::vector<std::string>{"DerivedShopTestPanel"});
    Frame();  // the closed panel's object goes at the end of the frame
    EXPECT_EQ(root->Root->childCount(), 1);
    root->Close<OtherTestPanel>();  // none open: nothing happens
    EXPECT_EQ(Open(), std::vector<std::string>{"DerivedShopTestPanel"});
}

TEST_F(PanelFrameworkTest, AMissingLayoutIsReportedAndNothingOpens) {
    UIRoot* root = MakeRoot();
    std::remove((dir_ / "ui/OtherTestPanel.json").c_str());
    Write("ui/ShopTestPanel.json", uifixture::PanelLayout("OtherTestPanel"));
    EXPECT_EQ(root->Add<OtherTestPanel>(), nullptr);
    EXPECT_TRUE(log_.Contains("no layout UI/OtherTestPanel"));
    EXPECT_EQ(root->Add<ShopTestPanel>(), nullptr);
    EXPECT_TRUE(log_.Contains("the layout UI/ShopTestPanel has no ShopTestPanel component"));
    EXPECT_TRUE(root->m_currentUI.empty());
    EXPECT_EQ(root->currentUILayer, 0);
}

TEST_F(PanelFrameworkTest, MainScreenIsTheMainPanelAloneOrUnderTheTutorialOverlay) {
    UIRoot* root = MakeRoot();
    EXPECT_FALSE(root->ChackIsMainPanel());
    root->Add<MainPanel>();
    EXPECT_TRUE(root->ChackIsMainPanel());
    root->Add<TutorialPanel>();
    EXPECT_TRUE(root->ChackIsMainPanel());
    // A panel opened over the tutorial overlay leaves the main screen; the overlay is moved to
    // the front of it.
    auto* shop = root->Add<ShopTestPanel>();
    EXPECT_FALSE(root->ChackIsMainPanel());
    auto* tutorial = root->Get<TutorialPanel>();
    EXPECT_EQ(tutorial->transform()->GetSiblingIndex(), root->Root->childCount() - 1);
    EXPECT_LT(shop->transform()->GetSiblingIndex(), tutorial->transform()->GetSiblingIndex());
    // The tutorial overlay fixes its layer in front of every ordinary panel when it starts.
    Frame();
    EXPECT_EQ(tutorial->GetCurrentSortLayer(), 98);
    EXPECT_EQ(tutorial->gameObject()->GetComponent<eng::Canvas>()->sortingOrder(), 98);
    root->Close<ShopTestPanel>();
    EXPECT_TRUE(root->ChackIsMainPanel());
    // With two panels, the second being the overlay, whatever the first is.
    root->Close<MainPanel>();
    root->Close<TutorialPanel>();
    root->Add<OtherTestPanel>();
    root->Add<TutorialPanel>();
    EXPECT_TRUE(root->ChackIsMainPanel());
}

TEST_F(PanelFrameworkTest, TheBootSceneIsNeverTheMainScreen) {
    UIRoot* root = MakeRoot(false);
    root->Add<MainPanel>();
    EXPECT_FALSE(root->ChackIsMainPanel());
    int ran = 0;
    root->AddBackEvts([&] { ++ran; });
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(root->BackEvts.size(), 1u);
}

TEST_F(PanelFrameworkTest, PopupsWaitForTheMainScreenAndComeOneAFrameAfterAClose) {
    UIRoot* root = MakeRoot();
    root->Add<MainPanel>();
    std::vector<std::string> ran;
    root->AddBackEvts([&] { ran.push_back("now"); });
    EXPECT_EQ(ran, std::vector<std::string>{"now"});

    root->Add<ShopTestPanel>();
    // Each queued offer opens a panel, which leaves the main screen again.
    root->AddBackEvts([&] {
        ran.push_back("first");
        root->Add<OtherTestPanel>();
    });
    root->AddBackEvts([&] { ran.push_back("second"); });
    EXPECT_EQ(root->BackEvts.size(), 2u);

    int backs = 0;
    int owner = 0;
    EvtDispatcher::AddListener(
        Events::OnBackMainPanel,
        EvtListener::Keyed(&owner, &owner, [&](const EvtArgs&) { ++backs; }));
    root->Close<ShopTestPanel>();
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(log_.Contains("Back!"));
    EXPECT_EQ(ran.size(), 1u);  // not in the frame of the close
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "first"}));
    Frames(5);
    EXPECT_EQ(ran.size(), 2u);  // the second waits: the first opened a panel

    root->Close<OtherTestPanel>();
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"now", "first", "second"}));
    EXPECT_TRUE(root->BackEvts.empty());
}

TEST_F(PanelFrameworkTest, APopupWaitsWhenThePlayerLeavesInTheFrameAfterTheClose) {
    UIRoot* root = MakeRoot();
    root->Add<MainPanel>();
    root->Add<ShopTestPanel>();
    int ran = 0;
    root->AddBackEvts([&] { ++ran; });
    root->Close<ShopTestPanel>();
    root->Add<OtherTestPanel>();  // back on the main screen only for an instant
    Frames(3);
    EXPECT_EQ(ran, 0);
    EXPECT_EQ(root->BackEvts.size(), 1u);
    root->Close<OtherTestPanel>();
    Frame();
    EXPECT_EQ(ran, 1);
}

TEST_F(PanelFrameworkTest, WideScreensMatchTheHeightNarrowOnesTheWidth) {
    struct Case {
        int w, h;
        float match;
    };
    MakeRoot();
    for (Case c : {Case{720, 1280, 0}, Case{1080, 1920, 0}, Case{720, 1560, 0}, Case{900, 1280, 1},
                   Case{1536, 2048, 1}}) {
        engine().SetScreenSize(c.w, c.h);
        engine().resources().Instantiate("UIRoot");
        EXPECT_EQ(UIRoot::Inst->GetComponent<eng::CanvasScaler>()->matchWidthOrHeight(), c.match)
            << c.w << "x" << c.h;
    }
}

}  // namespace

namespace {

TEST(ShippedInterfaceRoot, BuildsWithItsCameraPanelRectangleAndBanner) {
    eng::Log::Capture log;
    eng::EngineConfig cfg;
    cfg.contentDir = MUNCHORA_CONTENT_DIR;
    eng::Engine engine(cfg);
    engine.resources().Instantiate("UIRoot");
    ASSERT_NE(UIRoot::Inst, nullptr);
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    EXPECT_NE(UIRoot::Inst->Root, UIRoot::Inst->rectTransform);
    EXPECT_NE(UIRoot::Inst->UICamera.get(), nullptr);
    EXPECT_NE(UIRoot::Inst->Banner, nullptr);
    EXPECT_NE(UIRoot::Inst->canvas.get(), nullptr);
    // It survives scene changes.
    EXPECT_EQ(UIRoot::Inst->gameObject()->scene(), &engine.persistentScene());
}

}  // namespace
