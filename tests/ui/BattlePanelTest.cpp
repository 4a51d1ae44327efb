// The battle panels in the world scene, on their shipped layouts: the entry panel's search, the
// race and its countdown, the result and what each result action pays, the battle buffs, the
// tutorial's free buffs and buff offer, a battle panel without an opponent, and the challenge
// panel.
#include <gtest/gtest.h>

#include <string>

#include "core/EvtDispatcher.h"
#include "data/Const.h"
#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "gameplay/AI.h"
#include "gameplay/BattleClickBuff.h"
#include "gameplay/BattleDoubleBuff.h"
#include "gameplay/BuffMgr.h"
#include "gameplay/ClickBuff.h"
#include "gameplay/DoubleBuff.h"
#include "gameplay/GameContral.h"
#include "gameplay/Player.h"
#include "services/MaxADHandler.h"
#include "tests/gameplay/WorldFixture.h"
#include "tutorial/TutorialManager.h"
#include "ui/BattleJoinPanel.h"
#include "ui/BattlePanel.h"
#include "ui/BattleTipPanel.h"
#include "ui/BuffPanel.h"
#include "ui/MainPanel.h"
#include "ui/UIRoot.h"

namespace {

class BattlePanelTest : public WorldFixture {
  protected:
    GameContral* gc = nullptr;
    Player* player = nullptr;

    // The world after the tutorials, the player carrying `weight`.
    void SetUpWorld(float weight = 40) {
        data->ShowNewPlayerTutorial = false;
        data->ShowBattleTutorial = false;
        LoadWorld();
        gc = GameContral::Inst;
        ASSERT_NE(gc, nullptr);
        player = gc->Player.get();
        player->SetWeight(weight);
        MaxADHandler::TakeEvents();
    }
    ~BattlePanelTest() override { TutorialManager::hasShow = false; }

    BattleJoinPanel* Join() { return UIRoot::Inst->Get<BattleJoinPanel>(); }
    BattlePanel* Battle() { return UIRoot::Inst->Get<BattlePanel>(); }
    MainPanel* Main() { return UIRoot::Inst->Get<MainPanel>(); }

    static bool Shown(const eng::Object* o) {
        auto* c = dynamic_cast<const eng::Component*>(o);
        return c && c->gameObject()->activeInHierarchy();
    }
    static std::string TextAt(eng::Transform* parent, const char* path) {
        eng::Transform* t = parent ? parent->Find(path) : nullptr;
        auto* text = t ? t->gameObject()->GetComponent<eng::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }

