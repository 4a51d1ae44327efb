// The shipped designer tables and texts: they convert and decode, keep the shape the game relies
// on, and keep the economy's pacing (through the economy model).
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "data/GameConfigurations.pb.h"
#include "tools/EconomyModel.h"
#include "tools/GameConfigurationsHelper.h"

namespace {

const std::filesystem::path kContent = MUNCHORA_CONTENT_DIR;

class ShippedTablesTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        std::string error;
        const auto tables = GameConfigurationsHelper::LoadDirectory(kContent / "tables", error);
        ASSERT_TRUE(tables) << error;
        // Through the wire form, as the game reads the packaged file.
        config_ = new GameConfigurations;
        ASSERT_TRUE(config_->ParseFromString(tables->SerializeAsString()));
    }
    static void TearDownTestSuite() {
        delete config_;
        config_ = nullptr;
    }
    static const GameConfigurations& Config() { return *config_; }

    static GameConfigurations* config_;
};

GameConfigurations* ShippedTablesTest::config_ = nullptr;

bool Sane(double v) {
    return std::isfinite(v) && v >= 0 && v < 1e30;
}

TEST_F(ShippedTablesTest, FoodItemsRiseSmoothlyAndTheFirstTutorialIsAffordable) {
    const auto& items = Config().m_newitemdata();
    ASSERT_EQ(items.size(), 51);  // the game's item count
    EXPECT_EQ(items[0].unlockcoin(), 0.0f);
    EXPECT_EQ(items[0].value(), 1.0f);
    std::set<std::string> ids;
    for (int i = 0; i < items.size(); ++i) {
        EXPECT_TRUE(ids.insert(items[i].id()).second) << "duplicate ID " << items[i].id();
        EXPECT_FALSE(items[i].name().empty()) << i;
        EXPECT_TRUE(Sane(items[i].unlockcoin()) && Sane(items[i].value())) << i;
        if (i == 0) continue;
        EXPECT_GT(items[i].unlockcoin(), items[i - 1].unlockcoin()) << i;
        EXPECT_GT(items[i].value(), items[i - 1].value()) << i;
        // Smooth: no item is more than 2.5 times the price or value of the one before (item 1 is
        // the first tutorial's purchase, priced on its own).
        if (i > 2) {
            EXPECT_LE(items[i].unlockcoin(), 2.5f * items[i - 1].unlockcoin()) << i;
        }
        EXPECT_LE(items[i].value(), 2.5f * items[i - 1].value()) << i;
    }

    // The first tutorial: ten bites of item 0 at power level 1 reach exactly 10, selling them
    // buys item 1, and the 10 money it then grants buys the first machine level.
    const float bite = items[0].value() * Config().m_uppowerdata(0).value();
    float weight = 0;
    for (int i = 0; i < 10; ++i) weight += bite;
    EXPECT_EQ(weight, 10.0f);
    const float left = weight - items[1].unlockcoin();
    EXPECT_GE(left, 0.0f);
    EXPECT_LE(Config().m_conveyordata(0).consume(), left + 10.0f);
}

