// The ad notice panel from its shipped layout: it pauses the countdown while open, its open
// button freezes game time and runs the stored action, closing gives one key.
#include <gtest/gtest.h>

#include <memory>

#include "core/EvtDispatcher.h"
#include "data/DataContral.h"
#include "data/GameConfigurations.pb.h"
#include "data/PlayerData.h"
#include "data/PlayerModel.h"
#include "engine/core/Engine.h"
#include "engine/ui/Selectable.h"
#include "services/ADTipPanel.h"
#include "services/MaxADHandler.h"
#include "ui/UIRoot.h"

namespace {

class ADTipPanelTest : public ::testing::Test {
  protected:
    std::unique_ptr<eng::Engine> engine;

    ADTipPanelTest() {
        eng::EngineConfig cfg;
        cfg.contentDir = MUNCHORA_CONTENT_DIR;
        engine = std::make_unique<eng::Engine>(std::move(cfg));
        auto* ui = eng::GameObject::Create("UIRoot", nullptr, true);
        eng::GameObject::Create("Root", ui->transform(), true);
        ui->AddComponent<UIRoot>();
        DataContral::ExcleData = std::make_unique<GameConfigurations>();
        DataContral::playerData = std::make_unique<PlayerData>();
        DataContral::playerData->InitDefault();
        DataContral::Player = std::make_unique<PlayerModel>(*DataContral::playerData);
    }
    static void Press(eng::Button* b) {
        ASSERT_TRUE(b);
        b->Press();
    }
};

TEST_F(ADTipPanelTest, OpenWatchAndCloseForAKey) {
    MaxADHandler* ads = MaxADHandler::Inst();
    ads->IsPause = false;
    ADTipPanel* panel = UIRoot::Inst->Add<ADTipPanel>();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(ads->IsPause);

    int watched = 0, moneyEvents = 0;
    panel->Wait(5, [&] { ++watched; });
    Press(panel->OpenBtn.get());
    EXPECT_EQ(watched, 1);
    EXPECT_EQ(engine->time().timeScale(), 0);

    static int key;
    EvtDispatcher::AddListener(
        Events::OnMoneyChange,
        EvtListener::Keyed(this, &key, [&](const EvtArgs&) { ++moneyEvents; }));
    int keys = DataContral::playerData->KeyNum;
    float money = DataContral::playerData->Money;
    eng::Button* open = panel->OpenBtn.get();
    Press(panel->CloseBtn.get());
    EXPECT_EQ(UIRoot::Inst->Get<ADTipPanel>(), nullptr);
    EXPECT_EQ(DataContral::playerData->KeyNum, keys + 1);
    EXPECT_EQ(DataContral::playerData->Money, money);  // the key flight credits no money
    EXPECT_EQ(moneyEvents, 1);
    EXPECT_FALSE(ads->IsPause);
    // Closed once: its buttons no longer act, and a second close finds nothing to close.
    Press(open);
    EXPECT_EQ(watched, 1);
    UIRoot::Inst->Close<ADTipPanel>();
    EXPECT_EQ(DataContral::playerData->KeyNum, keys + 1);
    engine->Tick(1.0 / 60.0);
    EXPECT_TRUE(UIRoot::Inst->m_currentUI.empty());
}

}  // namespace
