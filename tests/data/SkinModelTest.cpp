// Skin ownership over the starting records, and the random "not what the player wears" pick.
#include <gtest/gtest.h>

#include <vector>

#include "data/PlayerData.h"
#include "data/SkinModel.h"
#include "engine/core/Engine.h"

namespace {

class SkinModelTest : public ::testing::Test {
  protected:
    eng::Engine engine{eng::EngineConfig{}};
    PlayerData data = [] {
        PlayerData p;
        p.InitDefault();
        return p;
    }();
    SkinModel color{data.Color}, hat{data.Hat};

    // Chi-squared of 9000 picks against a uniform spread over the indices other than `worn`.
    double UniformityOfPicks(const SkinModel& m, int worn) {
        const int n = 9000;
        std::vector<int> counts(9, 0);
        for (int i = 0; i < n; ++i) {
            int k = m.GetNoSelectIndex();
            EXPECT_GE(k, 0);
            EXPECT_LT(k, 9);
            EXPECT_NE(k, worn);
            if (k >= 0 && k < 9) ++counts[size_t(k)];
        }
        int cells = worn >= 0 ? 8 : 9;
        double e = double(n) / cells, chi = 0;
        for (int i = 0; i < 9; ++i)
            if (i != worn) chi += (counts[size_t(i)] - e) * (counts[size_t(i)] - e) / e;
        return chi;
    }
};

TEST_F(SkinModelTest, StartingColoursAreAllOwnedAndNoHatIs) {
    EXPECT_EQ(color.CurrentIndex(), 7);
    EXPECT_TRUE(color.IsAllSkinUnlock());
    EXPECT_TRUE(color.GetLockSkinList().empty());
    EXPECT_EQ(hat.CurrentIndex(), -1);
    EXPECT_FALSE(hat.IsAllSkinUnlock());
    EXPECT_EQ(hat.GetLockSkinList(), (std::vector<int32_t>{0, 1, 2, 3, 4, 5, 6, 7, 8}));

    hat.UnlockSkin(3);
    hat.SelectSkin(3);
    EXPECT_TRUE(hat.GetState(3));
    EXPECT_EQ(data.Hat.CurrentSkinIndex, 3);  // the model writes the saved record
    EXPECT_EQ(hat.GetLockSkinList().size(), 8u);
}

TEST_F(SkinModelTest, AStateListSavedEmptyIsReadSafely) {
    data.Hat.SkinStates.clear();
    EXPECT_TRUE(hat.IsAllSkinUnlock());
    EXPECT_FALSE(hat.GetState(4));
    hat.UnlockSkin(4);
    EXPECT_EQ(data.Hat.SkinStates, (std::vector<bool>{false, false, false, false, true}));
    hat.UnlockSkin(-1);  // ignored
}

TEST_F(SkinModelTest, NoSelectIndexNeverYieldsTheWornSkinAndSpreadsEvenly) {
    // Thresholds at p = 0.0001: 7 degrees of freedom (8 cells), then 8 (9 cells).
    EXPECT_LT(UniformityOfPicks(color, 7), 29.9);
    EXPECT_LT(UniformityOfPicks(hat, -1), 31.8);
    color.SelectSkin(0);
    EXPECT_LT(UniformityOfPicks(color, 0), 29.9);
}

}  // namespace