    // From the main panel's battle button to the race's start group (the first battle, so
    // without the search).
    BattlePanel* OpenBattle() {
        Main()->BattleBtn->Press();
        EXPECT_NE(Join(), nullptr);
        Join()->FightBtn->Press();
        Frame();
        return Battle();
    }
    // The race run out with both characters held at the given weights.
    void RaceTo(float mine, float theirs) {
        BattlePanel* b = Battle();
        b->StartBtn->Press();
        for (BasePerson* p :
             {static_cast<BasePerson*>(player), static_cast<BasePerson*>(gc->AI.get())})
            p->Stop();
        player->SetWeight(mine);
        gc->AI->SetWeight(theirs);
        Run(25.1);
    }
    void Frame() { engine.Tick(1.0 / 60.0); }
    // The rewarded video asked for last is granted.
    static void GrantVideo() { MaxADHandler::Inst()->ShowADCB(true); }
};

TEST_F(BattlePanelTest, TheFirstBattleFindsItsOpponentAtOnce) {
    SetUpWorld();
    ASSERT_TRUE(data->IsFristBattle);
    Main()->BattleBtn->Press();
    BattleJoinPanel* join = Join();
    ASSERT_NE(join, nullptr);
    EXPECT_FALSE(data->IsFristBattle);
    ASSERT_NE(gc->AI.get(), nullptr);
    EXPECT_TRUE(Shown(join->FightBtn.get()));
    EXPECT_FALSE(Shown(join->WaitInfoTra.get()));
    EXPECT_TRUE(Shown(join->OtherNameTxt.get()));
    EXPECT_TRUE(Shown(join->CountryIcon.get()));
    EXPECT_EQ(join->OtherNameTxt->text(), gc->AI->Data->name());
    // The shipped flag of the opponent's country, the items' pictures and weights per bite.
    EXPECT_EQ(join->CountryIcon->sprite(),
              DataContral::Config->CountryIcons[size_t(gc->AI->Data->countryindex())]);
    auto* mine = join->MyIconsTra->gameObject()->GetComponent<eng::Image>();
    EXPECT_EQ(mine->spriteName(), "Icons/Apple");
    EXPECT_EQ(join->MyInfoTxt->text(), "1");
    // Both pauses are the player's machine track, as a plain number.
    EXPECT_EQ(join->MyTimeTxt->text(), "1");
    EXPECT_EQ(join->OtherTimeTxt->text(), "1");
    EXPECT_EQ(MaxADHandler::Inst()->MaxTime(), 9999);
}

TEST_F(BattlePanelTest, LaterBattlesSearchForOnePointEightSecondsWithFightHidden) {
    SetUpWorld();
    data->IsFristBattle = false;
    Main()->BattleBtn->Press();
    BattleJoinPanel* join = Join();
    ASSERT_NE(join, nullptr);
    // Game time since the tap: the counter steps every 0.6 s, the opponent comes at 1.8 s.
    struct Step {
        double at;
        const char* count;  // null: the opponent is there
    };
    const double t0 = engine.time().time();
    for (Step s : {Step{0, "3"}, Step{0.55, "3"}, Step{0.65, "2"}, Step{1.25, "1"}, Step{1.75, "1"},
                   Step{1.85, nullptr}}) {
        while (engine.time().time() - t0 < s.at) Frame();
        SCOPED_TRACE(s.at);
        if (s.count) {
            EXPECT_FALSE(Shown(join->FightBtn.get()));
            EXPECT_TRUE(Shown(join->WaitInfoTra.get()));
            EXPECT_EQ(join->WaitTimeTxt->text(), s.count);
            EXPECT_EQ(gc->AI.get(), nullptr);
        } else {
            EXPECT_TRUE(Shown(join->FightBtn.get()));
            EXPECT_FALSE(Shown(join->WaitInfoTra.get()));
            EXPECT_NE(gc->AI.get(), nullptr);
            EXPECT_TRUE(Shown(join->OtherIconsTra.get()));
        }
    }
}

TEST_F(BattlePanelTest, BackCallsTheBattleOffAndGivesTheWeightBack) {
    SetUpWorld(40);
    Main()->BattleBtn->Press();
    EXPECT_EQ(player->Weight(), 0);
    Join()->BackBtn->Press();
    EXPECT_EQ(Join(), nullptr);
    EXPECT_EQ(player->Weight(), 40);
    EXPECT_TRUE(player->IsPlay);
    EXPECT_EQ(MaxADHandler::Inst()->MaxTime(), Const::ADMaxTime);
    EXPECT_FALSE(data->IsBattle);
    // The opponent stays for the next battle, which shows it at once with Fight as it was.
    Main()->BattleBtn->Press();
    EXPECT_TRUE(Shown(Join()->FightBtn.get()));
    EXPECT_TRUE(Shown(Join()->OtherNameTxt.get()));
}

TEST_F(BattlePanelTest, TheTimerShows25UntilASecondAfterTheStartAnd0AtTheResult) {
    SetUpWorld();
    BattlePanel* b = OpenBattle();
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(b->TimeTxt->text(), "25");
    EXPECT_TRUE(data->IsBattle);
    EXPECT_FALSE(Shown(Main()->ButtomTra.get()));
    EXPECT_FALSE(Main()->transform()->Find("Line")->gameObject()->activeSelf());
    EXPECT_TRUE(Shown(b->StartBtn.get()));
    EXPECT_FALSE(Shown(b->ClickFreeButton.get()));
    auto events = MaxADHandler::TakeEvents();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0]["name"], "battle_start");
    EXPECT_EQ(events[0]["params"],
              (nlohmann::json{{"battle_name", "battle_1"}, {"battle_number", 1}}));

    Run(3);  // the start choice waits
    EXPECT_EQ(b->TimeTxt->text(), "25");
    b->StartBtn->Press();
    EXPECT_FALSE(Shown(b->StartBtn.get()));
    EXPECT_TRUE(player->IsPlay);
    EXPECT_TRUE(gc->AI->IsPlay);
    Run(0.95);
    EXPECT_EQ(b->TimeTxt->text(), "25");
    Run(0.1);
    EXPECT_EQ(b->TimeTxt->text(), "24");
    Run(23.9);
    EXPECT_EQ(b->TimeTxt->text(), "1");
    EXPECT_FALSE(Shown(b->FinishRootTra.get()));
    Run(0.1);
    EXPECT_EQ(b->TimeTxt->text(), "0");
    EXPECT_TRUE(Shown(b->FinishRootTra.get()));
    EXPECT_FALSE(player->IsPlay);
    EXPECT_FALSE(gc->AI->IsPlay);
    // Both ate during the race, and the weights shown are theirs.
    EXPECT_GT(player->Weight(), 0);
    EXPECT_EQ(b->MyInfoTxt->text(), UIRoot::GetNumStr(player->Weight(), 0));
    EXPECT_EQ(b->OtherInfoTxt->text(), UIRoot::GetNumStr(gc->AI->Weight(), 0));
}

