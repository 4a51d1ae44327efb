// The scripted tutorials in the world scene: the first start's controls kept hidden and its first
// step waiting for exactly 10 weight, a battle tutorial asked for meanwhile dropped, a step whose
// target is missing ending the tutorial with everything revealed (and, for the battle tutorial,
// still leading to the skin tutorial), and the battle tutorial waiting for the main screen when
// another panel is open.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "gameplay/GameContral.h"
#include "gameplay/Player.h"
#include "tests/gameplay/WorldFixture.h"
#include "tutorial/ClickTutorial.h"
#include "tutorial/CustomTutorial.h"
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialPanel.h"
#include "ui/BuffPanel.h"
#include "ui/MainPanel.h"
#include "ui/UIRoot.h"

namespace {

class TutorialManagerTest : public WorldFixture {
  protected:
    MainPanel* main = nullptr;
    Player* player = nullptr;

    void Start() {
        LoadWorld();
        main = UIRoot::Inst->Get<MainPanel>();
        ASSERT_NE(main, nullptr);
        player = GameContral::Inst->Player.get();
        ASSERT_NE(player, nullptr);
    }
    TutorialPanel* Overlay() { return UIRoot::Inst->Get<TutorialPanel>(); }
    template <class T>
    static bool Shown(const eng::Ref<T>& e) {
        return e && e->gameObject()->activeInHierarchy();
    }
    // A finger's tap on the centre of a control of a screen canvas.
    template <class T>
    void TapOn(const eng::Ref<T>& e) {
        ASSERT_TRUE(e);
        eng::Vec3 c = e->gameObject()->rectTransform()->worldCenter();
        engine.input().QueuePointer(0, eng::PointerPhase::Down, {c.x, c.y});
        engine.input().QueuePointer(0, eng::PointerPhase::Up, {c.x, c.y});
        Run(2.0 / 60);
    }
};

TEST_F(TutorialManagerTest, TheFirstStepWaitsForExactlyTenWeight) {
    Start();
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_TRUE(TutorialManager::hasShow);
    EXPECT_FALSE(data->ShowNewPlayerTutorial);  // cleared as it starts
    EXPECT_EQ(Overlay()->index, 0);
    EXPECT_TRUE(Overlay()->Mask->gameObject()->activeInHierarchy());
    for (bool shown : {Shown(main->SellBtn), Shown(main->HighBtn), Shown(main->NewItemBtn),
                       Shown(main->SettingButton), Shown(main->RankingListTra)})
        EXPECT_FALSE(shown);

    player->SetWeight(12);  // past 10 without equalling it
    Run(0.5);
    EXPECT_EQ(Overlay()->index, 0);
    EXPECT_FALSE(Shown(main->SellBtn));
    player->SetWeight(10);
    Run(1.0 / 60);
    EXPECT_EQ(Overlay()->index, 1);
    EXPECT_TRUE(Shown(main->SellBtn));
    TapOn(main->SellBtn);
    EXPECT_EQ(player->Weight(), 0);
    EXPECT_EQ(Overlay()->index, 2);
}

TEST_F(TutorialManagerTest, ABattleTutorialAskedForDuringTheFirstIsDropped) {
    Start();
    GameContral::Inst->UnlockNewItem(false);
    GameContral::Inst->UnlockNewItem(false);  // the third item: the battle tutorial's trigger
    ASSERT_EQ(data->CurrentWorld().ItemIndex, 2);
    EXPECT_FALSE(data->ShowBattleTutorial);
    Run(0.1);
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_EQ(Overlay()->tutorials.size(), 5u);  // still the first tutorial's list alone
    EXPECT_EQ(Overlay()->index, 0);
    EXPECT_FALSE(Shown(main->BattleBtn));
}

TEST_F(TutorialManagerTest, AStepWithoutItsTargetEndsTheTutorialWithItsControlsRevealed) {
    Start();
    // Content lost on the way: the sell button is gone when the second step starts.
    eng::GameObject::Destroy(main->SellBtn->gameObject());
    Run(1.0 / 60);
    log.Clear();
    player->SetWeight(10);
    Run(2.0 / 60);
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_TRUE(log.Contains("first start 2"));
    EXPECT_EQ(Overlay(), nullptr);
    EXPECT_FALSE(TutorialManager::hasShow);
    for (bool shown : {Shown(main->HighBtn), Shown(main->NewItemBtn), Shown(main->SettingButton),
                       Shown(main->RankingListTra)})
        EXPECT_TRUE(shown);
    // Nothing is in the player's way: the next item is bought with a plain tap.
    MainPanel::SetMoney(100);
    Run(2.0 / 60);
    TapOn(main->NextItemBuyBtn);
    EXPECT_EQ(data->CurrentWorld().ItemIndex, 1);
}

TEST_F(TutorialManagerTest, ABattleTutorialEndedEarlyRevealsItsControlsAndStillLeadsToTheSkins) {
    data->ShowNewPlayerTutorial = false;
    Start();
    // Content lost on the way: the battle button is gone when the tutorial starts.
    eng::GameObject::Destroy(main->BattleBtn->gameObject());
    Run(1.0 / 60);
    log.Clear();
    TutorialManager::ShowBattleTutorial();
    ASSERT_EQ(log.errors().size(), 1u);
    EXPECT_TRUE(log.Contains("battle 1"));
    EXPECT_FALSE(TutorialManager::hasShow);
    Run(2.0 / 60);
    EXPECT_EQ(Overlay(), nullptr);
    for (bool shown : {Shown(main->UnlockADButton), Shown(main->SkinBtn), Shown(main->Record)})
        EXPECT_TRUE(shown);
    Run(1);  // the skin tutorial follows a second later, on the skin button
    ASSERT_NE(Overlay(), nullptr);
    EXPECT_TRUE(TutorialManager::hasShow);
    auto* step = dynamic_cast<ClickTutorial*>(Overlay()->currentTutorial);
    ASSERT_NE(step, nullptr);
    EXPECT_EQ(step->ClickTarget.get(), main->SkinBtn->transform());
}

TEST_F(TutorialManagerTest, TheBattleTutorialWaitsForTheMainScreenWhenAnotherPanelIsOpen) {
    data->ShowNewPlayerTutorial = false;
    Start();
    EXPECT_FALSE(Shown(main->BattleBtn));
    ASSERT_NE(UIRoot::Inst->Add<BuffPanel>(), nullptr);
    TutorialManager::ShowBattleTutorial();
    TutorialPanel* overlay = Overlay();
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(Shown(main->BattleBtn));  // at once, behind the other panel
    ASSERT_EQ(overlay->tutorials.size(), 4u);
    EXPECT_NE(dynamic_cast<CustomTutorial*>(overlay->currentTutorial), nullptr);
    EXPECT_FALSE(overlay->ClickRoot->gameObject()->activeInHierarchy());  // the panel is usable
    Run(1);
    EXPECT_EQ(overlay->index, 0);

    UIRoot::Inst->Close<BuffPanel>();  // back on the main screen
    Run(2.0 / 60);
    EXPECT_EQ(overlay->index, 1);
    EXPECT_TRUE(overlay->ClickRoot->gameObject()->activeInHierarchy());
    EXPECT_NEAR(overlay->FocusHand->localEulerAngles().y, 180, 1e-3);  // mirrored
}

}  // namespace
