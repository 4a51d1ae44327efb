// The player model's rules: height tasks, keys, event counters, eat counts, unlock questions,
// and the money setter they charge through.
#include <nlohmann/json.hpp>

#include "core/EvtDispatcher.h"
#include "tests/data/ModelFixture.h"
#include "ui/MainPanel.h"

namespace {

// The tests put the player record or the small tables into a known state, call the model or the
// money setter, and read the outcome from that same record, because the model writes its results
// there. EventCounter adds the notification side: once Listen has bound its three handlers, every
// key, task or money event raises a number, so Listen has to come before the action under test.
// Reports sent to MaxADHandler are checked by taking its queue, which is emptied first so that
// only the test's own reports are compared.
struct EventCounter {
    int keys = 0, tasks = 0, money = 0;
    void OnKey() { ++keys; }
    void OnTask() { ++tasks; }
    void OnMoney() { ++money; }
    void Listen() {
        EvtDispatcher::AddListener(Events::OnKeyChange,
                                   EvtListener::Bind(this, &EventCounter::OnKey));
        EvtDispatcher::AddListener(Events::OnComplteHightTask,
                                   EvtListener::Bind(this, &EventCounter::OnTask));
        EvtDispatcher::AddListener(Events::OnMoneyChange,
                                   EvtListener::Bind(this, &EventCounter::OnMoney));
    }
};

using PlayerModelTest = ModelFixture;

TEST_F(PlayerModelTest, OneHeightCanCompleteSeveralTasksInOrder) {
    AddTask(1, 1.9f);  // rewards are whole keys, truncated
    AddTask(2, 2.5f);
    AddTask(5, 3);
    EventCounter events;
    events.Listen();
    // Height 3 passes the targets 1 and 2 but not 5. Each reward is truncated by itself, 1.9 to 1
    // and 2.5 to 2, giving 3 keys; truncating the sum 4.4 would give 4. Each completed task also
    // raises its own key event.
    model->ChackHightTask(3);
    EXPECT_EQ(data->HightTaskIndex, 2);
    EXPECT_EQ(data->KeyNum, 3);
    EXPECT_EQ(events.tasks, 2);
    EXPECT_EQ(events.keys, 2);
    ASSERT_NE(model->GetCurrentHightTask(), nullptr);
    EXPECT_EQ(model->GetCurrentHightTask()->targeth(), 5);

    model->ChackHightTask(4.99f);
    EXPECT_EQ(data->HightTaskIndex, 2);
    model->ChackHightTask(100);
    EXPECT_TRUE(model->IsHightTaskOver());
    EXPECT_EQ(model->GetCurrentHightTask(), nullptr);
    model->ChackHightTask(1000);  // all done: nothing more
    // The third task added 3 keys to the earlier 3, and the call at height 1000 added none.
    EXPECT_EQ(data->KeyNum, 6);
    EXPECT_EQ(events.tasks, 3);
}

TEST_F(PlayerModelTest, AnEmptyTaskTableMeansAllTasksAreDone) {
    EXPECT_TRUE(model->IsHightTaskOver());
    EXPECT_EQ(model->GetCurrentHightTask(), nullptr);
    model->ChackHightTask(50);
    EXPECT_EQ(data->KeyNum, 0);
    AddTask(1, 1);
    data->HightTaskIndex = -3;  // a record edited by hand: no task, and no crash
    EXPECT_EQ(model->GetCurrentHightTask(), nullptr);
    model->ChackHightTask(50);
}

TEST_F(PlayerModelTest, KeysCountersAndSkinUnlocking) {
    EXPECT_FALSE(model->CanUnlockNewSkin());
    model->SetKey(10);
    EXPECT_TRUE(model->CanUnlockNewSkin());
    model->SetKey(-12);  // spending has no lower bound
    EXPECT_EQ(data->KeyNum, -2);

    EXPECT_FALSE(data->EventNum.has_value());
    // Even a query that does not count creates the map and stores a zero entry for the name.
    EXPECT_EQ(model->GetEventNum("battle_finish", false), 0);
    ASSERT_TRUE(data->EventNum.has_value());
    EXPECT_EQ(data->EventNum->count("battle_finish"), 1u);
    EXPECT_EQ(model->GetEventNum("battle_start", true), 1);
    EXPECT_EQ(model->GetEventNum("battle_start", true), 2);
    EXPECT_EQ(model->GetEventNum("battle_finish", false), 0);
}

TEST_F(PlayerModelTest, EveryFiftiethItemEatenIsReported) {
    // The index is zero-based while the report counts from one, so 4 becomes level number 5 and
    // name Item5.
    data->CurrentWorld().CurrentItemIndex = 4;
    MaxADHandler::TakeEvents();
    for (int i = 0; i < 160; ++i) model->AddItemEatNum();
    EXPECT_EQ(data->EatNum, 160);
    nlohmann::json events = MaxADHandler::TakeEvents();
    ASSERT_EQ(events.size(), 3u);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(events[size_t(k)]["name"], "level_loop");
        EXPECT_EQ(events[size_t(k)]["params"],
                  (nlohmann::json{
                      {"eat_count", 50 * (k + 1)}, {"level_name", "Item5"}, {"level_number", 5}}));
    }
}

TEST_F(PlayerModelTest, NextItemCanBeUnlockedWhenAffordableAndNotTheLast) {
    AddItem("A", 0, 1);
    AddItem("B", 50, 2);
    AddItem("C", 500, 4);
    // The next item is B at 50, so 49 is one short and exactly 50 is enough.
    data->Money = 49;
    EXPECT_FALSE(model->CanUnlockNewItem());
    data->Money = 50;
    EXPECT_TRUE(model->CanUnlockNewItem());
    data->CurrentWorld().ItemIndex = 2;  // the last item: nothing to unlock, whatever the money
    data->Money = 1e9f;
    EXPECT_FALSE(model->CanUnlockNewItem());
}

TEST_F(PlayerModelTest, ConstructionRaisesTheBestWeightToTheCurrentOne) {
    data->Power = 40;
    data->MaxPlayerPower = 25;
    // The comparison is made while the model is built, so the changed record needs a new model.
    BuildModel();
    EXPECT_EQ(data->MaxPlayerPower, 40);
    data->Power = 10;
    BuildModel();
    EXPECT_EQ(data->MaxPlayerPower, 40);
}

TEST_F(PlayerModelTest, MoneyNeverGoesBelowZeroAndGainsAddToTheScore) {
    EventCounter events;
    events.Listen();
    data->Money = 30;
    MainPanel::SetMoney(-50);
    EXPECT_EQ(data->Money, 0);
    // Only gains count: the starting score of 150 survives the loss, then 20.5 makes it 170.5.
    EXPECT_EQ(data->Score, 150);
    MainPanel::SetMoney(20.5f);
    EXPECT_EQ(data->Money, 20.5f);
    EXPECT_EQ(data->Score, 170.5);
    EXPECT_EQ(events.money, 2);

    // The model works on the record by reference, so it is released first.
    DataContral::Player.reset();
    DataContral::playerData.reset();
    MainPanel::SetMoney(5);  // no record: nothing to change, no crash
}

}  // namespace
