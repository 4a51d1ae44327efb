// The game controller in the world scene: tap acceleration, the multiplier offer, battles set up
// and ended (abandoned or finished), a battle left by quitting, item unlocks, haptics and the
// crowd dressed at start.
#include <gtest/gtest.h>

#include <array>
#include <set>

#include "engine/input/Gestures.h"
#include "engine/platform/Haptics.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Layers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "gameplay/AI.h"
#include "gameplay/BuffMgr.h"
#include "gameplay/CameraControl.h"
#include "gameplay/DoubleBuff.h"
#include "gameplay/GameContral.h"
#include "gameplay/GameLayers.h"
#include "gameplay/OtherAI.h"
#include "gameplay/Player.h"
#include "services/MaxADHandler.h"
#include "tests/gameplay/WorldFixture.h"
#include "ui/BattleJoinPanel.h"
#include "ui/MainPanel.h"
#include "ui/UIRoot.h"

namespace {

class GameContralTest : public WorldFixture {
  protected:
    GameContral* gc = nullptr;
    Player* player = nullptr;

    // Loading the world can itself queue analytics events. They are drained here so that a test
    // sees only the events it causes; a test about what the start reports has to call LoadWorld
    // directly.
    void SetUpWorld() {
        LoadWorld();
        gc = GameContral::Inst;
        ASSERT_NE(gc, nullptr);
        player = gc->Player.get();
        MaxADHandler::TakeEvents();
    }
    // Hands the gesture straight to the controller, so no time passes between taps unless the test
    // calls Run.
    void Tap(int finger = 0) {
        eng::Gesture g;
        g.fingerIndex = finger;
        g.position = {360, 640};
        gc->On_SimpleTap(g);
    }
    // Reads the camera's culling mask: the crowd is hidden by layer, whatever the active state of
    // its objects.
    bool CrowdShown() { return CameraControl::Inst->Cam->DrawsLayer(GameLayers::Crowd); }
    // Takes the whole queue and keeps only the params of matching events. Events with other names
    // are lost too, so call it once for each group of events to be checked.
    nlohmann::json EventsNamed(const std::string& name) {
        nlohmann::json out = nlohmann::json::array();
        for (auto& e : MaxADHandler::TakeEvents())
            if (e["name"] == name) out.push_back(e["params"]);
        return out;
    }
};

TEST_F(GameContralTest, AccelerationLastsAQuarterSecondAfterTheLastTapOfTheFirstFinger) {
    SetUpWorld();
    Tap(1);  // a second finger does nothing
    EXPECT_FALSE(gc->HasHandClick);
    // The taps come 0.2 s apart over a full second. If the quarter second ran from the first tap,
    // acceleration would already be over at the second check, at 0.4 s; each tap has to start it
    // again.
    for (int i = 0; i < 5; ++i) {
        Tap();
        Run(0.2);
        EXPECT_TRUE(gc->HasHandClick);
    }
    Run(0.1);  // 0.3 s after the last tap
    EXPECT_FALSE(gc->HasHandClick);
}

TEST_F(GameContralTest, TwentyCountedTapsOfferAMultiplierForFifteenSeconds) {
    data->ShowBattleTutorial = false;
    SetUpWorld();
    // One tap short of an offer: the count stands and counting is still open, so the next tap
    // alone must trigger everything checked after it.
    for (int i = 0; i < 19; ++i) Tap();
    EXPECT_EQ(gc->ClickNum, 19);
    EXPECT_TRUE(gc->IsAddClickNum);
    Tap();
    EXPECT_EQ(gc->ClickNum, 0);
    EXPECT_FALSE(gc->IsAddClickNum);
    EXPECT_GE(gc->SaleMultiple, 2);
    EXPECT_LE(gc->SaleMultiple, 5);
    EXPECT_EQ(gc->MultipleNum, 2);
    MainPanel* panel = UIRoot::Inst->Get<MainPanel>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->MultipleADButton->gameObject()->activeSelf());
    EXPECT_EQ(panel->MultipleADButton->transform()
                  ->Find("Num")
                  ->gameObject()
                  ->GetComponent<eng::Text>()
                  ->text(),
              std::to_string(gc->SaleMultiple));
    // 30 is deliberately not a multiple of 20: a count that ran on would read 30 and one that
    // started over at 20 would read 10, so 0 means that the taps were ignored.
    for (int i = 0; i < 30; ++i) Tap();  // taps during the offer do not count
    EXPECT_EQ(gc->ClickNum, 0);
    Run(15.1);
    EXPECT_TRUE(gc->IsAddClickNum);
    EXPECT_FALSE(panel->MultipleADButton->gameObject()->activeSelf());
    int offered = gc->SaleMultiple;
    Tap();
    EXPECT_EQ(gc->ClickNum, 1);            // counting starts again from 0
    EXPECT_EQ(gc->SaleMultiple, offered);  // kept until the next reset
    gc->ResetMultipleData();
    EXPECT_EQ(gc->MultipleNum, 1);
    EXPECT_EQ(gc->SaleMultiple, 1);
    EXPECT_EQ(gc->ClickNum, 0);
}

