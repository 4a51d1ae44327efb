// The player's character: weight written through to the saved record, the exact-10 event, the
// wait and eat speeds from taps and the click buff, the bite's worth with the double buffs,
// selling, parking the weight for a battle, and the skins of a first start.
#include <gtest/gtest.h>

#include "engine/render/MeshRenderer.h"
#include "gameplay/BattleDoubleBuff.h"
#include "gameplay/BuffMgr.h"
#include "gameplay/DoubleBuff.h"
#include "gameplay/GameContral.h"
#include "gameplay/Player.h"
#include "tests/gameplay/WorldFixture.h"

namespace {

// Drives the player's character through weight, speed, bite, sale, battle and skin changes, and
// compares its state with the saved record. Tests that need the buffs, machine levels or control
// flags load the full world through SetUpWorld and take the player from GameContral. The others
// make a lone character, which still writes to the same record. Animator parameters are read back
// only after the matching refresh has been called.
class PlayerTest : public WorldFixture {
  protected:
    Player* player = nullptr;
    GameContral* gc = nullptr;
    void SetUpWorld() {
        LoadWorld();
        gc = GameContral::Inst;
        ASSERT_NE(gc, nullptr);
        player = gc->Player.get();
        ASSERT_NE(player, nullptr);
    }
    float Param(const char* name) { return player->animator->GetFloat(name); }
};

TEST_F(PlayerTest, WeightIsWrittenThroughToTheSavedRecord) {
    player = MakeCharacter<Player>("Player");
    // Below the width threshold a gain goes in full to both the X and the Y value, so all three
    // read 40.
    player->AddWeight(40);
    EXPECT_EQ(data->Power, 40);
    EXPECT_EQ(data->XWeightValue, 40);
    EXPECT_EQ(data->YWeightValue, 40);
    EXPECT_EQ(data->MaxPlayerPower, 40);
    player->SetWeight(15);
    EXPECT_EQ(data->Power, 15);
    EXPECT_EQ(data->MaxPlayerPower, 40);  // a record is only raised
}

TEST_F(PlayerTest, OnGet10WeightComesOnlyAtExactlyTen) {
    player = MakeCharacter<Player>("Player");
    // The pointer leads to a live counter, so it can be read again after later events.
    int* tens = Count(Events::OnGet10Weight);
    // Values on both sides of ten, one of them only 0.001 away, show that neither crossing ten nor
    // coming near it raises the event.
    for (float w : {9.5f, 10.5f, 11.0f, 9.999f}) player->SetWeight(w);
    EXPECT_EQ(*tens, 0);
    player->SetWeight(0);
    player->AddWeight(10);  // a first bite worth 10
    EXPECT_EQ(*tens, 1);
}

TEST_F(PlayerTest, TapsAndTheClickBuffSetTheWaitAndEatSpeeds) {
    SetUpWorld();
    // Either source alone brings the wait speed to 100, but the eat speed rises to 1.25 only when
    // both are present.
    struct Case {
        bool tap, buff;
        float wait, eat;
    } cases[] = {{false, false, 1, 1},
                 {true, false, 100, 1},
                 {false, true, 100, 1},
                 {true, true, 100, 1.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.tap << c.buff);
        gc->HasHandClick = c.tap;
        gc->HasAccelerateBuff = c.buff;
        player->RefreshWaitSpeed();
        player->RefreshEatSpeed();
        EXPECT_FLOAT_EQ(Param("WaitSpeed"), c.wait);
        EXPECT_FLOAT_EQ(Param("EatSpeed"), c.eat);
    }
    // With both sources off, the machine's level decides the wait speed: a pause of 0.5 s gives 1
    // / 0.5 = 2.
    gc->HasHandClick = gc->HasAccelerateBuff = false;
    model->MachineItem.SetLV(2);  // a 0.5 s pause without taps
    player->RefreshWaitSpeed();
    EXPECT_FLOAT_EQ(Param("WaitSpeed"), 2);
    gc->HasHandClick = true;  // a recent tap wins whatever the machine
    player->RefreshWaitSpeed();
    EXPECT_FLOAT_EQ(Param("WaitSpeed"), 100);
}

TEST_F(PlayerTest, ABiteIsWorthTheItemTimesThePowerAndTwiceThatUnderADoubleBuff) {
    SetUpWorld();
    DataContral::CurrentWorld().CurrentItemIndex = 3;  // bites of 5
    model->UpPowerItem.SetLV(2);                       // x 2
    // 5 x 2 = 10 without a buff; an active double buff makes it 20.
    EXPECT_EQ(player->WeightReward(), 10);
    BuffMgr::Inst().AddBuff(std::make_unique<DoubleBuff>("DoubleBuff", 45));
    EXPECT_EQ(player->WeightReward(), 20);
    BuffMgr::Inst().GetBuff<DoubleBuff>()->Pause();  // a paused double buff gives nothing
    EXPECT_EQ(player->WeightReward(), 10);
    // The paused buff is still held, so the result is 20 and not 40: only the battle buff doubles
    // here.
    BuffMgr::Inst().AddBuff(std::make_unique<BattleDoubleBuff>("BattleDoubleBuff", 25));
    EXPECT_EQ(player->WeightReward(), 20);
}

TEST_F(PlayerTest, SellingCreditsTheWeightTimesTheMultipleAndClearsIt) {
    SetUpWorld();
    player->AddWeight(12);
    // Read after the gain, so the last check shows that a sale leaves the best weight alone.
    float record = data->MaxPlayerPower;
    float money = data->Money;
    player->Sell(3);
    // 12 x 3 = 36 on top of whatever the loaded world started with.
    EXPECT_EQ(data->Money, money + 36);
    EXPECT_EQ(player->Weight(), 0);
    EXPECT_EQ(data->Power, 0);
    EXPECT_EQ(player->XWeightValue, 0);
    EXPECT_EQ(data->YWeightValue, 0);
    EXPECT_EQ(data->MaxPlayerPower, record);
}

TEST_F(PlayerTest, ASaleWithoutTheMainPanelIsStillPaid) {
    // No world is loaded, so the payment has to go through with only the fixture and this
    // character present.
    player = MakeCharacter<Player>("Player");
    player->AddWeight(7);
    player->Sell(1);
    EXPECT_EQ(data->Money, 7);
    EXPECT_EQ(player->Weight(), 0);
}

TEST_F(PlayerTest, ParkingTheWeightForABattleRestoresItExactly) {
    player = MakeCharacter<Player>("Player");
    player->AddWeight(260);  // past the width threshold
    // The fraction makes the sum inexact in a float, so the exact comparisons below would expose a
    // restore that rebuilt the weight with different rounding.
    player->AddWeight(0.3f);
    // Lets the body take its shape before the scales are noted down.
    Run(0.2);
    float w = player->Weight(), xw = player->XWeightValue, yw = player->YWeightValue;
    eng::Vec3 bone = player->Bone->localScale();
    eng::Vec3 body = player->Model->localScale();
    player->SaveWeight();
    EXPECT_EQ(player->Weight(), 0);
    EXPECT_EQ(data->Power, 0);
    // Time at zero weight lets the shape change, so that matching scales afterwards prove a
    // restore and not merely an untouched body.
    Run(0.2);
    player->LoadWeight();
    Run(0.2);
    EXPECT_EQ(player->Weight(), w);
    EXPECT_EQ(player->XWeightValue, xw);
    EXPECT_EQ(player->YWeightValue, yw);
    EXPECT_EQ(player->Bone->localScale(), bone);
    EXPECT_EQ(player->Model->localScale(), body);
}

TEST_F(PlayerTest, AFirstStartShowsTheZeroShapeTheDefaultHatNoGlassesAndColourSeven) {
    SetUpWorld();
    EXPECT_NEAR(player->Bone->localScale().x, 0.1f, 1e-6f);
    EXPECT_TRUE(player->Skin.DefultHat->gameObject()->activeSelf());
    // Hats and glasses are checked child by child, since each piece is shown or hidden on its own;
    // the default hat is a separate object.
    for (eng::Transform* set : {player->Skin.Hats.get(), player->Skin.Glasses.get()})
        for (int i = 0; i < set->childCount(); ++i)
            EXPECT_FALSE(set->GetChild(i)->gameObject()->activeSelf());
    // Compares the material pointer, so the renderer must share the configured material and not
    // hold a copy.
    EXPECT_EQ(player->Skin.BodyRenderer->sharedMaterial(), DataContral::Config->ColorMats[7]);
    EXPECT_TRUE(player->IsPlay);
}

}  // namespace
