// Time away: the binary date stamp, the offline panel after more than five minutes, and one
// recording listener however often focus returns.
#include <gtest/gtest.h>

#include <memory>

#include "core/EvtDispatcher.h"
#include "data/DataContral.h"
#include "data/PlayerData.h"
#include "engine/core/Engine.h"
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

}  // namespace
