// The shipped resource configuration: every skin picture, body material and flag it names loads.
#include <gtest/gtest.h>

#include "data/ResourcesConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/Material.h"
#include "tests/engine/storage/TempDir.h"

namespace {

// Both tests build an engine over a content folder, load a configuration through it and inspect
// the resulting lists together with the captured errors. The content folder must be set before the
// engine is constructed, and the log capture must exist before Load, or the errors raised by
// loading would be missed. One test uses the shipped content, the other a temporary folder with
// deliberately bad entries.
TEST(ResourcesConfig, ShippedConfigurationNamesResourcesThatExist) {
    eng::EngineConfig cfg;
    cfg.contentDir = MUNCHORA_CONTENT_DIR;
    eng::Engine engine(cfg);
    eng::Log::Capture log;
    auto config = ResourcesConfig::Load("Config/ResourcesConfig");
    for (const auto* list :
         {&config->HatIcons, &config->GreyHatIcons, &config->ColorIcons, &config->GreyColorIcons,
          &config->GlassIcons, &config->GreyGlassIcons}) {
        ASSERT_EQ(list->size(), 9u);
        for (const auto& sprite : *list) EXPECT_NE(sprite, nullptr);
    }
    ASSERT_EQ(config->ColorMats.size(), 9u);
    for (const auto& m : config->ColorMats) EXPECT_NE(m, nullptr);
    EXPECT_EQ(config->CountryIcons.size(), 10u);
    for (const auto& flag : config->CountryIcons) EXPECT_NE(flag, nullptr);
    EXPECT_EQ(config->HatWeights.size(), 9u);
    EXPECT_TRUE(log.errors().empty());
}

TEST(ResourcesConfig, BadEntriesAreReportedAndKeepTheIndicesOfTheOthers) {
    test::TempDir content;
    std::filesystem::create_directories(content / "config");
    std::filesystem::create_directories(content / "sprites");
    content.Write("sprites/Skins.json", R"({"sprites": {"A": {"shape": "circle"}}})");
    content.Write(
        "config/ResourcesConfig.json",
        R"({"HatIcons": [5, "Skins/A"], "ColorMats": "Materials/X", "HatWeights": [1, "2"]})");
    eng::EngineConfig cfg;
    cfg.contentDir = content.path();
    eng::Engine engine(cfg);
    eng::Log::Capture log;
    auto config = ResourcesConfig::Load("Config/ResourcesConfig");
    // The number 5 is no resource name, so slot 0 stays null and the valid sprite keeps index 1.
    ASSERT_EQ(config->HatIcons.size(), 2u);
    EXPECT_EQ(config->HatIcons[0], nullptr);
    EXPECT_NE(config->HatIcons[1], nullptr);
    EXPECT_TRUE(config->ColorMats.empty());
    // An unreadable weight becomes 0 and holds its place.
    EXPECT_EQ(config->HatWeights, (std::vector<int>{1, 0}));
    // One error each for the 5, the ColorMats text that is not a list, and the quoted weight.
    EXPECT_EQ(log.errors().size(), 3u);

    // A missing configuration still yields an object, with empty lists.
    auto missing = ResourcesConfig::Load("Config/Nothing");
    EXPECT_TRUE(missing->HatIcons.empty());
}

}  // namespace