TEST_F(BattlePanelTest, ResultActionsPayTheirRewards) {
    enum class Action { Back, Video };
    struct Case {
        float mine, theirs;
        Action action;
        bool win;
        float weightGain;  // on top of the weight parked for the battle
        int keyGain;
    };
    const Case cases[] = {
        {30, 10, Action::Back, true, 20, 1},    // half the sum, one key
        {30, 10, Action::Video, true, 40, 2},   // twice that, two keys
        {10, 30, Action::Video, false, 20, 0},  // the consolation video pays the reward weight
        {10, 30, Action::Back, false, 0, 0},    // a loss dismissed gives nothing
        {25, 25, Action::Back, false, 0, 0},    // a tie is a loss
    };
    SetUpWorld(40);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.mine << " vs " << c.theirs << ", "
                                        << (c.action == Action::Back ? "back" : "video"));
        const float parked = player->Weight();
        const int keys = data->KeyNum;
        const float money = data->Money;
        // The battle button sleeps 20 s after a battle: start the next one as it would.
        gc->ReadyBattle();
        Run(2);  // the search of later battles
        ASSERT_NE(Join(), nullptr);
        Join()->FightBtn->Press();
        BattlePanel* b = Battle();
        ASSERT_NE(b, nullptr);
        RaceTo(c.mine, c.theirs);
        EXPECT_EQ(b->IsWin, c.win);
        EXPECT_FLOAT_EQ(b->RewardNum, (c.mine + c.theirs) / 2);
        const std::string reward = UIRoot::GetNumStr(b->RewardNum, 0);
        if (c.win) {
            EXPECT_EQ(TextAt(b->WinRootTxt.get(), "RewardNum"), reward);
            EXPECT_EQ(TextAt(b->WinRootTxt.get(), "RewardKeyNum"), "1");
            EXPECT_EQ(TextAt(b->WinADButton->transform(), "Num"),
                      UIRoot::GetNumStr(b->RewardNum * 2, 0));
            EXPECT_EQ(TextAt(b->WinADButton->transform(), "KeyNum"), "2");
        } else {
            EXPECT_EQ(TextAt(b->FailedRootTxt.get(), "RewardNum"), reward);
        }
        EXPECT_EQ(Shown(b->WinRootTxt.get()), c.win);
        EXPECT_EQ(Shown(b->FailedRootTxt.get()), !c.win);

        if (c.action == Action::Back) {
            b->BackBtn->Press();
        } else {
            (c.win ? b->WinADButton : b->FaildADButton)->Press();
            EXPECT_NE(Battle(), nullptr);  // nothing before the reward
            GrantVideo();
            EXPECT_EQ(MaxADHandler::Inst()->MaxTime(), Const::ADMaxTime);
        }
        EXPECT_EQ(Battle(), nullptr);
        EXPECT_FALSE(data->IsBattle);
        EXPECT_TRUE(Shown(Main()->ButtomTra.get()));
        EXPECT_TRUE(Main()->transform()->Find("Line")->gameObject()->activeSelf());
        EXPECT_EQ(player->Weight(), parked);
        Run(0.6);  // the reward weight comes half a second later
        EXPECT_FLOAT_EQ(player->Weight(), parked + c.weightGain);
        EXPECT_EQ(data->KeyNum, keys + c.keyGain);
        EXPECT_EQ(data->Money, money);  // the coin flight credits nothing
        Run(1);
    }
}