TEST_F(ShippedTablesTest, UpgradeTracksAreMonotonicAndPriceLevelsUp) {
    struct Track {
        const char* name;
        std::vector<std::pair<float, float>> rows;  // value, consume
        int direction;                              // +1 values rise, -1 they fall
        bool percentText;                           // shown as value x 100 "%"
    };
    const auto rowsOf = [](const auto& table) {
        std::vector<std::pair<float, float>> rows;
        for (int i = 0; i < table.size(); ++i) {
            EXPECT_EQ(table[i].lv(), i + 1);
            rows.emplace_back(table[i].value(), table[i].consume());
        }
        return rows;
    };
    const Track tracks[] = {
        {"ConveyorData", rowsOf(Config().m_conveyordata()), -1, true},
        {"UpPowerData", rowsOf(Config().m_uppowerdata()), +1, false},
        {"OfflineData", rowsOf(Config().m_offlinedata()), +1, true},
    };
    EXPECT_EQ(tracks[0].rows.front().first, 1.0f);  // machine pause starts at 1 s
    EXPECT_EQ(tracks[1].rows.front().first, 1.0f);  // power multiplier starts at 1
    for (const Track& t : tracks) {
        SCOPED_TRACE(t.name);
        ASSERT_GE(t.rows.size(), 20u);
        ASSERT_LE(t.rows.size(), 30u);
        for (std::size_t i = 0; i < t.rows.size(); ++i) {
            const auto [value, consume] = t.rows[i];
            EXPECT_TRUE(value > 0 && Sane(value) && Sane(consume)) << i;
            // The texts print value x 100 in single precision: keep it a whole number.
            if (t.percentText) {
                const float percent = value * 100.0f;
                EXPECT_EQ(percent, std::round(percent)) << i;
            }
            if (i == 0) continue;
            const float previous = t.rows[i - 1].first;
            EXPECT_EQ((value > previous) - (value < previous), t.direction) << i;
            // The last row's price is never charged (no next level).
            if (i + 1 < t.rows.size()) {
                EXPECT_GT(consume, t.rows[i - 1].second) << i;
            }
        }
    }
}

TEST_F(ShippedTablesTest, HeightTasksRiseFromTheRestingHeightAndPayWholeKeys) {
    const auto& tasks = Config().m_highttaskdata();
    ASSERT_GE(tasks.size(), 25);
    for (int i = 0; i < tasks.size(); ++i) {
        const float reward = tasks[i].rewardvalue();
        EXPECT_EQ(reward, std::trunc(reward)) << i;
        EXPECT_TRUE(reward >= 1 && reward <= 3) << i;
        if (i > 0) {
            EXPECT_GT(tasks[i].targeth(), tasks[i - 1].targeth()) << i;
        }
    }
    // Above a resting character, below the tallest a character can grow.
    EXPECT_GT(tasks[0].targeth(), EconomyModel::HightForWeight(0));
    EXPECT_LT(tasks[tasks.size() - 1].targeth(), EconomyModel::HightForWeight(1e30));
}

TEST_F(ShippedTablesTest, RivalsIdentitiesAndCrowdFitTheGame) {
    const auto& rivals = Config().m_aidata();
    ASSERT_EQ(rivals.size(), 999);  // one per saved run time
    std::set<std::string> names;
    int belowStart = 0;
    for (const AIData& r : rivals) {
        EXPECT_TRUE(names.insert(r.name()).second) << "duplicate rival " << r.name();
        EXPECT_TRUE(r.basevalue() > 0 && Sane(r.basevalue())) << r.name();
        if (r.basevalue() < EconomyModel::HightForWeight(0)) ++belowStart;
    }
    // A new player (height 8) starts near the bottom, not last.
    EXPECT_GE(belowStart, 1);
    EXPECT_LE(belowStart, 20);

    const auto& identities = Config().m_ainamedata();
    ASSERT_GE(identities.size(), 20);  // the crowd draws 8 distinct ones
    for (const AINameData& id : identities) {
        EXPECT_FALSE(id.name().empty());
        EXPECT_TRUE(id.countryindex() >= 0 && id.countryindex() < 10) << id.name();
    }

    const auto& crowd = Config().m_otheraidata();
    ASSERT_EQ(crowd.size(), 8);
    EXPECT_EQ(crowd[0].showvalue(), 0.0f);  // someone is there from the start
    for (int i = 0; i < crowd.size(); ++i) {
        const OtherAIData& c = crowd[i];
        EXPECT_EQ(c.id(), i + 1);  // matched by sibling position + 1
        EXPECT_TRUE(c.foodindex() >= 0 && c.foodindex() < Config().m_newitemdata_size()) << i;
        ASSERT_EQ(c.eatspeed_size(), 2) << i;
        EXPECT_TRUE(c.eatspeed(0) > 0 && c.eatspeed(1) > 0) << i;
        ASSERT_EQ(c.switchspeed_size(), 2) << i;
        EXPECT_TRUE(c.switchspeed(0) > 0 && c.switchspeed(0) <= c.switchspeed(1)) << i;
        if (i > 0) {
            EXPECT_GE(c.showvalue(), crowd[i - 1].showvalue()) << i;
        }
    }
    EXPECT_GT(Config().m_orderdata_size(), 0);
}