TEST_F(GameContralTest, TapsDoNotCountBeforeTheBattleTutorialOrDuringABattle) {
    SetUpWorld();  // a new save: the battle tutorial is still to come
    // 25 taps would be enough for an offer and leave 5 over. IsAddClickNum staying true shows that
    // the pending tutorial holds the count back, not the lock an offer sets.
    for (int i = 0; i < 25; ++i) Tap();
    EXPECT_EQ(gc->ClickNum, 0);
    EXPECT_TRUE(gc->IsAddClickNum);
    // With the tutorial out of the way, only the battle can be what stops the next taps from
    // counting.
    data->ShowBattleTutorial = false;
    gc->ReadyBattle();  // the battle entry panel is open
    for (int i = 0; i < 25; ++i) Tap();
    EXPECT_EQ(gc->ClickNum, 0);
}

TEST_F(GameContralTest, TheFirstOfferDrawsItsMultiplierByTheFirstWeights) {
    data->ShowBattleTutorial = false;
    SetUpWorld();
    // Chance of 2, 3, 4, 5: 35, 40, 15, 5 out of 95.
    const std::array<double, 4> p = {35 / 95.0, 40 / 95.0, 15 / 95.0, 5 / 95.0};
    std::array<int, 4> seen{};
    // 1900 is 20 x 95, which makes the expected counts whole numbers: 700, 800, 300 and 100. Even
    // the rarest multiplier is then frequent enough for the chi-square test.
    const int n = 1900;
    for (int i = 0; i < n; ++i) {
        // The reset reopens counting, which the previous offer closed, and puts SaleMultiple back
        // to 1, so the check for at least 2 proves that a new draw took place.
        gc->ResetMultipleData();
        // Setting the count to one below the threshold lets a single tap make the offer, instead
        // of 20 taps in each of the 1900 rounds.
        gc->ClickNum = GameContral::kClicksPerOffer - 1;
        Tap();
        ASSERT_GE(gc->SaleMultiple, 2);
        ++seen[size_t(gc->SaleMultiple - 2)];
    }
    double chi2 = 0;
    // Each term is the squared deviation over the expected count: 730 draws of a 2 where 700 are
    // expected would add 900 / 700, about 1.29.
    for (size_t k = 0; k < 4; ++k) chi2 += (seen[k] - n * p[k]) * (seen[k] - n * p[k]) / (n * p[k]);
    EXPECT_LT(chi2, 21.1);  // 3 degrees of freedom: p < 0.0001 beyond this
}

