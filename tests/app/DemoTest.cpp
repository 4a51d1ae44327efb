// The headless run without a script (what scripts/run does without a display) plays the demo and
// ends with a short account for people, not with the game's whole state.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>

#include "tests/GameProcess.h"

namespace {

TEST(HeadlessDemo, EndsWithAShortAccountOfWhatItDidAndWhereThingsAre) {
    const auto dir =
        std::filesystem::temp_directory_path() /
        ("munchora-demo-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    std::filesystem::remove_all(dir);
    test::GameProcess game;
    ASSERT_TRUE(game.Start({"--headless", "--data-dir", dir.string(), "--seed", "3"}));
    std::string all;
    while (auto line = game.ReadLine(std::chrono::seconds(120))) {
        EXPECT_NE(line->rfind('{', 0), 0u) << "a JSON line: " << line->substr(0, 80);
        all += *line + "\n";
    }
    EXPECT_EQ(game.Wait(), 0) << all;
    EXPECT_LT(all.size(), 1500u) << all;
    for (const char* said : {"agreement was accepted", "ate [1-9][0-9]* bites",
                             "paid [1-9][0-9.]* money", "step [1-9]", "--script FILE"})
        EXPECT_TRUE(std::regex_search(all, std::regex(said))) << said << " in\n" << all;
    EXPECT_NE(all.find((dir / "save.db").string()), std::string::npos) << all;
    EXPECT_NE(all.find((dir / "munchora.log").string()), std::string::npos) << all;
    std::filesystem::remove_all(dir);
}

}  // namespace