TEST_F(BattlePanelTest, MainBuffsArePausedForTheBattleAndRestoredAfter) {
    SetUpWorld();
    gc->AddClickBuff();
    gc->AddDoubleBuff();
    Run(1);
    BattlePanel* b = OpenBattle();
    ASSERT_NE(b, nullptr);
    BuffMgr& buffs = BuffMgr::Inst();
    const float clickLeft = buffs.GetBuff<ClickBuff>()->startTime;
    EXPECT_TRUE(buffs.GetBuff<ClickBuff>()->isPause);
    EXPECT_TRUE(buffs.GetBuff<DoubleBuff>()->isPause);
    EXPECT_FALSE(gc->HasAccelerateBuff);
    RaceTo(1, 2);
    EXPECT_EQ(buffs.GetBuff<ClickBuff>()->startTime, clickLeft);
    b->BackBtn->Press();
    EXPECT_FALSE(buffs.GetBuff<ClickBuff>()->isPause);
    EXPECT_FALSE(buffs.GetBuff<DoubleBuff>()->isPause);
    EXPECT_TRUE(gc->HasAccelerateBuff);
    Run(1);
    EXPECT_LT(buffs.GetBuff<ClickBuff>()->startTime, clickLeft);
}

TEST_F(BattlePanelTest, ABuffVideoStartsTheRaceWithItsBattleBuffOnce) {
    SetUpWorld();
    BattlePanel* b = OpenBattle();
    ASSERT_NE(b, nullptr);
    b->DoubleADButton->Press();
    EXPECT_EQ(MaxADHandler::Inst()->RewardEvtName, "pvpx2fat");
    Run(1);
    EXPECT_TRUE(Shown(b->StartBtn.get()));  // nothing happens before the reward
    GrantVideo();
    BattleDoubleBuff* buff = BuffMgr::Inst().GetBuff<BattleDoubleBuff>();
    ASSERT_NE(buff, nullptr);
    EXPECT_EQ(buff->Name, "BattleDoubleBuff");
    EXPECT_EQ(buff->startTime, Const::BattleTime);
    EXPECT_FALSE(Shown(b->ADRoot.get()));
    EXPECT_TRUE(player->IsPlay);
    EXPECT_TRUE(b->FreeBuffName.empty());
    Run(1.05);
    EXPECT_EQ(b->Time, 24);
}

TEST_F(BattlePanelTest, AVideoRewardedAfterTheStartBuffsTheRestOfTheRace) {
    struct Case {
        const char* what;
        double grantedAfter;  // seconds of race before the reward arrives
        float left;           // the buff's time then, 0 for none
    };
    const Case cases[] = {
        {"at once", 0, 25},
        {"ten seconds in", 10, 15},
        {"after the race", 26, 0},
    };
    SetUpWorld();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        gc->ReadyBattle();
        Run(2);  // the search of later battles
        ASSERT_NE(Join(), nullptr);
        Join()->FightBtn->Press();
        BattlePanel* b = Battle();
        ASSERT_NE(b, nullptr);
        b->ClickADButton->Press();
        b->StartBtn->Press();
        Run(c.grantedAfter);
        GrantVideo();
        BattleClickBuff* buff = BuffMgr::Inst().GetBuff<BattleClickBuff>();
        if (c.left == 0) {
            EXPECT_EQ(buff, nullptr);
            EXPECT_TRUE(Shown(b->FinishRootTra.get()));
        } else {
            ASSERT_NE(buff, nullptr);
            EXPECT_NEAR(buff->startTime, c.left, 0.05);
            const int time = b->Time;  // one countdown only
            Run(1.0);
            EXPECT_EQ(b->Time, time - 1);
            Run(c.left);
            EXPECT_EQ(b->Time, 0);
            EXPECT_FALSE(BuffMgr::Inst().HasBuff<BattleClickBuff>());
        }
        b->BackBtn->Press();
        Run(0.1);
        ASSERT_EQ(Battle(), nullptr);
    }
}

