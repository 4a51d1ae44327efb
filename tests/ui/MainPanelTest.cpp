// The main panel: money, the item blocks, the tutorial start states, the timed offers and their
// pop-ups, the free next item's sleep, and the coin and key flights.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "core/EvtDispatcher.h"
#include "core/ToolManager.h"
#include "data/Const.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/scene/Pool.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/BuffMgr.h"
#include "gameplay/ClickBuff.h"
#include "gameplay/DoubleBuff.h"
#include "gameplay/PlayerMember.h"
#include "gameplay/RankingListControl.h"
#include "gameplay/VFX.h"
#include "services/MaxADHandler.h"
#include "tests/ui/MainPanelFixture.h"
#include "tests/ui/UiFixture.h"
#include "ui/BuffPanel.h"

namespace {

// Counts the raises of one event while it lives.
struct EventCount {
    explicit EventCount(Events e) : evt(e) {
        EvtDispatcher::AddListener(
            evt, EvtListener::Keyed(this, this, [this](const EvtArgs&) { ++count; }));
    }
    Events evt;
    int count = 0;
};

class MainPanelTest : public MainPanelFixture {
  protected:
    // The buff offered by the open buff panel (0 to 2), or -1 when none is open.
    int OfferedBuff() {
        BuffPanel* buff = root()->Get<BuffPanel>();
        return buff ? buff->Index : -1;
    }
    int Spawned(const char* name) { return VFX::pool ? VFX::pool->spawnedCount(name) : -1; }
};

TEST_F(MainPanelTest, MoneyNeverGoesBelowZeroAndScoreCountsOnlyGains) {
    struct Case {
        float money, change, money_after;
        double score_after;
    };
    constexpr float kMax = std::numeric_limits<float>::max();
    const float inf = std::numeric_limits<float>::infinity();
    // Amounts saturate at the largest finite float; a change that is not a number is ignored.
    for (Case c :
         {Case{50, -80, 0, 10}, Case{50, -20, 30, 10}, Case{50, 30, 80, 40}, Case{0, 0, 0, 10},
          Case{kMax * 0.75f, kMax * 0.5f, kMax, 10 + double(kMax * 0.5f)},
          Case{50, inf, kMax, 10 + double(kMax)}, Case{kMax, -inf, 0, 10},
          Case{50, std::nanf(""), 50, 10}}) {
        data->Money = c.money;
        data->Score = 10;
        MainPanel::SetMoney(c.change);  // no panel open: the models call it like this
        EXPECT_EQ(data->Money, c.money_after) << c.money << " " << c.change;
        EXPECT_EQ(data->Score, c.score_after) << c.money << " " << c.change;
    }
}

TEST_F(MainPanelTest, MoneyTextAtOnceAndTheBuyButtonTheNextFrame) {
    data->Money = 0;
    Open();
    EXPECT_EQ(TextAt("Top/Money/Num"), "0");
    EXPECT_FALSE(Interactable("Buttom/NextItem/Buy"));
    EventCount changes(Events::OnMoneyChange);
    MainPanel::SetMoney(1234);
    EXPECT_EQ(TextAt("Top/Money/Num"), "1.23K");
    EXPECT_EQ(changes.count, 1);
    EXPECT_FALSE(Interactable("Buttom/NextItem/Buy"));
    Frame();
    EXPECT_TRUE(Interactable("Buttom/NextItem/Buy"));  // item 1 costs 100
    EXPECT_TRUE(Interactable("Buttom/NextItem/Buy/BuyShow"));
}

TEST_F(MainPanelTest, ItemBlocks) {
    // The current item older than the highest unlocked one: the next block still shows the
    // first locked item.
    DataContral::CurrentWorld().ItemIndex = 7;
    DataContral::CurrentWorld().CurrentItemIndex = 3;
    data->Money = 799;
    Open();
    EXPECT_EQ(TextAt("Buttom/CurrentItem/Value"), "4");
    EXPECT_EQ(TextAt("Buttom/NextItem/Value"), "9");
    EXPECT_EQ(TextAt("Buttom/NextItem/Buy/Text"), "800");
    EXPECT_FALSE(Interactable("Buttom/NextItem/Buy"));
    EXPECT_TRUE(Shown("Buttom/NextItem"));

    // Every item unlocked: the next block goes and the buy button is left as it was.
    DataContral::CurrentWorld().ItemIndex = 50;
    DataContral::CurrentWorld().CurrentItemIndex = 50;
    data->Money = 1e9f;
    panel->RefreshItems();
    EXPECT_FALSE(Shown("Buttom/NextItem"));
    EXPECT_EQ(TextAt("Buttom/CurrentItem/Value"), "51");
    EXPECT_FALSE(Interactable("Buttom/NextItem/Buy"));
}

TEST_F(MainPanelTest, TutorialFlagsDecideWhatStartsHidden) {
    struct Case {
        bool newPlayer, battle;
        std::vector<std::string> hidden, shown;
        bool offers;
    };
    const std::vector<std::string> firstStart = {"Top/RankingList", "Buttom/HighBtn",
                                                 "Buttom/NewItem", "Buttom/Sell", "Top/Setting"};
    const std::vector<std::string> beforeBattle = {"Buttom/Battle", "Buttom/NextItem/ADButton",
                                                   "Buttom/SkinBtn", "Buttom/Tiktok/Record"};
    std::vector<std::string> both = firstStart;
    both.insert(both.end(), beforeBattle.begin(), beforeBattle.end());
    std::vector<std::string> all = both;
    all.push_back("Buttom/Tiktok/Record");
    const Case cases[] = {
        {true, true, both, {}, false},
        {true,
         false,
         firstStart,
         {"Buttom/Battle", "Buttom/SkinBtn", "Buttom/Tiktok/Record"},
         true},
        {false, true, beforeBattle, firstStart, false},
        {false, false, {}, all, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("new player ") + (c.newPlayer ? "yes" : "no") + ", battle " +
                     (c.battle ? "yes" : "no"));
        if (panel) {
            root()->Close<MainPanel>();
            Frame();
        }
        data->ShowNewPlayerTutorial = c.newPlayer;
        data->ShowBattleTutorial = c.battle;
        Open();
        for (const std::string& p : c.hidden) EXPECT_FALSE(Shown(p)) << p;
        for (const std::string& p : c.shown) EXPECT_TRUE(Shown(p)) << p;
        EXPECT_FALSE(Shown("Buttom/Tiktok/AddTable"));
        EXPECT_EQ(bool(panel->iShowBuff), c.offers);
        // The timer badges, the offers and the multiplied sale start hidden in every case.
        for (const char* p : {"BuffTimes/Click", "Buffs/ClickBuff", "Buttom/Multiple",
                              "Top/RankingList/Up", "Top/RankingList/Down"})
            EXPECT_FALSE(Shown(p)) << p;
    }
}

TEST_F(MainPanelTest, OffersAppearAt20And55And90SecondsWithTheirPopUpsQueued) {
    Open();
    Run(19.9);
    EXPECT_FALSE(Shown("Buffs/ClickBuff"));
    Run(0.2);
    EXPECT_TRUE(Shown("Buffs/ClickBuff"));
    EXPECT_FALSE(Shown("Buffs/DoubleBuff"));
    // The first pop-up comes 15 s after its button, on the main screen at once.
    Run(14.8);
    EXPECT_EQ(OfferedBuff(), -1);
    Run(0.2);
    EXPECT_EQ(OfferedBuff(), 0);
    Run(20);  // 55 s
    EXPECT_TRUE(Shown("Buffs/DoubleBuff"));
    // The second pop-up finds the buff panel still open: it waits in the queue.
    Run(15);
    EXPECT_EQ(root()->BackEvts.size(), 1u);
    Run(20);  // 90 s
    EXPECT_TRUE(Shown("Buffs/BothBuff"));
    Run(15);
    EXPECT_EQ(root()->BackEvts.size(), 2u);
    EXPECT_EQ(OfferedBuff(), 0);
    // Closing the panel brings the next pop-up one frame later; the one after waits again.
    root()->Get<BuffPanel>()->CloseBtnCB();
    EXPECT_EQ(OfferedBuff(), -1);
    Frame();
    EXPECT_EQ(OfferedBuff(), 1);
    EXPECT_EQ(root()->BackEvts.size(), 1u);
    root()->Get<BuffPanel>()->CloseBtnCB();
    Frame();
    EXPECT_EQ(OfferedBuff(), 2);
    EXPECT_TRUE(root()->BackEvts.empty());
}

TEST_F(MainPanelTest, APopUpIsDroppedWhenItsBuffRunsWhenItsTimerEnds) {
    Open();
    panel->ShowBuffPanel(2, 15);
    EXPECT_TRUE(Shown("Buffs/DoubleBuff"));
    Run(10);
    GameContral::Inst->AddDoubleBuff();
    Run(5.1);
    EXPECT_EQ(OfferedBuff(), -1);
    EXPECT_TRUE(root()->BackEvts.empty());
}

TEST_F(MainPanelTest, AnEndedBuffOffersItselfAgainOnlyForTheThreeMainBuffs) {
    data->ShowBattleTutorial = true;  // no offer routine
    Open();
    panel->ShowBuff(4);
    panel->ShowBuff(0);
    panel->ShowBuff(1);
    Run(29.9);
    EXPECT_FALSE(Shown("Buffs/ClickBuff"));
    Run(0.2);
    EXPECT_TRUE(Shown("Buffs/ClickBuff"));
    Run(30);
    EXPECT_EQ(OfferedBuff(), 0);
    root()->Close<BuffPanel>();
    Run(100);
    EXPECT_EQ(OfferedBuff(), -1);
    EXPECT_FALSE(Shown("Buffs/DoubleBuff"));
    EXPECT_FALSE(Shown("Buffs/BothBuff"));
}

TEST_F(MainPanelTest, TheFreeItemButtonSleepsFiveMinutes) {
    Open();
    EXPECT_TRUE(Shown("Buttom/NextItem/ADButton"));
    panel->SleepUnlockADButton();
    EXPECT_FALSE(Shown("Buttom/NextItem/ADButton"));
    Run(299.9);
    EXPECT_FALSE(Shown("Buttom/NextItem/ADButton"));
    Run(0.2);
    EXPECT_TRUE(Shown("Buttom/NextItem/ADButton"));

    // With every item unlocked it does not come back.
    panel->SleepUnlockADButton();
    DataContral::CurrentWorld().ItemIndex = Const::MaxItemNum - 1;
    Run(301);
    EXPECT_FALSE(Shown("Buttom/NextItem/ADButton"));
}

TEST_F(MainPanelTest, ACoinFlightCreditsAtOnceAndOnlyItsFirstCoinPunchesTheCounter) {
    data->Money = 5;
    Open();
    Frame();
    eng::Transform* counter = panel->CoinIconTra.get();
    EventCount changes(Events::OnMoneyChange);
    panel->ShowMoney(panel->SellBtn->transform()->position(), 100, true);
    EXPECT_EQ(data->Money, 105);
    EXPECT_EQ(changes.count, 1);
    EXPECT_EQ(Spawned("MoneyIcon"), 0);  // the first coin leaves 20 ms later
    EXPECT_EQ(Spawned("UITip"), 1);
    // The flight runs in real time: a stopped game clock does not hold it.
    eng::Engine::Current().time().SetTimeScale(0);
    Run(0.05);
    EXPECT_GE(Spawned("MoneyIcon"), 1);
    Run(0.3);
    EXPECT_EQ(Spawned("MoneyIcon"), 15);
    // The first coin arrives about 1 s after it left and punches the counter for 0.3 s; the
    // later ones arrive without punching again.
    Run(0.75);
    EXPECT_TRUE(eng::tween::IsTweening(counter));
    Run(0.35);
    EXPECT_FALSE(eng::tween::IsTweening(counter));
    EXPECT_EQ(counter->localScale(), eng::Vec3(1, 1, 1));
    Run(0.3);
    EXPECT_EQ(Spawned("MoneyIcon"), 0);
    EXPECT_EQ(data->Money, 105);
}

TEST_F(MainPanelTest, AKeyFlightCreditsNoMoneyButAnnouncesAChange) {
    data->Money = 5;
    Open();
    EventCount changes(Events::OnMoneyChange);
    MainPanel::ShowKey(panel->BattleBtn->transform()->position(), 6);
    EXPECT_EQ(data->Money, 5);
    EXPECT_EQ(changes.count, 1);
    Run(0.2);
    EXPECT_EQ(Spawned("KeyIcon"), 6);
    Run(1.5);
    EXPECT_EQ(Spawned("KeyIcon"), 0);
}

TEST_F(MainPanelTest, HeightMarkers) {
    data->MaxPlayerHight = 12;
    Open();
    panel->RefreshHightUI(8);
    EXPECT_TRUE(Shown("Line/HightLine"));
    EXPECT_EQ(TextAt("Line/HightLine/Text"), "8.00 kg");
    EXPECT_EQ(TextAt("Line/MaxHightLine/Text"), "12.00 kg");
    EXPECT_EQ(TextAt("Line/HightTaskLine/RewardNum"), "x1.5");
    EXPECT_FLOAT_EQ(panel->TaskH, 20);
    panel->RefreshHightUI(0);  // the camera's pinch: keep the height, only re-place
    EXPECT_FLOAT_EQ(panel->CurrentH, 8);
    data->MaxPlayerHight = 8;
    panel->RefreshHightUI(0);
    EXPECT_FALSE(Shown("Line/HightLine"));
    EXPECT_TRUE(Shown("Line/MaxHightLine"));
}

TEST_F(MainPanelTest, ABiteStartedWhileTheBarFillsShowsItFullBeforeItEmpties) {
    Open();
    auto* bar = panel->EatProgress.get();
    panel->StartEat();
    Run(0.25);
    EXPECT_NEAR(bar->fillAmount(), 0.5f, 0.05f);
    panel->StartEat();
    EXPECT_EQ(bar->fillAmount(), 1);
    Run(0.4);
    EXPECT_EQ(bar->fillAmount(), 1);
    Run(0.15);
    EXPECT_EQ(bar->fillAmount(), 0);
}

TEST_F(MainPanelTest, ARankUpPunchesTheSnippetAndFliesAnArrowARankDropOnlyRewrites) {
    engine().resources().Instantiate("Persistent/RankingListControl");
    RankingListControl::Inst->Init();
    PlayerMember* me = RankingListControl::Inst->playerMember;
    ASSERT_NE(me, nullptr);
    Open();
    eng::Transform* snippet = panel->RankingListTra.get();
    Run(0.5);

    me->SetRank(12);
    me->SetRank(20);  // a drop
    data->MaxPlayerHight = 1234;
    panel->RefreshRankingList();
    EXPECT_EQ(TextAt("Top/RankingList/Rank"), "#20");
    EXPECT_EQ(TextAt("Top/RankingList/Score"), "1.23K kg");
    EXPECT_FALSE(eng::tween::IsTweening(snippet));
    EXPECT_EQ(Spawned("Up"), 0);

    me->SetRank(7);  // moved up
    panel->RefreshRankingList();
    EXPECT_EQ(TextAt("Top/RankingList/Rank"), "#7");
    EXPECT_TRUE(eng::tween::IsTweening(snippet));
    EXPECT_EQ(Spawned("Up"), 1);
    Run(0.7);
    EXPECT_EQ(snippet->localScale(), eng::Vec3(1, 1, 1));
    // The arrow, invisible again, went back to the pool.
    EXPECT_EQ(Spawned("Up"), 0);
}

// The floating weight of a bite and the interface positions of the root.
class UIRootEffectsTest : public MainPanelTest {};

TEST_F(UIRootEffectsTest, WeightTipsScatterOverTheirBoxAndRise) {
    const eng::Vec3 centre = root()->Root->TransformPoint({0, 0, 0});
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    eng::Transform* last = nullptr;
    for (int i = 0; i < 600; ++i) {
        root()->ShowWeightTips(1234, centre);
        ASSERT_GT(Spawned("WeightTips"), 0);
        last = root()->Root->GetChild(root()->Root->childCount() - 1);
        const eng::Vec3 p = last->localPosition();
        ASSERT_EQ(p.x, std::round(p.x));
        ASSERT_EQ(p.y, std::round(p.y));
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    // Uniform over x in [-100, 99] and y in [-200, 49]: 600 draws reach within 5 units of every
    // edge except with a chance below 1e-5.
    EXPECT_GE(minX, -100);
    EXPECT_LE(maxX, 99);
    EXPECT_GE(minY, -200);
    EXPECT_LE(maxY, 49);
    EXPECT_LE(minX, -95);
    EXPECT_GE(maxX, 94);
    EXPECT_LE(minY, -195);
    EXPECT_GE(maxY, 44);
    eng::Transform* image = last->Find("Image");
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Find("Text")->gameObject()->GetComponent<eng::Text>()->text(), "1.23K");
    Run(0.5);
    EXPECT_NEAR(image->localPosition().y, 80, 0.01f);
}

TEST_F(UIRootEffectsTest, ScreenAndWorldPointsOnTheInterface) {
    // The root's own rectangle is centred on the screen (720x1280).
    EXPECT_EQ(root()->ScreenToUIPos({360, 640}), eng::Vec2(0, 0));
    EXPECT_EQ(root()->ScreenToUIPos({0, 0}), eng::Vec2(-360, -640));
    // Without a main camera a world point stays as it is; with one it lands on the interface
    // plane at the screen point the camera shows it.
    EXPECT_EQ(root()->GetUIPos({1, 2, 3}), eng::Vec3(1, 2, 3));
    eng::GameObject* camera = eng::GameObject::Create("Main Camera");
    camera->SetTag("MainCamera");
    auto* cam = camera->AddComponent<eng::Camera>();
    camera->transform()->SetPosition({0, 0, -10});
    const eng::Vec3 screen = cam->WorldToScreenPoint({0, 0, 0});
    const eng::Vec3 ui = root()->GetUIPos({0, 0, 0});
    EXPECT_NEAR(ui.x, screen.x, 1e-3f);
    EXPECT_NEAR(ui.y, screen.y, 1e-3f);
    EXPECT_NEAR(ui.z, 0, 1e-3f);
    EXPECT_NEAR(ui.x, 360, 1e-3f);
    EXPECT_NEAR(ui.y, 640, 1e-3f);
}

class MainPanelLayoutGapsTest : public uifixture::UiFixture {};

TEST_F(MainPanelLayoutGapsTest, AMissingElementIsReportedAndThePanelStillOpens) {
    DataContral::playerData = std::make_unique<PlayerData>();
    DataContral::playerData->InitDefault();
    Write("ui/MainPanel.json", R"({"name": "MainPanel", "components": [{"type": "MainPanel"}],
      "children": [{"name": "Top", "children": [{"name": "Money"}]}]})");
    UIRoot* root = MakeRoot({});
    MainPanel* panel = root->Add<MainPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(log_.Contains("UI/MainPanel: no element \"Buttom/Sell\""));
    EXPECT_TRUE(log_.Contains("UI/MainPanel: the element \"Top/Money\" has no Canvas"));
    MainPanel::SetMoney(10);
    panel->RefreshHightUI(3);
    panel->StartEat();
    panel->HideUI();
    panel->ShowUI();
    panel->ShowMoney({0, 0, 0}, 5, true);
    Frame();
    EXPECT_EQ(DataContral::playerData->Money, 15);
}

}  // namespace

