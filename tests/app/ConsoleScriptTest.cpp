// The console language: parsing, comments, field lookup and comparisons.
#include <gtest/gtest.h>

#include "app/ConsoleScript.h"

namespace {

using app::Json;

// Comment-only and empty lines parse as a command with an empty name, but "repeat 2 # nothing"
// fails, because the comment is cut first and nothing is left to repeat. The repeat rows accept
// counts of 0 and 3, refuse -1, 1.5 and 100001, and refuse a repeat inside a repeat.
TEST(ConsoleScript, ParsesCommandsAndRejectsBadLines) {
    struct Case {
        const char* line;
        bool ok;
        // Null in the rejected rows, where it is not read.
        const char* name;
    } cases[] = {
        {"frames 10", true, "frames"},
        {"  wait 1.5   # a comment", true, "wait"},
        {"# only a comment", true, ""},
        {"", true, ""},
        {"tap 10 20", true, "tap"},
        {"tap 10", false, nullptr},
        {"tap x 20", false, nullptr},
        {"frames -1", false, nullptr},
        {"frames 2.5", false, nullptr},
        {"press MainPanel/Buttom/Sell", true, "press"},
        {"press", false, nullptr},
        {"release", true, "release"},
        {"release now", false, nullptr},
        {"drag 1 2 3 4", true, "drag"},
        {"drag 1 2 3 4 0.5", true, "drag"},
        {"drag 1 2 3", false, nullptr},
        {"focus on", true, "focus"},
        {"focus maybe", false, nullptr},
        {"sdk", false, nullptr},
        {"launch rockets", false, nullptr},
        {"expect state player.Money >= 10", true, "expect"},
        {"expect state player.Money ~ 10", false, nullptr},
        {"expect state player.Money ==", false, nullptr},
        {"expect state player.Money == notjson", false, nullptr},
        {"expect get MainPanel/Top text contains \"1.23K\"", true, "expect"},
        {"expect gett x == 1", false, nullptr},
        {"drag 1 2 3 4 0.5 7", false, nullptr},
        {"wait_panel MainPanel 601", false, nullptr},
        {"repeat 3 tap 1 2 # three taps", true, "repeat"},
        {"repeat 0 state", true, "repeat"},
        {"repeat 2", false, nullptr},
        {"repeat 2 # nothing", false, nullptr},
        {"repeat -1 tap 1 2", false, nullptr},
        {"repeat 1.5 tap 1 2", false, nullptr},
        {"repeat 100001 frames 1", false, nullptr},
        {"repeat 2 tap 1", false, nullptr},
        {"repeat 2 repeat 2 frames 1", false, nullptr},
    };
    for (const auto& c : cases) {
        auto r = app::ParseCommandLine(c.line);
        // An assertion that stops the test, because the next lines read the command and an
        // unexpected rejection leaves none to read.
        ASSERT_EQ(r.command.has_value(), c.ok) << c.line << ": " << r.error;
        if (c.ok) {
            EXPECT_EQ(r.command->name, c.name) << c.line;
        } else {
            // A rejected line must also say why.
            EXPECT_FALSE(r.error.empty()) << c.line;
        }
    }
}

TEST(ConsoleScript, RepeatCarriesTheCommandItRepeats) {
    // The body is split at semicolons, with or without spaces around them, but not at the one
    // inside the quoted "x;y"; that gives four commands instead of five. The 7 is the line number,
    // which the repeated commands must carry too.
    auto r = app::ParseCommandLine(
        R"(repeat 20 tap 1 2; wait 0.15;sdk {"function":"x;y"} ; type Canvas/Name a # b)", 7);
    ASSERT_TRUE(r.command) << r.error;
    EXPECT_EQ(r.command->times, 20);
    ASSERT_EQ(r.command->body.size(), 4u);
    EXPECT_EQ(r.command->body[0].name, "tap");
    EXPECT_EQ(r.command->body[1].args, std::vector<std::string>{"0.15"});
    EXPECT_EQ(r.command->body[2].rest, R"({"function":"x;y"})");
    // The path is taken off first and the comment cut, so of "Canvas/Name a # b" only "a" is left
    // as the text.
    EXPECT_EQ(r.command->body[3].rest, "a");
    EXPECT_EQ(r.command->body[3].line, 7);
    // A trailing semicolon leaves an empty command, which is refused here although an empty line
    // by itself is accepted.
    EXPECT_FALSE(app::ParseCommandLine("repeat 2 tap 1 2;").command);
    // One bad command in the body rejects the whole line.
    EXPECT_FALSE(app::ParseCommandLine("repeat 2 tap 1 2; bogus").command);
}

TEST(ConsoleScript, FreeTextArgumentsKeepHashesInsideQuotes) {
    // Both hashes inside the quoted message stay; the one after the closing brace starts the
    // comment.
    auto sdk = app::ParseCommandLine(R"(sdk {"function":"onReward","message":"#1 # x"} # note)");
    ASSERT_TRUE(sdk.command);
    EXPECT_EQ(sdk.command->rest, R"({"function":"onReward","message":"#1 # x"})");

    auto type = app::ParseCommandLine("type AntiAddictionSystem/mask/inputFieldForName 张 三");
    ASSERT_TRUE(type.command);
    // Only the path counts as an argument. The text after it goes to rest whole, with its inner
    // space.
    ASSERT_EQ(type.command->args.size(), 1u);
    EXPECT_EQ(type.command->rest, "张 三");

    auto ex = app::ParseCommandLine(R"(expect get MainPanel/Top/Money/Num text == "a b")");
    ASSERT_TRUE(ex.command);
    EXPECT_EQ(ex.command->query, "get");
    EXPECT_EQ(ex.command->queryPath, "MainPanel/Top/Money/Num");
    EXPECT_EQ(ex.command->field, "text");
    // The expected value is parsed as JSON, so the quotes are gone and the space between the
    // letters is kept.
    EXPECT_EQ(ex.command->value, Json("a b"));
}

TEST(ConsoleScript, LooksUpDottedFields) {
    Json j = Json::parse(
        R"({"player":{"Money":12.5,"WorldDatas":[{"ItemIndex":3}]},"panels":["MainPanel"]})");
    ASSERT_NE(app::LookupField(j, "player.Money"), nullptr);
    // A numeric part of the path indexes into a list, so 0 picks the first entry.
    EXPECT_EQ(*app::LookupField(j, "player.WorldDatas.0.ItemIndex"), Json(3));
    // An index past the end, an unknown name and a name applied to a list each give null rather
    // than an exception.
    EXPECT_EQ(app::LookupField(j, "player.WorldDatas.1"), nullptr);
    EXPECT_EQ(app::LookupField(j, "player.Nope"), nullptr);
    EXPECT_EQ(app::LookupField(j, "panels.x"), nullptr);
    // An empty path gives the address of the document itself, not of a copy.
    EXPECT_EQ(app::LookupField(j, ""), &j);
}

TEST(ConsoleScript, ComparesLikeAScriptAuthorExpects) {
    struct Case {
        // Both sides are JSON source, so the quoted 5 is a text and does not equal the number 5.
        const char* actual;
        const char* op;
        const char* expected;
        bool result;
    } cases[] = {
        {"0.10000000149011612", "==", "0.1", true},  // a float read back
        {"10", "==", "10.0", true},
        {"10", "!=", "11", true},
        {"9.9999999", "<", "10", false},  // equal within tolerance, so not less
        {"9", "<", "10", true},
        {"10", "<=", "10", true},
        {"11", ">", "10", true},
        {"10", ">=", "10.0000001", true},
        {"[\"MainPanel\",\"TutorialPanel\"]", "contains", "\"TutorialPanel\"", true},
        {"[\"MainPanel\"]", "contains", "\"MoneyPanel\"", false},
        {"\"1.23K\"", "contains", "\"23K\"", true},
        {"\"abc\"", "==", "\"abc\"", true},
        {"true", "==", "true", true},
        {"null", "==", "null", true},
        {"\"5\"", "==", "5", false},
        {"[1]", "<", "2", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(app::CompareJson(Json::parse(c.actual), c.op, Json::parse(c.expected)), c.result)
            << c.actual << " " << c.op << " " << c.expected;
}

// Numbers are shortened for reading: 10.004 becomes 10 and 1200.0 becomes 1200, while 8.25 stays.
// A field holding null prints as "null", but an absent field makes the call fail. An opening brace
// without a closing one is copied as it stands.
TEST(ConsoleScript, EchoFillsInFieldsOfTheState) {
    const Json state = Json::parse(
        R"({"scene":"S1","weight":10.004,"hight":8.25,"player":{"Money":1200.0,"Hat":[3]},"x":null})");
    struct Case {
        const char* text;
        const char* out;  // nullptr: the field is absent
    } cases[] = {
        {"plain words", "plain words"},
        {"scene {scene}, money {player.Money}", "scene S1, money 1200"},
        {"{weight} and {hight}", "10 and 8.25"},
        {"{player.Hat} {x}", "[3] null"},
        {"{player.Hat.0}{", "3{"},
        {"{nope} here", nullptr},
    };
    for (const auto& c : cases) {
        std::string out, error;
        const bool ok = app::FillFields(c.text, state, out, error);
        EXPECT_EQ(ok, c.out != nullptr) << c.text;
        if (ok) EXPECT_EQ(out, c.out) << c.text;
        // The error must name the absent field. The name is fixed to that of the one failing row,
        // so another failing row would need its own.
        if (!ok) EXPECT_NE(error.find("nope"), std::string::npos) << error;
    }
}

// Results are in seconds, so -2h is -2 * 3600 = -7200. The sign, the number and a known unit are
// all required, and each of the three refused texts breaks one of these.
TEST(ConsoleScript, ClockShifts) {
    EXPECT_EQ(app::ParseClockShift("+10m"), 600);
    EXPECT_EQ(app::ParseClockShift("+30s"), 30);
    EXPECT_EQ(app::ParseClockShift("-2h"), -7200);
    EXPECT_EQ(app::ParseClockShift("+1d"), 86400);
    EXPECT_FALSE(app::ParseClockShift("10m"));
    EXPECT_FALSE(app::ParseClockShift("+10x"));
    EXPECT_FALSE(app::ParseClockShift("+m"));
}

}  // namespace
