// The upgrade panel: its two rows on the machine and power tracks, the paid and the video level,
// the hidden debug button; and the home rows' level text.
#include <gtest/gtest.h>

#include "core/EvtDispatcher.h"
#include "data/Const.h"
#include "data/PlayerModel.h"
#include "engine/tween/Tween.h"
#include "services/MaxADHandler.h"
#include "tests/ui/PanelsFixture.h"
#include "ui/HighItemCom.h"
#include "ui/HighItemPanel.h"
#include "ui/HomeItemCom.h"

namespace {

class HighItemPanelTest : public PanelsFixture {
  protected:
    HighItemPanel* OpenPanel() {
        HighItemPanel* p = root()->Add<HighItemPanel>();
        EXPECT_NE(p, nullptr);
        // Row indexes this list, so both rows must exist before a test asks for one.
        EXPECT_EQ(p->highItemComs.size(), 2u);
        return p;
    }
    HighItemCom* Row(HighItemPanel* p, size_t i) { return p->highItemComs.at(i).get(); }
};

TEST_F(HighItemPanelTest, RowsShowTheirTracksAndBuyWithMoney) {
    // Half of the machine row's first price of 10, so its button starts disabled.
    data->Money = 5;
    HighItemPanel* p = OpenPanel();
    HighItemCom* machine = Row(p, 0);
    HighItemCom* power = Row(p, 1);
    EXPECT_EQ(machine->Model, &DataContral::Player->MachineItem);
    EXPECT_EQ(power->Model, &DataContral::Player->UpPowerItem);
    // Opening the panel raises this limit to 9999; the debug button test checks that closing puts
    // it back.
    EXPECT_EQ(MaxADHandler::Inst()->MaxTime(), 9999);

    EXPECT_EQ(TextOf(machine, "Lv"), "Lv.1");
    EXPECT_EQ(TextOf(machine, "List/UP/Consume"), "10");
    EXPECT_EQ(TextOf(machine, "CurrentValue"), "1.00");
    EXPECT_EQ(TextOf(machine, "NextValue"), "0.90");
    EXPECT_EQ(TextOf(power, "Info"), "每口增重 <color=#3BFF00>1</color>");
    EXPECT_FALSE(IsShown(machine, "List/Next"));
    EXPECT_FALSE(IsShown(machine, "List/UP/Advanced"));
    EXPECT_FALSE(Usable(machine, "List/UP"));

    // A money change re-enables the button as soon as the level is affordable.
    MainPanel::SetMoney(5);
    // 5 + 5 equals the price of 10 exactly, which is enough. The power row stays disabled on the
    // same money.
    ASSERT_TRUE(Usable(machine, "List/UP"));
    EXPECT_FALSE(Usable(power, "List/UP"));
    Press(machine, "List/UP");
    EXPECT_EQ(data->MachineItemLV, 2);
    // The price is taken in full, 10 - 10, and the row moves on to the next price, 50.
    EXPECT_EQ(data->Money, 0);
    EXPECT_EQ(TextOf(machine, "Lv"), "Lv.2");
    EXPECT_EQ(TextOf(machine, "List/UP/Consume"), "50");
    // The buy button punches inwards and comes back to its size.
    eng::Transform* up = At(machine, "List/UP");
    Frame();
    EXPECT_LT(up->localScale().x, 1);
    Run(0.3);
    // An exact comparison: the punch must end on the original scale, or repeated presses would let
    // the button drift in size.
    EXPECT_EQ(up->localScale(), eng::Vec3::One());
}

TEST_F(HighItemPanelTest, ATrackAtItsTopShowsMaxAndNoOffer) {
    data->MachineItemLV = 3;
    // Plenty of money, so only the top level can be what disables the button.
    data->Money = 1e6f;
    HighItemCom* machine = Row(OpenPanel(), 0);
    EXPECT_EQ(TextOf(machine, "List/UP/Consume"), "MAX");
    EXPECT_FALSE(Usable(machine, "List/UP"));
    EXPECT_FALSE(IsShown(machine, "List/ADButton"));
    data->Money = 0;
    // Writing the money field directly raises no event, so the row has to be refreshed by hand.
    // Elsewhere having no money brings up the video offer; here the top level must win.
    machine->RefreshUI();  // cannot pay either: still no offer at the top
    EXPECT_FALSE(IsShown(machine, "List/ADButton"));
    EXPECT_EQ(TextOf(machine, "NextValue"), "0.80");
}

// Follows the video path from end to end: the press only records which reward is wanted, the
// reward callback raises the level, and the row then hides its offer for about 30 seconds.
TEST_F(HighItemPanelTest, AGrantedVideoGivesALevelAndWithdrawsTheOfferWhileItSleeps) {
    HighItemPanel* p = OpenPanel();
    HighItemCom* power = Row(p, 1);
    ASSERT_TRUE(IsShown(power, "List/ADButton"));  // 0 money: the video is offered

    int moneyEvents = 0;
    // Counts money changes to prove that a level won by video does not pass through the money path
    // at all.
    EvtDispatcher::AddListener(
        Events::OnMoneyChange,
        EvtListener::Keyed(this, this, [&](const EvtArgs&) { ++moneyEvents; }));
    Press(power, "List/ADButton");
    EXPECT_EQ(MaxADHandler::Inst()->RewardEvtName, "earningup");
    EXPECT_EQ(data->UpPowerItemLV, 1);  // nothing before the reward
    // Plays the part of the ad service reporting a watched video.
    MaxADHandler::Inst()->ShowADCB(true);
    EXPECT_EQ(data->UpPowerItemLV, 2);
    EXPECT_EQ(data->Money, 0);
    EXPECT_EQ(moneyEvents, 0);
    EXPECT_EQ(TextOf(power, "Lv"), "Lv.2");
    EXPECT_FALSE(IsShown(power, "List/ADButton"));

    // Brackets the sleep: still hidden at 29.5 s, back at 30.5 s. Money is still 0, so only the
    // sleep can have kept the offer away.
    Run(29.5);
    EXPECT_FALSE(IsShown(power, "List/ADButton"));
    Run(1);
    EXPECT_TRUE(IsShown(power, "List/ADButton"));  // the sleep is over
    EXPECT_EQ(HighItemCom::Placement(1), "eatspeedup");
    // An index without a placement gives an empty name.
    EXPECT_EQ(HighItemCom::Placement(3), "");
}

TEST_F(HighItemPanelTest, EveryTenthDebugPressStartsANewCount) {
    HighItemPanel* p = OpenPanel();
    // Nine presses stay just below the limit; the tenth resets the count to 0 and the eleventh
    // makes it 1.
    for (int i = 0; i < 9; ++i) Press(p, "Root/Debug");
    EXPECT_EQ(p->num, 9);
    Press(p, "Root/Debug");
    EXPECT_EQ(p->num, 0);
    Press(p, "Root/Debug");
    EXPECT_EQ(p->num, 1);

    Press(p, "Root/Close");
    Frame();
    EXPECT_EQ(root()->Get<HighItemPanel>(), nullptr);
    EXPECT_EQ(MaxADHandler::Inst()->MaxTime(), Const::ADMaxTime);
}

TEST_F(HighItemPanelTest, HomeRowsShowTheirLevel) {
    eng::GameObject* go = eng::GameObject::Create("Row");
    // Builds the row by hand instead of from a layout. The named texts and the button are in place
    // before the row component is added and initialised.
    for (const char* child : {"Consume", "Lv", "Name"})
        eng::GameObject::Create(child, go->transform())->AddComponent<eng::Text>();
    go->AddComponent<eng::Button>();
    HomeItemCom* row = go->AddComponent<HomeItemCom>();
    // Exactly the first price, so this also checks that an equal amount is enough to buy.
    data->Money = 800;
    row->Init(&DataContral::Player->WallsItem);
    EXPECT_EQ(TextOf(row, "Lv"), "Lv.1");
    EXPECT_EQ(TextOf(row, "Consume"), "800");
    // The button sits on the row object itself, so the path is "." rather than a child's name.
    Press(row, ".");
    EXPECT_EQ(data->WallsLV, 2);
    EXPECT_EQ(TextOf(row, "Lv"), "Lv.2");
    EXPECT_FALSE(Usable(row, "."));
    Run(0.3);
    EXPECT_EQ(row->transform()->localScale(), eng::Vec3::One());
}

}  // namespace
