// The game clock and autosave: the once-a-second event, the 60-second save and the saves on focus
// changes and quit.
#include <gtest/gtest.h>

#include <memory>

#include "core/EvtDispatcher.h"
#include "data/DataContral.h"
#include "data/PlayerData.h"
#include "engine/core/Engine.h"
#include "engine/storage/SaveStore.h"
#include "gameplay/GameSupport.h"

namespace {

class GameSupportTest : public ::testing::Test {
  protected:
    eng::Engine engine{eng::EngineConfig{}};  // no data folder: the store is in memory
    GameSupport* support = nullptr;
    int ticks = 0;

    GameSupportTest() {
        auto* go = eng::GameObject::Create("GameSupport");
        eng::GameObject::DontDestroyOnLoad(go);
        support = go->AddComponent<GameSupport>();
        static int key;
        EvtDispatcher::AddListener(
            Events::OnTimeChange,
            EvtListener::Keyed(this, &key, [this](const EvtArgs&) { ++ticks; }));
    }
    void LoadRecord() {
        DataContral::playerData = std::make_unique<PlayerData>();
        DataContral::playerData->InitDefault();
    }
    float StoredMoney() {
        auto v = engine.saveStore().Read(PlayerData::kSaveKey);
        return v ? (*v)["Money"].get<float>() : -1.0f;
    }
    void Run(double seconds) {
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) engine.Tick(1.0 / 60.0);
    }
};

TEST_F(GameSupportTest, TimeChangeComesOncePerFullSecondAndDropsTheRemainder) {
    EXPECT_EQ(GameSupport::Inst, support);
    support->Advance(0.6f);
    EXPECT_EQ(ticks, 0);
    support->Advance(0.5f);
    EXPECT_EQ(ticks, 1);
    EXPECT_EQ(support->UpdateTimeValue, 0);
    support->Advance(2.5f);  // a long frame still raises the event once
    EXPECT_EQ(ticks, 2);

    ticks = 0;
    Run(10);
    EXPECT_GE(ticks, 9);
    EXPECT_LE(ticks, 10);
    engine.time().SetTimeScale(0);  // game time frozen: no seconds pass
    Run(5);
    EXPECT_LE(ticks, 10);
    int frozen = ticks;
    Run(1);
    EXPECT_EQ(ticks, frozen);
}

TEST_F(GameSupportTest, SavesEverySixtySecondsOfGameTime) {
    LoadRecord();
    DataContral::playerData->Money = 5;
    Run(59.5);
    EXPECT_EQ(StoredMoney(), -1);  // not yet
    Run(1);
    EXPECT_EQ(StoredMoney(), 5);
    EXPECT_LT(support->SaveTimeValue, 1);
    DataContral::playerData->Money = 6;
    Run(58);
    EXPECT_EQ(StoredMoney(), 5);
}

TEST_F(GameSupportTest, SavesOnFocusChangesAndQuit) {
    engine.SetFocus(false);  // nothing loaded yet: nothing saved
    EXPECT_FALSE(engine.saveStore().HasKey(PlayerData::kSaveKey));
    LoadRecord();
    engine.Tick(1.0 / 60.0);  // the service starts
    DataContral::playerData->Money = 7;
    engine.SetFocus(false);
    EXPECT_EQ(StoredMoney(), 7);
    DataContral::playerData->Money = 8;
    engine.SetFocus(true);
    EXPECT_EQ(StoredMoney(), 8);
    DataContral::playerData->Money = 9;
    engine.Shutdown();
    EXPECT_EQ(StoredMoney(), 9);
}

}  // namespace