TEST_F(GameContralTest, AnAbandonedBattleRestoresTheWorldAndReportsNothing) {
    SetUpWorld();
    player->AddWeight(30);
    Run(0.2);
    float weight = player->Weight();
    data->IsBattle = true;  // left as it is by an abandoned battle
    int* finished = Count(Events::OnFinishBattle);
    BuffMgr::Inst().AddBuff(std::make_unique<DoubleBuff>("DoubleBuff", 45));
    gc->ReadyBattle();
    EXPECT_NE(UIRoot::Inst->Get<BattleJoinPanel>(), nullptr);
    // The player enters the battle with no weight. The weight from before must be kept meanwhile,
    // because ending the battle has to bring it back.
    EXPECT_EQ(player->Weight(), 0);
    EXPECT_FALSE(player->IsPlay);
    EXPECT_EQ(player->Model->localPosition(), (eng::Vec3{2.9f, 0, 1.03f}));
    EXPECT_TRUE(gc->BattleCam->activeSelf());
    EXPECT_FALSE(CrowdShown());
    BuffMgr::Inst().GetBuff<DoubleBuff>()->Pause();  // as the battle panel does

    // A result of -1 means abandoned: the world is restored and the paused buff runs again, but
    // the finish event, the report, its counter and IsBattle are left alone.
    gc->EndBattle(-1, 0);
    EXPECT_EQ(player->Weight(), weight);
    EXPECT_TRUE(player->IsPlay);
    EXPECT_EQ(player->Model->localPosition(), (eng::Vec3{0, 0, 0}));
    EXPECT_NEAR(player->Model->localEulerAngles().y, 21, 1e-3f);
    EXPECT_FALSE(gc->BattleCam->activeSelf());
    // The rival's place is parked far below the world between battles; CreatAI brings it to the
    // origin.
    EXPECT_EQ(gc->AITra->position().y, -100000);
    EXPECT_TRUE(CrowdShown());
    EXPECT_TRUE(BuffMgr::Inst().IsBuffRuning<DoubleBuff>());
    EXPECT_EQ(*finished, 0);
    EXPECT_TRUE(data->IsBattle);
    // Passing false reads the counter without raising it, so the check does not disturb what it
    // measures; true counts one more.
    EXPECT_EQ(model->GetEventNum("battle_finish", false), 0);
    EXPECT_TRUE(EventsNamed("battle_finish").empty());
}

TEST_F(GameContralTest, AFinishedBattleIsReportedAndPaysItsRewardHalfASecondLater) {
    SetUpWorld();
    player->AddWeight(30);
    int* finished = Count(Events::OnFinishBattle);
    gc->ReadyBattle();
    gc->CreatAI(true);
    ASSERT_NE(gc->AI.get(), nullptr);
    EXPECT_EQ(gc->AITra->position(), (eng::Vec3{0, 0, 0}));
    gc->AI->AddWeight(12);
    data->IsBattle = true;
    MainPanel* panel = UIRoot::Inst->Get<MainPanel>();

    gc->EndBattle(1, 50);
    EXPECT_EQ(*finished, 1);
    EXPECT_FALSE(data->IsBattle);
    EXPECT_EQ(gc->AI.get(), nullptr);
    // The battle weight is gone and the old 30 is back, still without the reward. The 50 arrives
    // later, giving the 80 checked after 0.6 s.
    EXPECT_EQ(player->Weight(), 30);
    auto reports = EventsNamed("battle_finish");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(
        reports[0],
        (nlohmann::json{{"battle_name", "battle_1"}, {"battle_number", 1}, {"result", "win"}}));
    // The battle button disappears when a battle ends and must be back by the check about 20 s
    // later, so battles cannot follow each other at once from the panel.
    EXPECT_FALSE(panel->BattleBtn->gameObject()->activeSelf());
    Run(0.6);
    EXPECT_EQ(player->Weight(), 80);
    Run(20);
    EXPECT_TRUE(panel->BattleBtn->gameObject()->activeSelf());

    gc->ReadyBattle();
    gc->EndBattle(0, 0);
    // The earlier call emptied the queue, so index 0 is the report of this second battle. A result
    // of 0 is reported as lose, 1 as win.
    EXPECT_EQ(EventsNamed("battle_finish")[0]["result"], "lose");
}

TEST_F(GameContralTest, ABattleLeftByQuittingIsReportedAsExitAtTheNextStart) {
    // IsBattle still set in the save is the only trace of a battle cut off by quitting, so it has
    // to be in place before the world loads.
    data->IsBattle = true;
    model->GetEventNum("battle_finish", true);  // one earlier battle
    // LoadWorld is called directly because SetUpWorld would drain the very report this test looks
    // for. With one battle already counted, the interrupted one becomes number 2.
    LoadWorld();
    EXPECT_FALSE(data->IsBattle);
    EXPECT_EQ(model->GetEventNum("battle_finish", false), 2);
    auto reports = EventsNamed("battle_finish");
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(
        reports[0],
        (nlohmann::json{{"battle_name", "battle_2"}, {"battle_number", 2}, {"result", "exit"}}));
}

