// The scenario aid that prepares the player record: the named fields are overwritten and saved,
// everything else is kept, and a value of the wrong type is reported.
#include <gtest/gtest.h>

#include "app/RecordPatch.h"
#include "engine/core/Log.h"
#include "tests/data/ModelFixture.h"

namespace {

class RecordPatchTest : public ModelFixture {};

TEST_F(RecordPatchTest, OverwritesTheNamedFieldsAndKeepsTheRest) {
    data->ShowNewPlayerTutorial = true;
    data->ShowBattleTutorial = true;
    data->Money = 42;
    EXPECT_TRUE(
        app::RecordPatch::Apply({{"ShowNewPlayerTutorial", false}, {"ShowBattleTutorial", false}}));
    EXPECT_FALSE(data->ShowNewPlayerTutorial);
    EXPECT_FALSE(data->ShowBattleTutorial);
    EXPECT_EQ(data->Money, 42);
    auto saved = DataContral::Load<PlayerData>();
    EXPECT_FALSE(saved->ShowBattleTutorial);
    EXPECT_EQ(saved->Money, 42);
}

TEST_F(RecordPatchTest, AValueThatDoesNotFitItsFieldIsReported) {
    eng::Log::Capture log;
    data->Money = 42;
    EXPECT_FALSE(app::RecordPatch::Apply({{"Money", "lots"}, {"KeyNum", 3}}));
    EXPECT_TRUE(log.Contains("did not fit"));
    EXPECT_EQ(data->Money, 42);
    EXPECT_EQ(data->KeyNum, 0);
}

}  // namespace
