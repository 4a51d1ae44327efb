// Upgrade tracks and home items: levels, values, prices, limits and what a level-up charges and
// reports.
#include <nlohmann/json.hpp>

#include "core/EvtDispatcher.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/HomeControl.h"
#include "tests/data/ModelFixture.h"

namespace {

// Checks the upgrade model against three small tables, with values and prices simple enough to
// work out by hand. The fixture's base builds the engine, the default record and the model first,
// and the track tables are filled afterwards, so the tracks must read their rows at call time
// rather than copy them when built. Tests set levels and money directly in the saved record, call
// the model, then read back the record, the reported events or the scene. Level n is row n - 1, so
// level 3 of the power track is worth 1 + 0.5 * 2 = 2.
class UpgradeTrackTest : public ModelFixture {
  protected:
    UpgradeTrackTest() {
        FillTrack(tables->mutable_m_conveyordata(), 20, 1.0f, -0.04f);
        FillTrack(tables->mutable_m_uppowerdata(), 25, 1.0f, 0.5f);
        FillTrack(tables->mutable_m_offlinedata(), 3, 0.1f, 0.1f);
        // Events collect in static state that outlives a test, so taking them here drops leftovers
        // and keeps the later count exact.
        MaxADHandler::TakeEvents();
    }
};

TEST_F(UpgradeTrackTest, TrackValuesAndPricesFollowTheTable) {
    HighItemModel& power = model->UpPowerItem;
    EXPECT_EQ(power.MaxLv(), 25);
    EXPECT_EQ(power.Value(), 1.0f);
    EXPECT_EQ(power.NextValue(), 1.5f);
    EXPECT_EQ(power.Consume(), 100.0f);
    data->Money = 99;
    EXPECT_FALSE(power.CanUp());
    data->Money = 250;
    EXPECT_TRUE(power.CanUp());

    power.AddLV(true);  // charges the price of the level being left
    EXPECT_EQ(power.LV(), 2);
    EXPECT_EQ(data->UpPowerItemLV, 2);
    EXPECT_EQ(data->Money, 150);
    // Without charging, the level still goes from 2 to 3 and is still reported, with a cost of 0.
    power.AddLV(false);
    EXPECT_EQ(data->Money, 150);
    // The machine track is at level 1, so this costs 100 and leaves 50.
    model->MachineItem.AddLV(true);
    nlohmann::json events = MaxADHandler::TakeEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0]["params"],
              (nlohmann::json{{"type", "earning"}, {"cost", 100}, {"level", 2}}));
    EXPECT_EQ(events[1]["params"],
              (nlohmann::json{{"type", "earning"}, {"cost", 0}, {"level", 3}}));
    EXPECT_EQ(events[2]["params"],
              (nlohmann::json{{"type", "eatspeed"}, {"cost", 100}, {"level", 2}}));
    model->OffineItem.AddLV(false);  // the offline track reports nothing
    EXPECT_TRUE(MaxADHandler::TakeEvents().empty());
}

TEST_F(UpgradeTrackTest, TopLevelIsTheLimit) {
    HighItemModel& machine = model->MachineItem;
    data->MachineItemLV = 20;
    // Ample money, so a refusal below can only come from the level limit.
    data->Money = 1e9f;
    EXPECT_EQ(machine.MaxLv(), 20);
    EXPECT_FALSE(machine.CanUp());
    EXPECT_TRUE(machine.IsMax());
    EXPECT_EQ(machine.NextValue(), machine.Value());
    machine.AddLV(true);
    EXPECT_EQ(data->MachineItemLV, 20);
    EXPECT_EQ(data->Money, 1e9f);

    // Levels outside the table (a longer table shipped before, or a level saved as 0) read the
    // nearest row instead of running off the table.
    data->MachineItemLV = 35;
    EXPECT_EQ(machine.Value(), machine.NextValue());
    data->MachineItemLV = 0;
    EXPECT_EQ(machine.Value(), 1.0f);
    // With no rows there is no nearest one to fall back on: the value is 0 and the track counts as
    // full.
    DataContral::ExcleData->clear_m_conveyordata();
    EXPECT_EQ(machine.MaxLv(), 0);
    EXPECT_EQ(machine.Value(), 0);
    EXPECT_TRUE(machine.IsMax());
}

TEST_F(UpgradeTrackTest, UpgradeCountsAndValueTexts) {
    data->Money = 100;
    EXPECT_TRUE(model->CanUpHighItem());
    // All three tables price level 1 at 100, yet only two tracks are counted.
    EXPECT_EQ(model->CanUpHighItemNum(), 2);
    data->MachineItemLV = 20;
    EXPECT_EQ(model->CanUpHighItemNum(), 1);
    data->Money = 0;
    EXPECT_FALSE(model->CanUpHighItem());

    // The machine value is 1 - 0.04 * 3 = 0.88 and is shown times 100, as is the offline value;
    // the power value is shown as it is.
    data->MachineItemLV = 4;  // 0.88
    data->UpPowerItemLV = 3;  // 2
    data->OffineItemLV = 2;   // 0.2
    // This engine has no localization table: each text shows its term and the number.
    EXPECT_EQ(model->MachineItem.ValueStr(), "high_MachineValue 88");
    EXPECT_EQ(model->UpPowerItem.ValueStr(), "high_PowerValue 2");
    EXPECT_EQ(model->OffineItem.ValueStr(), "high_OfflineValue 20");
}

