// The shipped scenes: the world builds without an error line, with a resting player reading 8;
// the home scene shows its parts for the saved levels, binds its rows and leads back to the world;
// a home visit stops only the delayed actions of the room's own objects.
#include <gtest/gtest.h>

#include "core/ToolManager.h"
#include "data/HighItemModel.h"
#include "engine/core/Scene.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "gameplay/BasePerson.h"
#include "gameplay/GameContral.h"
#include "gameplay/HomeControl.h"
#include "gameplay/OtherAI.h"
#include "gameplay/Player.h"
#include "tests/gameplay/WorldFixture.h"
#include "ui/HomeItemCom.h"
#include "ui/LoadPanel.h"
#include "ui/MainPanel.h"
#include "ui/UIRoot.h"

namespace {

class WorldScenesTest : public WorldFixture {};

TEST_F(WorldScenesTest, TheWorldSceneBuildsCompletely) {
    LoadWorld(2);
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    GameContral* gc = GameContral::Inst;
    ASSERT_NE(gc, nullptr);
    EXPECT_NEAR(gc->Player->Hight(), 8, 1e-3f);
    ASSERT_EQ(gc->OtherAIList.size(), 8u);
    for (size_t i = 0; i < 8; ++i) EXPECT_EQ(gc->OtherAIList[i]->ID, int(i) + 1);
    EXPECT_NE(UIRoot::Inst->Get<MainPanel>(), nullptr);
}

TEST_F(WorldScenesTest, TheHomeShowsTheSavedLevelsAndLeadsBackToTheWorld) {
    for (const char* p : {"UIRoot", "Persistent/VFX"})
        eng::GameObject::DontDestroyOnLoad(engine.resources().Instantiate(p));
    data->FloorsLV = 3;
    data->FurnituresLV = 7;  // beyond the four versions: none is shown
    ASSERT_TRUE(engine.scenes().LoadSceneNow("Home"));
    int* entered = Count(Events::OnEnterHome);
    Run(0.1);
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
    HomeControl* home = HomeControl::Inst;
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(*entered, 1);
    auto shown = [](eng::Transform* part) {
        std::vector<bool> v;
        for (int i = 0; i < part->childCount(); ++i)
            v.push_back(part->GetChild(i)->gameObject()->activeSelf());
        return v;
    };
    EXPECT_EQ(shown(home->Walls), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(shown(home->Floors), (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(shown(home->Furnitures), (std::vector<bool>(4, false)));
    ASSERT_EQ(home->homeItems.size(), 3u);
    EXPECT_EQ(home->homeItems[0]->LvTxt->text(), "Lv.1");
    EXPECT_EQ(home->homeItems[0]->ConsumeTxt->text(), "800");
    EXPECT_FALSE(home->homeItems[0]->Btn->interactable());
    data->Money = 800;
    MainPanel::SetMoney(0);  // a money change redraws the rows
    EXPECT_TRUE(home->homeItems[0]->Btn->interactable());

    home->Back->Press();
    EXPECT_NE(UIRoot::Inst->Get<LoadPanel>(), nullptr);
    Run(0.1);
    EXPECT_EQ(engine.activeScene().name(), "S1");
    Run(2.1);
    EXPECT_EQ(UIRoot::Inst->Get<LoadPanel>(), nullptr);
}

TEST_F(WorldScenesTest, AHomeVisitStopsOnlyTheRoomsOwnDelayedActions) {
    LoadWorld();
    GameContral* gc = GameContral::Inst;
    MainPanel* panel = UIRoot::Inst->Get<MainPanel>();
    ASSERT_NE(gc, nullptr);
    ASSERT_NE(panel, nullptr);
    gc->Player->AddWeight(20);
    const float xBefore = data->XWeightValue, yBefore = data->YWeightValue;
    gc->ReadyBattle();
    gc->EndBattle(1, 30);          // the reward comes 0.5 s later, the battle button 20 s later
    panel->SleepUnlockADButton();  // the free-food offer, 300 s later
    HighItemModel* track = model->HighItems.at(0);
    track->ADSleep();  // a video level sleeps 30 s
    ASSERT_FALSE(panel->BattleBtn->gameObject()->activeSelf());
    ASSERT_FALSE(panel->UnlockADButton->gameObject()->activeSelf());
    ASSERT_FALSE(track->CanShowAD);

    ASSERT_TRUE(engine.scenes().LoadSceneNow("Home"));
    Run(0.1);
    HomeControl* home = HomeControl::Inst;
    ASSERT_NE(home, nullptr);
    bool roomAction = false, gameAction = false;
    ToolManager::inst()->DoAction(5, home->Canvas->gameObject(), [&] { roomAction = true; });
    ToolManager::inst()->DoAction(5, [&] { gameAction = true; });
    Run(0.5);
    // The battle's reward came while the world was away: the record has it for the player
    // character to read back.
    EXPECT_FLOAT_EQ(data->Power, 50);
    EXPECT_FLOAT_EQ(data->XWeightValue, BasePerson::AddToWidth(xBefore, 30));
    EXPECT_FLOAT_EQ(data->YWeightValue, BasePerson::AddToHeight(yBefore, 30));
    home->Back->Press();
    // Long frames: the free-food offer is five minutes away.
    for (int i = 0; i < 310 * 4; ++i) engine.Tick(0.25);
    ASSERT_EQ(engine.activeScene().name(), "S1");
    EXPECT_FALSE(roomAction);
    EXPECT_TRUE(gameAction);
    EXPECT_TRUE(panel->BattleBtn->gameObject()->activeSelf());
    EXPECT_TRUE(panel->UnlockADButton->gameObject()->activeSelf());
    EXPECT_TRUE(track->CanShowAD);
}

}  // namespace
