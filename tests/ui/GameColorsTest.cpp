/*
 * Exercises looking up colours by role name in the JSON table config/Colors.json. The fixture
 * tests first write a small table of their own, or deliberately none, then start the engine and
 * ask for single colours or lists, reading the captured log for faults. A separate test runs an
 * engine on the shipped content and asks for every role in its table, so a bad entry there fails
 * here.
 */
#include "ui/GameColors.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "tests/engine/scene/ContentFixture.h"

namespace {

constexpr eng::Color kMagenta{1, 0, 1, 1};

class GameColorsTest : public testing_content::ContentFixture {
  protected:
    // Puts a "//" line ahead of the JSON, so every table written here also requires the loader to
    // accept comment lines.
    void Table(const std::string& json) { Write("config/Colors.json", "// roles\n" + json); }
};

TEST_F(GameColorsTest, RolesGiveTheirColours) {
    // Six digits give an opaque colour and eight add alpha: "#3B2414C0" reads as 59, 36, 20 with
    // alpha 192. Lower-case digits count too.
    Table(R"({"On": "#22D45F", "Veil": "#3B2414C0", "Stars": ["#FF0000", "#00ff0080"]})");
    engine();
    EXPECT_EQ(GameColor("On"), eng::Color::RGB255(34, 212, 95));
    EXPECT_EQ(GameColor("Veil"), eng::Color::RGB255(59, 36, 20, 192));
    EXPECT_EQ(GameColorList("Stars"),
              (std::vector<eng::Color>{eng::Color::RGB255(255, 0, 0),
                                       eng::Color::RGB255(0, 255, 0, 128)}));
    EXPECT_TRUE(log_.errors().empty()) << log_.errors().front();
}

// Each fault is logged naming the file and the role, and shows as magenta rather than black.
TEST_F(GameColorsTest, AFaultyRoleIsAnErrorNamingFileAndRole) {
    Table(R"({"Short": "#12", "Word": "red", "Stars": ["#FF0000", 3], "Empty": [],
              "One": "#FFFFFF", "List": ["#FFFFFF"]})");
    engine();
    struct Case {
        std::string role;
        bool list;
        std::string says;
    };
    // "List" and "One" hold well-formed values but are asked for as the wrong kind. The expected
    // texts quote the value as compact JSON, hence no space after the comma in "Stars".
    for (const Case& c : {Case{"Missing", false, "no colour \"Missing\""},
                          Case{"Missing", true, "no colour \"Missing\""},
                          Case{"Short", false, "\"Short\": \"#12\" is not a colour"},
                          Case{"Word", false, "\"Word\": \"red\" is not a colour"},
                          Case{"List", false, "\"List\": [\"#FFFFFF\"] is not a colour"},
                          Case{"Stars", true, "\"Stars\": [\"#FF0000\",3] is not a list"},
                          Case{"Empty", true, "\"Empty\": [] is not a list"},
                          Case{"One", true, "\"One\": \"#FFFFFF\" is not a list"}}) {
        SCOPED_TRACE(c.role);
        // Cleared for each case, so the count of one below belongs to this lookup alone.
        log_.Clear();
        if (c.list) {
            // One bad entry spoils the whole list: "Stars" loses its valid red and comes back as a
            // single magenta.
            EXPECT_EQ(GameColorList(c.role), std::vector<eng::Color>{kMagenta});
        } else {
            EXPECT_EQ(GameColor(c.role), kMagenta);
        }
        // An assertion, not an expectation, because the next lines index the first error.
        ASSERT_EQ(log_.errors().size(), 1u);
        EXPECT_NE(log_.errors()[0].find("content/config/Colors.json: "), std::string::npos)
            << log_.errors()[0];
        EXPECT_NE(log_.errors()[0].find(c.says), std::string::npos) << log_.errors()[0];
    }
}

TEST_F(GameColorsTest, WithoutTheTableEveryRoleIsAnError) {
    engine();
    EXPECT_EQ(GameColor("On"), kMagenta);
    EXPECT_TRUE(log_.Contains("content/config/Colors.json: no colour table; \"On\""));
}

// The shipped table: every role holds a colour or a list of colours.
TEST(ShippedGameColors, EveryRoleIsAColourOrAList) {
    // Declared before the engine, so it also captures what is logged while the engine starts and
    // outlives it.
    eng::Log::Capture log;
    eng::EngineConfig cfg;
    cfg.contentDir = MUNCHORA_CONTENT_DIR;
    eng::Engine engine(cfg);
    std::ifstream in(std::string(MUNCHORA_CONTENT_DIR) + "/config/Colors.json");
    std::stringstream text;
    for (std::string line; std::getline(in, line);)
        if (line.rfind("//", 0) != 0) text << line << '\n';
    const nlohmann::json table = nlohmann::json::parse(text.str());
    // An empty table would let the loop below pass without checking a role.
    ASSERT_FALSE(table.empty());
    for (const auto& [role, value] : table.items()) {
        if (value.is_array()) {
            EXPECT_EQ(GameColorList(role).size(), value.size()) << role;
        } else {
            // The result is not needed: a faulty role shows up in the log, checked after the loop.
            GameColor(role);
        }
    }
    EXPECT_TRUE(log.errors().empty()) << log.errors().front();
}

}  // namespace