TEST_F(GameContralTest, UnlockingAnItemPaysReportsAndStartsTheBattleTutorialAtTheThird) {
    SetUpWorld();
    data->Money = 100;
    // true makes the unlock cost money, here 10 of the 100. The later call with false leaves the
    // 90 untouched.
    gc->UnlockNewItem(true);
    const WorldData& w = DataContral::CurrentWorld();
    EXPECT_EQ(data->Money, 90);
    EXPECT_EQ(w.ItemIndex, 1);
    EXPECT_EQ(w.CurrentItemIndex, 1);
    EXPECT_EQ(player->CurrentItemIndex, 1);
    EXPECT_TRUE(player->LeftItems->Find("Banana")->gameObject()->activeSelf());
    auto events = MaxADHandler::TakeEvents();
    // One unlock sends two events: the finished level, then the one now begun. Level numbers count
    // from 1 while ItemIndex counts from 0, so index 1 goes with Item2.
    ASSERT_EQ(events.size(), 2u);
    EXPECT_EQ(events[0]["name"], "level_finish");
    EXPECT_EQ(events[0]["params"],
              (nlohmann::json{
                  {"level_name", "Item1"}, {"level_number", 1}, {"eat_count", data->EatNum}}));
    EXPECT_EQ(events[1]["params"], (nlohmann::json{{"level_name", "Item2"}, {"level_number", 2}}));
    EXPECT_TRUE(data->ShowBattleTutorial);
    gc->UnlockNewItem(false);  // the third item: the battle tutorial starts, once
    EXPECT_EQ(data->Money, 90);
    EXPECT_FALSE(data->ShowBattleTutorial);
}

TEST_F(GameContralTest, HapticsFollowTheVibrationSetting) {
    auto haptics = std::make_unique<eng::RecordingHaptics>();
    // The engine takes ownership of the recorder, so a raw pointer is kept to read it afterwards.
    // It stays valid only while the engine holds this recorder.
    eng::RecordingHaptics* h = haptics.get();
    engine.SetHaptics(std::move(haptics));
    SetUpWorld();
    Tap();
    EXPECT_EQ(h->TakePlayed(), std::vector<eng::HapticPattern>{eng::HapticPattern::Vibrate});
    data->HasVibrations = false;
    Tap();
    // TakePlayed also clears the record, so the vibration of the first tap cannot show up here.
    EXPECT_TRUE(h->TakePlayed().empty());
}

TEST_F(GameContralTest, TheCrowdIsDressedWithDistinctNamesAndShownByTheirRows) {
    // The row must go before the world loads, because the crowd is dressed from the table at the
    // start.
    tables->mutable_m_otheraidata()->RemoveLast();  // the eighth rival has no row
    SetUpWorld();
    ASSERT_EQ(gc->OtherAIList.size(), 8u);
    std::set<std::string> names;
    // A set drops duplicates, so eight entries for eight rivals mean that no two share a name.
    for (auto& ref : gc->OtherAIList) names.insert(ref->NameTxt->text());
    EXPECT_EQ(names.size(), 8u);
    EXPECT_TRUE(gc->OtherAIList[0]->gameObject()->activeSelf());
    EXPECT_TRUE(gc->OtherAIList[1]->gameObject()->activeSelf());
    EXPECT_FALSE(
        gc->OtherAIList[2]->gameObject()->activeSelf());  // shown from a best weight of 1e9
    EXPECT_FALSE(gc->OtherAIList[7]->gameObject()->activeSelf());
    EXPECT_TRUE(log.Contains("OtherAI8: no crowd table row with ID 8"));
    // IDs count from 1 and list positions from 0, which is why the rival at index 7 is the one
    // that misses row 8.
    EXPECT_EQ(gc->OtherAIList[1]->ID, 2);
    // Consecutive body colours.
    const auto& mats = DataContral::Config->ColorMats;
    auto colour = [&](int i) {
        auto m = gc->OtherAIList[size_t(i)]->Skin.BodyRenderer->sharedMaterial();
        return int(std::find(mats.begin(), mats.end(), m) - mats.begin());
    };
    // The remainder lets the colours wrap: with five of them, a first rival wearing index 4 is
    // followed by one wearing index 0. The test therefore holds whatever colour the row starts
    // with.
    EXPECT_EQ((colour(0) + 1) % int(mats.size()), colour(1));
}

}  // namespace
