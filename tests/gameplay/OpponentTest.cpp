// The battle opponent's food choice and pace odds, and the crowd rivals' rows, pace, visibility
// and labels.
#include <gtest/gtest.h>

#include <set>

#include "data/Const.h"
#include "engine/ui/Text.h"
#include "gameplay/AI.h"
#include "gameplay/OtherAI.h"
#include "tests/gameplay/WorldFixture.h"
#include "ui/UIRoot.h"

namespace {

TEST(OpponentFood, TheChoiceFollowsTheBattleCountAndStaysInTheTable) {
    eng::Engine engine{eng::EngineConfig{}};
    // Gathers the distinct results of 300 draws, so comparing sets checks both directions: an
    // index outside the expected set fails, and so does an expected one that never turns up.
    auto draws = [](int n, int itemIndex, int current, int count) {
        std::set<int> seen;
        for (int i = 0; i < 300; ++i)
            seen.insert(AI::ChooseFoodIndex(n, itemIndex, current, count));
        return seen;
    };
    EXPECT_EQ(draws(0, 10, 10, 51), (std::set<int>{9}));
    // Eating item 4 instead of 10 changes nothing here: the result is counted from the item index,
    // 10 - 1 = 9.
    EXPECT_EQ(draws(5, 10, 4, 51), (std::set<int>{9}));
    EXPECT_EQ(draws(0, 0, 0, 51), (std::set<int>{0}));  // -1 becomes 0
    // 5, 6, 10 and 11 battles sit on both sides of the two steps: from 6 the item index itself
    // joins the one below it, from 11 the one above does too.
    EXPECT_EQ(draws(6, 10, 10, 51), (std::set<int>{9, 10}));
    EXPECT_EQ(draws(10, 10, 10, 51), (std::set<int>{9, 10}));
    EXPECT_EQ(draws(11, 10, 10, 51), (std::set<int>{9, 10, 11}));
    // Zero battles gave a single choice above, but here the current item is count - 1, which
    // brings in index 50 without any battles.
    EXPECT_EQ(draws(0, 50, 50, 51), (std::set<int>{49, 50}));  // eating the last item
    // Every item unlocked but an earlier one eaten: one past the last becomes the last.
    EXPECT_EQ(draws(11, 50, 20, 51), (std::set<int>{49, 50}));
}

class OpponentTest : public WorldFixture {};

// Counts fast pace draws (WaitSpeed 100) over `n` switches of an inactive opponent (no follow-up
// timers are scheduled while it is inactive).
int FastDraws(AI* ai, int n) {
    int fast = 0;
    for (int i = 0; i < n; ++i) {
        ai->SwitchSpeed();
        float w = ai->animator->GetFloat("WaitSpeed");
        // Both values are exact in a float, so comparing with == is sound.
        EXPECT_TRUE(w == 100 || w == 2.5f) << w;
        fast += w == 100;
    }
    return fast;
}

TEST_F(OpponentTest, ThePaceIsFastOnAFifthOfTheDrawsAtFirstAndOnFourFifthsAfterTwelveBattles) {
    AI* ai = MakeCharacter<AI>("AI", "Opponent");
    ai->gameObject()->SetActive(false);
    EXPECT_EQ(AI::FastPercent(0), 20);
    EXPECT_EQ(AI::FastPercent(12), 80);
    EXPECT_EQ(AI::FastPercent(30), 80);
    // The deviation is sqrt(4000 x 0.2 x 0.8), about 25.3, and five of them make 127. A share of
    // 0.8 has the same spread, so one tolerance serves both checks.
    const int n = 4000;  // binomial: 5 standard deviations are about 127 draws
    EXPECT_NEAR(FastDraws(ai, n), 0.2 * n, 127);
    // The same opponent is kept while the battles are counted up, so its pace has to follow the
    // count at the time of each draw.
    for (int i = 0; i < 12; ++i) model->GetEventNum("battle_start", true);
    EXPECT_NEAR(FastDraws(ai, n), 0.8 * n, 127);
}

TEST_F(OpponentTest, InitPicksAnIdentitySkinsThatAreNotThePlayersAndNoWeight) {
    model->HatModel.SelectSkin(3);
    AI* ai = MakeCharacter<AI>("AI", "Opponent");
    DataContral::CurrentWorld().ItemIndex = 3;
    // Gives Init a weight to clear; without it the zero checks at the end would pass on an
    // untouched opponent.
    ai->AddWeight(40);
    // The skin is drawn anew by each Init, so a single pass could miss the player's hat 3 by luck.
    for (int i = 0; i < 50; ++i) {
        ai->Init();
        EXPECT_EQ(ai->CurrentIndex, 2);
        ASSERT_NE(ai->Data, nullptr);
        EXPECT_FALSE(ai->Skin.Hats->GetChild(3)->gameObject()->activeSelf());
        EXPECT_FALSE(ai->Skin.DefultHat->gameObject()->activeSelf());
    }
    EXPECT_EQ(ai->Weight(), 0);
    EXPECT_EQ(ai->XWeightValue, 0);
    EXPECT_EQ(ai->WeightReward(), 3);  // Cookie, power 1, never doubled
}

TEST_F(OpponentTest, ACrowdRivalPausesByItsRowHalfOfTheTimeTimesItsFactor) {
    auto* row = tables->mutable_m_otheraidata(0);
    row->set_eatspeed(0, 2);
    row->set_eatspeed(1, 0.5f);
    OtherAI* rival = MakeCharacter<OtherAI>("OtherAI", "Rival", true);
    rival->Init();
    // Ties the rival to the row changed above; with another row the draws would say nothing about
    // these speeds.
    ASSERT_EQ(rival->ID, 1);
    rival->gameObject()->SetActive(false);
    int oneSecond = 0;
    // sqrt(4000 x 0.5 x 0.5) is about 31.6, so counts from 1842 to 2158 pass.
    const int n = 4000;  // binomial, p = 0.5: 5 standard deviations are about 158 draws
    for (int i = 0; i < n; ++i) {
        rival->SwitchSpeed();
        float w = rival->animator->GetFloat("WaitSpeed");
        ASSERT_TRUE(w == 1.0f || w == 0.5f) << w;
        oneSecond += w == 1.0f;
    }
    EXPECT_NEAR(oneSecond, n / 2, 158);
}

TEST_F(OpponentTest, ACrowdRivalIsShownFromExactlyItsShowValueAndLabelsItsHeight) {
    tables->mutable_m_otheraidata(0)->set_showvalue(500);
    tables->mutable_m_otheraidata(0)->set_value(40);
    // One below the show value and exactly on it: the limit is inclusive. The later checks run for
    // the hidden rival too, so its weight, play state and label must be set either way.
    for (float best : {499.0f, 500.0f}) {
        SCOPED_TRACE(best);
        data->MaxPlayerPower = best;
        OtherAI* rival = MakeCharacter<OtherAI>("OtherAI", "Rival", true);
        rival->Init();
        EXPECT_EQ(rival->gameObject()->activeSelf(), best >= 500);
        EXPECT_EQ(rival->Weight(), 40);
        EXPECT_TRUE(rival->IsPlay);
        EXPECT_EQ(rival->WeightReward(), 0.1f);  // Apple x 0.1
        Run(0.2);
        EXPECT_EQ(rival->WeightTxt->text(),
                  UIRoot::GetNumStr(rival->Hight(), 2) + " kg");
        eng::GameObject::Destroy(rival->gameObject());
        Run(0.02);
    }
}

TEST_F(OpponentTest, CrowdLabelsSitAboveTheirHats) {
    // Hats 0 to 8 each appear once, in three groups by height; a changed hat order has to be
    // carried over here.
    struct Case {
        int hat;
        float y;
    } cases[] = {{1, 1.32f}, {5, 1.32f}, {7, 1.32f}, {0, 0.53f}, {8, 0.53f},
                 {2, 0.1f},  {3, 0.1f},  {4, 0.1f},  {6, 0.1f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(OtherAI::LabelHeight(c.hat), c.y) << c.hat;
}

}  // namespace