namespace {

class BuffPanelTest : public MainPanelFixture {};

TEST_F(BuffPanelTest, SelectShowsTheBuffsPictureAndTexts) {
    Open();
    BuffPanel* offer = root()->Add<BuffPanel>();
    ASSERT_NE(offer, nullptr);
    eng::Transform* pictures = offer->Background.get();
    struct Case {
        int index;
        const char* title;
        const char* placement;
    };
    for (Case c : {Case{0, "自动点击", "autoclickpush"}, Case{1, "双倍体重", "x2fatpush"},
                   Case{2, "双手开吃", "doubleeatpush"}}) {
        offer->Select(c.index);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(pictures->GetChild(i)->gameObject()->activeSelf(), i == c.index) << c.index;
        EXPECT_EQ(offer->Title->text(), c.title);
        EXPECT_NE(offer->Info->text().find("\r\n<color=#00c82a><size=30>45</size></color> 秒"),
                  std::string::npos);
        EXPECT_STREQ(BuffPanel::Placement(c.index), c.placement);
    }
    // An unknown index hides every picture and keeps the texts; its video has no placement.
    offer->Select(5);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(pictures->GetChild(i)->gameObject()->activeSelf());
    EXPECT_EQ(offer->Title->text(), "双手开吃");
    EXPECT_STREQ(BuffPanel::Placement(5), "");
}

TEST_F(BuffPanelTest, AGrantedVideoAddsTheOfferedBuffAndCloses) {
    Open();
    BuffPanel* offer = root()->Add<BuffPanel>();
    offer->Select(1);
    offer->ADCB();
    EXPECT_EQ(MaxADHandler::Inst()->RewardEvtName, "x2fatpush");
    MaxADHandler::Inst()->ShowADCB(true);  // the SDK's reward
    EXPECT_TRUE(BuffMgr::Inst().HasBuff<::DoubleBuff>());
    EXPECT_EQ(root()->Get<BuffPanel>(), nullptr);
}

TEST_F(BuffPanelTest, ClosingResumesTheInterstitialCountdownWithTenSecondsMore) {
    Open();
    BuffPanel* offer = root()->Add<BuffPanel>();
    EXPECT_TRUE(MaxADHandler::Inst()->IsPause);
    offer->CloseBtnCB();
    EXPECT_EQ(root()->Get<BuffPanel>(), nullptr);
    EXPECT_FALSE(MaxADHandler::Inst()->IsPause);
    EXPECT_EQ(MaxADHandler::Inst()->MaxTime(), Const::ADMaxTime + 10);
}

}  // namespace