TEST_F(BattlePanelTest, DuringTheTutorialAFreeBuffStartsTheRaceAndTheResultOffersItsMainBuff) {
    SetUpWorld();
    TutorialManager::hasShow = true;
    BattlePanel* b = OpenBattle();
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(Shown(b->StartBtn.get()));
    for (auto* free : {&b->ClickFreeButton, &b->DoubleFreeButton, &b->BothFreeButton})
        EXPECT_TRUE(Shown(free->get()));
    b->DoubleFreeButton->Press();
    EXPECT_EQ(b->FreeBuffName, "BattleDoubleBuff");
    EXPECT_TRUE(BuffMgr::Inst().HasBuff<BattleDoubleBuff>());
    EXPECT_TRUE(player->IsPlay);
    Run(25.1);
    ASSERT_TRUE(Shown(b->FinishRootTra.get()));
    EXPECT_FALSE(Main()->DoubleBuff->gameObject()->activeSelf());
    b->BackBtn->Press();
    // The offer of the main-scene double buff, opened directly, above the main panel.
    EXPECT_TRUE(Main()->DoubleBuff->gameObject()->activeSelf());
    BuffPanel* offer = UIRoot::Inst->Get<BuffPanel>();
    ASSERT_NE(offer, nullptr);
    EXPECT_EQ(offer->Index, 1);
    EXPECT_FALSE(data->IsTutorialBattle);
}

TEST_F(BattlePanelTest, WithoutAnOpponentTheBattlePanelClosesAndKeepsTheWeight) {
    SetUpWorld(40);
    // Opened straight from the main screen: nothing was prepared, nothing is lost.
    UIRoot::Inst->Add<BattlePanel>();
    EXPECT_EQ(Battle(), nullptr);
    EXPECT_TRUE(log.Contains("BattlePanel: opened without an opponent"));
    EXPECT_EQ(player->Weight(), 40);
    EXPECT_FALSE(data->IsBattle);
    // A battle prepared whose opponent is missing: the parked weight comes back.
    gc->PlayerReadyBattle();
    EXPECT_EQ(player->Weight(), 0);
    UIRoot::Inst->Add<BattlePanel>();
    EXPECT_EQ(Battle(), nullptr);
    EXPECT_EQ(player->Weight(), 40);
    EXPECT_TRUE(player->IsPlay);
    EXPECT_TRUE(Shown(Main()->ButtomTra.get()));
}

TEST_F(BattlePanelTest, AChallengeShowsItsRivalAndFightsWithoutTheEntryPanel) {
    SetUpWorld(40);
    BattleTipPanel* tip = UIRoot::Inst->Add<BattleTipPanel>();
    ASSERT_NE(tip, nullptr);
    AI* ai = gc->AI.get();
    ASSERT_NE(ai, nullptr);
    EXPECT_EQ(ai->Weight(), 200);
    EXPECT_EQ(gc->AITra->position().y, -100000);  // created out of sight
    EXPECT_EQ(tip->NameTxt->text(), ai->Data->name());
    ASSERT_NE(tip->TitleTxt.get(), nullptr);  // every element is where the panel looks
    EXPECT_EQ(tip->TitleTxt->text(), "挑战书");
    EXPECT_TRUE(MaxADHandler::Inst()->IsPause);
    tip->FightBtn->Press();
    EXPECT_EQ(UIRoot::Inst->Get<BattleTipPanel>(), nullptr);
    EXPECT_EQ(Join(), nullptr);
    ASSERT_NE(Battle(), nullptr);
    EXPECT_EQ(ai->Weight(), 0);
    EXPECT_EQ(player->Weight(), 0);
    EXPECT_FALSE(MaxADHandler::Inst()->IsPause);
}

TEST_F(BattlePanelTest, AChallengeDeclinedDropsItsRival) {
    SetUpWorld();
    BattleTipPanel* tip = UIRoot::Inst->Add<BattleTipPanel>();
    ASSERT_NE(tip, nullptr);
    tip->NoBtn->Press();
    EXPECT_EQ(UIRoot::Inst->Get<BattleTipPanel>(), nullptr);
    EXPECT_EQ(gc->AI.get(), nullptr);
    EXPECT_FALSE(MaxADHandler::Inst()->IsPause);
    EXPECT_EQ(MaxADHandler::Inst()->MaxTime(), Const::ADMaxTime + 10);
}

}  // namespace
