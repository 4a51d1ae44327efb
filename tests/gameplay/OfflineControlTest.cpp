// Time away: the binary date stamp, the offline panel after more than five minutes, and one
// recording listener however often focus returns.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>

#include "core/EvtDispatcher.h"
#include "data/DataContral.h"
#include "data/PlayerData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "gameplay/OfflineControl.h"
#include "tests/engine/storage/TempDir.h"
#include "ui/OfflinePanel.h"
#include "ui/UIRoot.h"

namespace {

class OfflineControlTest : public ::testing::Test {
  protected:
    test::TempDir content;
    std::unique_ptr<eng::Engine> engine;
    OfflineControl* offline = nullptr;

    OfflineControlTest() {
        std::filesystem::create_directories(content / "ui");
        content.Write("ui/OfflinePanel.json",
                      R"({"name": "OfflinePanel", "components": [{"type": "OfflinePanel"}]})");
        eng::EngineConfig cfg;
        cfg.contentDir = content.path();
        cfg.clockStart = "2024-05-01T12:00:00";
        engine = std::make_unique<eng::Engine>(cfg);
        auto* ui = eng::GameObject::Create("UIRoot");
        eng::GameObject::Create("Root", ui->transform());
        ui->AddComponent<UIRoot>();
        DataContral::playerData = std::make_unique<PlayerData>();
        DataContral::playerData->InitDefault();
    }
    ~OfflineControlTest() override {
        engine.reset();  // before the content folder goes
    }
    void StartScene() {
        offline = eng::GameObject::Create("OfflineControl")->AddComponent<OfflineControl>();
        engine->Tick(1.0 / 60.0);  // Start: the first check and the first stamp
    }
    // Leaves the game for `minutes` of device time and comes back.
    void Away(double minutes) {
        engine->SetFocus(false);
        engine->clock().Shift(minutes * 60);
        engine->SetFocus(true);
    }
    bool PanelOpen() { return UIRoot::Inst->Get<OfflinePanel>() != nullptr; }
};

TEST_F(OfflineControlTest, StampIsTheBinaryLocalDateForm) {
    // The moment 1970-01-01 00:00 UTC: ticks since year 1, with the local-time mark.
    EXPECT_EQ(OfflineControl::ToBinaryLocal(0),
              int64_t(0x8000000000000000ULL | 621355968000000000ULL));
    double t = 1714564800.25;  // 2024-05-01 12:00:00.25 UTC
    int64_t stamp = OfflineControl::ToBinaryLocal(t);
    int64_t local = OfflineControl::LocalTicksOf(stamp);
    EXPECT_EQ(local,
              621355968000000000LL + int64_t(t * 1e7) + eng::Clock::UtcOffsetAt(t) * 10'000'000LL);
    EXPECT_EQ(OfflineControl::LocalTicksOf(12345), 12345);  // a stamp without the local mark
}

TEST_F(OfflineControlTest, PanelOpensOnlyAfterMoreThanFiveMinutesAway) {
    struct Case {
        double minutes;
        bool panel;
    };
    for (const Case& c : {Case{4, false}, Case{6, true}, Case{-30, false}}) {
        SCOPED_TRACE(c.minutes);
        StartScene();
        EXPECT_FALSE(PanelOpen());
        Away(c.minutes);
        EXPECT_NEAR(offline->GetOfflineTime(), 0, 1e-6);  // coming back records now again
        EXPECT_EQ(PanelOpen(), c.panel);
        if (BasePanel* p = UIRoot::Inst->Get<OfflinePanel>()) p->Destroy();
        eng::GameObject::Destroy(offline->gameObject());
        UIRoot::Inst->m_currentUI.clear();
        engine->Tick(1.0 / 60.0);
    }
}

TEST_F(OfflineControlTest, AFirstStartOpensNoPanel) {
    engine->clock().Shift(-3600);  // whatever the clock says, a stamp of 0 was never recorded
    DataContral::playerData->OfflineTime = 0;
    StartScene();
    EXPECT_FALSE(PanelOpen());
    EXPECT_NE(DataContral::playerData->OfflineTime, 0);
}

TEST_F(OfflineControlTest, RecordsEverySecondWithOneListenerHoweverOftenFocusReturns) {
    StartScene();
    for (int i = 0; i < 10; ++i) Away(0.1);
    EXPECT_EQ(EvtDispatcher::ListenerCount(Events::OnTimeChange), 1u);

    // The listener moves the stamp along with play, so time away counts from the last second.
    int64_t before = DataContral::playerData->OfflineTime;
    engine->clock().Shift(10);
    EvtDispatcher::Trigger(Events::OnTimeChange);
    EXPECT_EQ(OfflineControl::LocalTicksOf(DataContral::playerData->OfflineTime) -
                  OfflineControl::LocalTicksOf(before),
              10 * 10'000'000LL);

    eng::GameObject::Destroy(offline->gameObject());
    engine->Tick(1.0 / 60.0);
    EXPECT_EQ(EvtDispatcher::ListenerCount(Events::OnTimeChange), 0u);
}

// Frames may run between a return from the background and the focus coming back (the
// once-a-second tick among them): the time away still counts from the moment focus was lost.
TEST_F(OfflineControlTest, TicksWithoutFocusKeepTheMomentFocusWasLost) {
    StartScene();
    engine->SetFocus(false);
    engine->clock().Shift(40 * 60);
    EvtDispatcher::Trigger(Events::OnTimeChange);
    EXPECT_NEAR(offline->GetOfflineTime(), 40, 1e-6);
    engine->SetFocus(true);
    ASSERT_TRUE(PanelOpen());
    EXPECT_NEAR(UIRoot::Inst->Get<OfflinePanel>()->money, OfflinePanel::Earnings(40), 1e-6);
    // With focus back, the tick records play again.
    engine->clock().Shift(10);
    EvtDispatcher::Trigger(Events::OnTimeChange);
    EXPECT_NEAR(offline->GetOfflineTime(), 0, 1e-6);
}

// Device clock changes: a clock set back reads as no time away and keeps the latest moment of
// play, so coming forward again does not count the same stretch twice; a clock set years ahead
// reads as the longest absence, once.
TEST_F(OfflineControlTest, ClockSetBackOrFarAheadCountsEachStretchOnce) {
    StartScene();
    struct Step {
        const char* what;
        double shiftMinutes;  // the device clock moves while the player is away
        double away;          // minutes away then reported
        bool panel;
    };
    const Step steps[] = {
        {"set back an hour", -60, 0, false},
        {"still behind the last moment of play", 40, 0, false},
        {"past it by ten minutes", 30, 10, true},
        {"set ahead ten years", 10 * 365.25 * 24 * 60, OfflineControl::kMaxOfflineMinutes, true},
        {"back to where it was", -10 * 365.25 * 24 * 60, 0, false},
        {"ahead again by the same", 10 * 365.25 * 24 * 60, 0, false},
        {"then a real absence", 8, 8, true},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        engine->SetFocus(false);
        engine->clock().Shift(step.shiftMinutes * 60);
        EXPECT_NEAR(offline->GetOfflineTime(), step.away, 1e-3);
        engine->SetFocus(true);
        EXPECT_EQ(PanelOpen(), step.panel);
        if (UIRoot::Inst->Get<OfflinePanel>()) UIRoot::Inst->Close<OfflinePanel>();
        engine->Tick(1.0 / 60.0);
        // Back in the game, nothing more is away, and a second of play does not change that.
        EXPECT_NEAR(offline->GetOfflineTime(), 0, 1e-3);
        EvtDispatcher::Trigger(Events::OnTimeChange);
        EXPECT_NEAR(offline->GetOfflineTime(), 0, 1e-3);
    }
}

TEST_F(OfflineControlTest, StampsThatAreNoMomentOfPlayNeverGiveAbsurdTimes) {
    StartScene();
    const int64_t now = DataContral::playerData->OfflineTime;
    const int64_t fortyDays = 40LL * 86'400 * 10'000'000;
    struct Case {
        const char* what;
        int64_t stamp;
        double away;
        bool replacedByNow;  // the next recording puts now in its place
    };
    const Case cases[] = {
        {"year 1, no local mark", 1, OfflineControl::kMaxOfflineMinutes, true},
        {"smallest value", INT64_MIN, OfflineControl::kMaxOfflineMinutes, true},
        {"largest value", INT64_MAX, 0, false},
        {"forty days ahead", now + fortyDays, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DataContral::playerData->OfflineTime = c.stamp;
        const double away = offline->GetOfflineTime();
        EXPECT_GE(away, 0);
        EXPECT_LE(away, OfflineControl::kMaxOfflineMinutes);
        EXPECT_NEAR(away, c.away, 1e-3);
        offline->SaveTime();
        EXPECT_EQ(DataContral::playerData->OfflineTime == c.stamp, !c.replacedByNow);
    }
}

// The home scene replaces the world scene for a while: time spent there is play, not time away;
// an absence taken from the home scene is still one.
TEST_F(OfflineControlTest, TimeInAnotherSceneIsPlay) {
    std::filesystem::create_directories(content / "scenes");
    content.Write("scenes/World.json",
                  R"({"name": "World", "roots": [{"name": "OfflineControl",
                      "components": [{"type": "OfflineControl"}]}]})");
    content.Write("scenes/Home.json", R"({"name": "Home", "roots": []})");
    eng::GameObject::DontDestroyOnLoad(UIRoot::Inst->gameObject());
    auto load = [&](const char* scene) {
        engine->scenes().LoadScene(scene);
        for (int i = 0; i < 3; ++i) engine->Tick(1.0 / 60.0);
    };
    // Seconds of play pass: the once-a-second tick the persistent services raise.
    auto play = [&](int seconds) {
        for (int i = 0; i < seconds; ++i) {
            engine->clock().Shift(1);
            EvtDispatcher::Trigger(Events::OnTimeChange);
        }
    };
    struct Case {
        const char* what;
        double awayAtHome;  // minutes the application is left while the home scene is shown
        bool panel;         // the offline panel opens (at home or back in the world)
    };
    for (const Case& c : {Case{"400 s at home", 0, false}, Case{"ten minutes away", 10, true}}) {
        SCOPED_TRACE(c.what);
        load("World");
        ASSERT_NE(OfflineControl::Inst, nullptr);
        play(10);
        load("Home");
        play(400);
        if (c.awayAtHome > 0) Away(c.awayAtHome);
        bool shown = PanelOpen();
        load("World");
        play(1);
        shown = shown || PanelOpen();
        EXPECT_EQ(shown, c.panel);
        EXPECT_NEAR(OfflineControl::Inst->GetOfflineTime(), 0, 1e-6);
        EXPECT_EQ(EvtDispatcher::ListenerCount(Events::OnTimeChange), 1u);
        if (BasePanel* p = UIRoot::Inst->Get<OfflinePanel>()) p->Destroy();
        UIRoot::Inst->m_currentUI.clear();
        eng::GameObject::Destroy(OfflineControl::Inst->gameObject());
        engine->Tick(1.0 / 60.0);
    }
}

TEST(OfflineMinutesTest, ClampedToTheCap) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double minutes, cap, paid;
    };
    for (const Case& c :
         {Case{30, 120, 30}, Case{600, 120, 120}, Case{-5, 120, 0}, Case{nan, 120, 0},
          Case{inf, 120, 120}, Case{-inf, 120, 0}, Case{30, -1, 0}, Case{30, nan, 0}}) {
        SCOPED_TRACE(testing::Message() << c.minutes << " capped at " << c.cap);
        EXPECT_EQ(OfflineControl::ClampOfflineMinutes(c.minutes, c.cap), c.paid);
    }
}

}  // namespace