TEST_F(ShippedTablesTest, EveryLanguageNamesEveryItemAndTheSameTerms) {
    const char* required[] = {"buff_Click",   "buff_ClickInfo", "buff_x2",    "buff_x2Info",
                              "buff_2Hand",   "buff_2HandInfo", "const_Sec",  "load_Loading",
                              "high_Machine", "high_Power",     "home_Walls", "home_Furnitures",
                              "home_Floors"};
    nlohmann::json first;
    for (const char* language : {"zh-CN", "en"}) {
        SCOPED_TRACE(language);
        std::ifstream in(kContent / "localization" / (std::string(language) + ".json"));
        ASSERT_TRUE(in);
        const auto texts = nlohmann::json::parse(in, nullptr, false, /*ignore_comments=*/true);
        ASSERT_TRUE(texts.is_object());
        for (const auto& [term, text] : texts.items()) {
            EXPECT_TRUE(text.is_string() && !text.get<std::string>().empty()) << term;
        }
        for (const char* term : required) EXPECT_TRUE(texts.contains(term)) << term;
        for (const NewItemData& item : Config().m_newitemdata()) {
            EXPECT_TRUE(texts.contains("Item/" + item.id())) << item.id();
        }
        if (first.is_null()) {
            first = texts;
        } else {
            for (const auto& [term, text] : first.items())
                EXPECT_TRUE(texts.contains(term)) << term;
            EXPECT_EQ(texts.size(), first.size());
        }
    }
}

// The pacing the tables were tuned for (content/README.md has the full timeline).
TEST_F(ShippedTablesTest, EconomyKeepsASteadyRhythmForHours) {
    const EconomyModel model(Config());
    PlayStyle active;  // taps half of the time
    const EconomyRun run = model.Simulate(active);

    // All food items take many hours, and nobody waits forever.
    ASSERT_GT(run.allItemsSeconds, 0);
    EXPECT_GT(run.allItemsSeconds, 8 * 3600.0);
    EXPECT_LT(run.allItemsSeconds, 24 * 3600.0);

    // Early items come within minutes; later gaps grow, without sudden jumps or collapses.
    double previousGap = 0;
    for (int i = 1; i < Config().m_newitemdata_size(); ++i) {
        const double gap = run.ItemSeconds(i) - run.ItemSeconds(i - 1);
        if (i <= 10) {
            EXPECT_LE(gap, 5 * 60.0) << "item " << i;
        }
        if (i >= 3) {
            EXPECT_LE(gap, 2.0 * previousGap) << "item " << i;
            EXPECT_GE(gap, 0.6 * previousGap) << "item " << i;
        }
        previousGap = gap;
    }
    EXPECT_GT(previousGap, 20 * 60.0);  // the last items are long goals

    // Height tasks: the first within a few minutes, every one reached while items remain.
    const auto& tasks = Config().m_highttaskdata();
    EXPECT_LE(run.SecondsToHight(tasks[0].targeth()), 3 * 60.0);
    for (const HightTaskData& task : tasks) {
        const double t = run.SecondsToHight(task.targeth());
        EXPECT_TRUE(t >= 0 && t < run.allItemsSeconds) << "task " << task.id();
    }

    // Ranking: near the bottom at the start, climbing for hours, into the top 100.
    const auto rank = [&](double hours) {
        return model.RankAt(run.BestHightAt(hours * 3600), hours * 3600);
    };
    EXPECT_GE(rank(0), 980);
    EXPECT_LT(rank(0.5), rank(0.1));
    EXPECT_LT(rank(1), rank(0.5));
    EXPECT_LT(rank(2), rank(1));
    EXPECT_LT(rank(2.5), 100);
}

}  // namespace