TEST_F(UpgradeTrackTest, AdOfferSleepsForThirtySecondsOfGameTime) {
    HighItemModel& power = model->UpPowerItem;
    power.ADSleep();
    EXPECT_FALSE(power.CanShowAD);
    // At scale 0 the 2400 ticks of Run(40) add no game time, so the sleep must not advance.
    engine.time().SetTimeScale(0);
    Run(40);
    EXPECT_FALSE(power.CanShowAD);
    engine.time().SetTimeScale(1);
    // 29.9 seconds is 1794 ticks and the next 0.2 adds 12, so the checks fall clearly on either
    // side of 30 seconds and rounding in the summed steps cannot decide them.
    Run(29.9);
    EXPECT_FALSE(power.CanShowAD);
    Run(0.2);
    EXPECT_TRUE(power.CanShowAD);

    // A sleep still pending when the model is replaced does not touch the old one.
    model->MachineItem.ADSleep();
    // This replaces the model that power refers to, so power must not be used from here on. The
    // run then passes the moment the pending sleep would have ended.
    BuildModel();
    Run(31);
}

TEST_F(UpgradeTrackTest, HomeItemPricesAndLimits) {
    struct Case {
        HomeItemModel* item;
        int level;
        float price;
        std::string text;
    };
    for (const Case& c :
         {Case{&model->WallsItem, 1, 800, "1"}, Case{&model->WallsItem, 3, 200000, "3"},
          Case{&model->FurnituresItem, 2, 100000, "+2%"}, Case{&model->FloorsItem, 3, 550000, ""},
          Case{&model->FloorsItem, 0, 1500, ""}}) {
        c.item->SetLV(c.level);
        EXPECT_EQ(c.item->Consume(), c.price) << c.item->ID << " at " << c.level;
        EXPECT_EQ(c.item->ValueStr(), c.text) << c.item->ID << " at " << c.level;
    }

    HomeItemModel& walls = model->WallsItem;
    walls.SetLV(1);
    // The loop left floors at level 0 (1500) and furnitures at level 2 (100000), so between 799
    // and 800 only the walls can change the model-wide answer.
    data->Money = 799;
    EXPECT_FALSE(walls.CanUp());
    EXPECT_FALSE(model->CanUpHomeItem());
    data->Money = 800;
    EXPECT_TRUE(walls.CanUp());
    EXPECT_TRUE(model->CanUpHomeItem());
    int raised = 0;
    static int key;
    EvtDispatcher::AddListener(Events::OnHomeItemLvUp,
                               EvtListener::Keyed(this, &key, [&](const EvtArgs&) { ++raised; }));
    walls.AddLV();
    EXPECT_EQ(data->Money, 0);
    EXPECT_EQ(data->WallsLV, 2);
    EXPECT_EQ(raised, 1);

    // Level 4 is the top: despite the money, nothing is charged, raised or announced.
    data->FloorsLV = 4;
    data->Money = 1e7f;
    EXPECT_TRUE(model->FloorsItem.IsMax());
    EXPECT_FALSE(model->FloorsItem.CanUp());
    model->FloorsItem.AddLV();
    EXPECT_EQ(data->FloorsLV, 4);
    EXPECT_EQ(data->Money, 1e7f);
    EXPECT_EQ(raised, 1);
}

TEST_F(UpgradeTrackTest, HomeUpgradeShowsTheNextVersionAndPlaysItsOwnEffect) {
    auto* room = eng::GameObject::Create("Home");
    for (const char* part : {"Walls", "Floors", "Furnitures"}) {
        auto* p = eng::GameObject::Create(part, room->transform());
        for (const char* version : {"V1", "V2", "V3", "V4"})
            eng::GameObject::Create(version, p->transform());
    }
    // Added after the named children exist, because the test reads home->Floors below without ever
    // assigning it.
    auto* home = room->AddComponent<HomeControl>();
    std::vector<eng::ParticleSystem*> effects;
    // The order matters: effects are picked by position, and the floor effect is last, at index 2,
    // unlike in the list of parts above.
    for (const char* name : {"WallsEffect", "FurnitureEffect", "FloorEffect"}) {
        auto* fx = eng::GameObject::Create(name, room->transform());
        effects.push_back(fx->AddComponent<eng::ParticleSystem>());
        effects.back()->Stop();  // it played when it was enabled
        home->Particles.emplace_back(effects.back());
    }
    ASSERT_EQ(HomeControl::Inst, home);
    auto shownFloor = [&] {
        std::vector<bool> v;
        for (int i = 0; i < 4; ++i)
            v.push_back(home->Floors->GetChild(i)->gameObject()->activeSelf());
        return v;
    };
    home->RefreshFloors();
    EXPECT_EQ(shownFloor(), (std::vector<bool>{true, false, false, false}));

    data->Money = 1500;
    // No refresh is called here, so the level-up itself has to reach HomeControl, which shows
    // child 1 (V2) for level 2.
    model->FloorsItem.AddLV();
    EXPECT_EQ(shownFloor(), (std::vector<bool>{false, true, false, false}));
    EXPECT_TRUE(effects[2]->isPlaying());
    EXPECT_FALSE(effects[0]->isPlaying());
    EXPECT_FALSE(effects[1]->isPlaying());

    data->FloorsLV = 9;  // beyond the versions: every version hidden
    home->RefreshFloors();
    EXPECT_EQ(shownFloor(), (std::vector<bool>(4, false)));
}

}  // namespace
