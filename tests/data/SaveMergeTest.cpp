// Saved records: the defaults, the JSON they are stored as, and the merge of stored records over
// the defaults (by field name, lists of records element-wise, missing numbers as 0).
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <limits>
#include <nlohmann/json.hpp>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/PlayerData.h"
#include "data/SaveCodec.h"
#include "engine/core/Log.h"

namespace {

using Json = nlohmann::json;

// The expected records are written out here as JSON, and the tests compare them with what
// PlayerData stores and with what it holds after Fill merges a stored record over its defaults.
// Most tests take DefaultPlayer, change or remove a few fields, pass the result through Loaded and
// look at the fields concerned. A new saved field therefore has to be added to these expected
// records too, since the comparison covers the whole JSON. Errors are counted only while a log
// capture is alive.
Json DefaultWorld() {
    return {{"IncomeLV", 1},
            {"NumLV", 1},
            {"SpeedLV", 1},
            {"ItemIndex", 0},
            {"CurrentItemIndex", 0},
            {"MoneyPileNum", 0},
            {"LockAreas", {false, false, false}},
            {"GearPoss", Json::array()},
            {"GearLvs", Json::array()}};
}

// The first-start record, field by field, as the save store keeps it.
Json DefaultPlayer() {
    Json states9 = Json::array(), locked9 = Json::array();
    for (int i = 0; i < 9; ++i) {
        states9.push_back(true);
        locked9.push_back(false);
    }
    return {{"CurrentWorldId", 1},
            {"WorldDatas", {DefaultWorld(), DefaultWorld()}},
            {"Money", 0},
            {"Power", 0},
            {"Coin", 0},
            {"Score", 150},
            {"ShowNewPlayerTutorial", true},
            {"ShowBattleTutorial", true},
            {"AIActiveTimes", Json(std::vector<float>(999, 0.0f))},
            {"OfflineTime", 0},
            {"OffineItemLV", 1},
            {"MachineItemLV", 1},
            {"UpPowerItemLV", 1},
            {"OffineItemRank", 0},
            {"MachineItemRank", 0},
            {"UpPowerItemRank", 0},
            {"WallsLV", 1},
            {"FloorsLV", 1},
            {"FurnituresLV", 1},
            {"IsFristOrder", true},
            {"MaxPlayerHight", 0},
            {"MaxPlayerPower", 0},
            {"IsFristBattle", true},
            {"ItemNums", Json::array()},
            {"EventNum", nullptr},
            {"XWeightValue", 0},
            {"YWeightValue", 0},
            {"IsTutorialBattle", true},
            {"HasMusic", true},
            {"HasVibrations", true},
            {"IsBattle", false},
            {"EatNum", 0},
            {"HasReceived", false},
            {"HightTaskIndex", 0},
            {"KeyNum", 0},
            {"HasToTable", false},
            {"Color", {{"SkinStates", states9}, {"CurrentSkinIndex", 7}}},
            {"Hat", {{"SkinStates", locked9}, {"CurrentSkinIndex", -1}}},
            {"Glass", {{"SkinStates", locked9}, {"CurrentSkinIndex", -1}}},
            {"OfflineMoney", 0}};
}

// InitDefault is not called here, because Fill supplies the defaults by itself before it merges.
PlayerData Loaded(const Json& stored) {
    PlayerData p;
    p.Fill(stored);
    return p;
}

TEST(SaveMerge, DefaultsAreStoredFieldByName) {
    PlayerData p;
    p.InitDefault();
    EXPECT_EQ(p.ToJson(), DefaultPlayer());
    // Merging nothing, or the defaults themselves, gives the defaults again.
    PlayerData none;
    // A null record stands for nothing stored and leaves every default in place, unlike an empty
    // object, which turns plain values into zeros.
    none.Fill(nullptr);
    EXPECT_EQ(none.ToJson(), DefaultPlayer());
    EXPECT_EQ(Loaded(DefaultPlayer()).ToJson(), DefaultPlayer());
    // World ids count from one, so the default id 1 selects element 0.
    EXPECT_EQ(&p.CurrentWorld(), &p.WorldDatas[0]);
}

TEST(SaveMerge, ChangedRecordReadsBackExactly) {
    PlayerData p;
    p.InitDefault();
    // These values are hard to keep in text: 0.1 and a third have no exact binary form, the score
    // needs double precision, and the set top bit makes OfflineTime a negative 64-bit number.
    p.Money = 0.1f;
    p.Power = 123456.7f;
    p.Score = 1e15 + 0.5;
    p.OfflineTime = int64_t(0x8000000000000000ULL | 638500000000000000ULL);
    p.AIActiveTimes[998] = 1.0f / 3.0f;
    p.EventNum = std::map<std::string, int32_t>{{"battle_start", 3}};
    p.WorldDatas[0].ItemIndex = 12;
    p.WorldDatas[0].GearPoss = {{1.5f, -2, 0.3f}};
    p.Hat.SkinStates[4] = true;
    p.Hat.CurrentSkinIndex = 4;
    p.ItemNums = {5, 6};
    Json stored = p.ToJson();
    EXPECT_EQ(stored["Money"].dump(), "0.1");  // the float's shortest form
    // Going through text, not just the Json object, proves that the printed digits restore the
    // same numbers.
    PlayerData back = Loaded(Json::parse(stored.dump()));
    EXPECT_EQ(back.ToJson(), stored);
    EXPECT_EQ(back.Money, 0.1f);
    EXPECT_EQ(back.AIActiveTimes[998], 1.0f / 3.0f);
    EXPECT_EQ(back.OfflineTime, p.OfflineTime);
}

TEST(SaveMerge, ListsOfWorldsMergeElementWise) {
    Json one = DefaultPlayer();
    one["WorldDatas"] = Json::array({{{"ItemIndex", 7}}});
    // The one stored world merges into element 0 and the default second world stays. Inside the
    // stored world a missing number is read as 0, so IncomeLV drops from its default 1, while the
    // missing LockAreas list keeps its three entries.
    PlayerData p = Loaded(one);
    ASSERT_EQ(p.WorldDatas.size(), 2u);
    EXPECT_EQ(p.WorldDatas[0].ItemIndex, 7);
    EXPECT_EQ(p.WorldDatas[0].IncomeLV, 0);           // missing in the stored world: reads as 0
    EXPECT_EQ(p.WorldDatas[0].LockAreas.size(), 3u);  // missing list: keeps its default
    EXPECT_EQ(p.WorldDatas[1].ToJson(), DefaultWorld());

    Json three = DefaultPlayer();
    three["WorldDatas"] = {DefaultWorld(), DefaultWorld(), {{"ItemIndex", 2}}};
    p = Loaded(three);
    // A stored list longer than the default one extends it. The third world has no default to
    // merge over, yet its missing SpeedLV also reads as 0.
    ASSERT_EQ(p.WorldDatas.size(), 3u);
    EXPECT_EQ(p.WorldDatas[2].ItemIndex, 2);
    EXPECT_EQ(p.WorldDatas[2].SpeedLV, 0);

    Json empty = DefaultPlayer();
    empty["WorldDatas"] = Json::array();
    // An empty list does not remove the worlds, so the two defaults remain for CurrentWorld to
    // use.
    EXPECT_EQ(Loaded(empty).WorldDatas.size(), 2u);

    // An absent first element: the stored list is taken whole, absent worlds as defaults.
    Json holes = DefaultPlayer();
    holes["WorldDatas"] = {nullptr, nullptr, {{"ItemIndex", 4}}};
    p = Loaded(holes);
    ASSERT_EQ(p.WorldDatas.size(), 3u);
    EXPECT_EQ(p.WorldDatas[0].ToJson(), DefaultWorld());
    EXPECT_EQ(p.WorldDatas[2].ItemIndex, 4);
}

TEST(SaveMerge, PlainListsAreTakenWholeAndEmptyOnesKeepTheDefault) {
    Json stored = DefaultPlayer();
    stored["AIActiveTimes"] = Json::array();
    EXPECT_EQ(Loaded(stored).AIActiveTimes, std::vector<float>(999, 0.0f));
    // Plain lists are replaced, not merged by position: two stored times shrink the list from 999
    // entries to 2.
    stored["AIActiveTimes"] = {1.5, 2.5};
    EXPECT_EQ(Loaded(stored).AIActiveTimes, (std::vector<float>{1.5f, 2.5f}));
    stored.erase("AIActiveTimes");
    EXPECT_EQ(Loaded(stored).AIActiveTimes.size(), 999u);
}

TEST(SaveMerge, MissingValuesReadAsZeroWhileMissingRecordsAndMapsKeepDefaults) {
    // An empty object is a stored record in which every field is missing. Numbers and flags become
    // 0 or false, so Score is 0 instead of 150, but lists, worlds and skin records keep their
    // defaults.
    PlayerData p = Loaded(Json::object());
    EXPECT_EQ(p.CurrentWorldId, 0);
    EXPECT_EQ(p.Score, 0);
    EXPECT_FALSE(p.ShowNewPlayerTutorial);
    EXPECT_EQ(p.MachineItemLV, 0);
    EXPECT_FALSE(p.EventNum.has_value());
    EXPECT_EQ(p.WorldDatas.size(), 2u);
    EXPECT_EQ(p.AIActiveTimes.size(), 999u);
    EXPECT_EQ(p.Color.CurrentSkinIndex, 7);
    EXPECT_EQ(p.Color.SkinStates.size(), 9u);
    {
        eng::Log::Capture log;  // id 0 is no world: world 1 is used, reported once
        EXPECT_EQ(&p.CurrentWorld(), &p.WorldDatas[0]);
        EXPECT_EQ(&p.CurrentWorld(), &p.WorldDatas[0]);
        EXPECT_EQ(log.errors().size(), 1u);
    }

    Json stored = DefaultPlayer();
    stored["EventNum"] = {{"battle_finish", 2}};
    EXPECT_EQ(Loaded(stored).EventNum->at("battle_finish"), 2);
}

TEST(SaveMerge, SkinRecordsAreReDefaultedBeforeTheMerge) {
    Json stored = DefaultPlayer();
    stored["Color"] = {{"CurrentSkinIndex", 3}};  // no states: the list is empty after loading
    stored["Hat"] = Json::object();               // no index either: it reads as 0
    // The two stored states replace the nine defaults and are not padded. Code that reads
    // SkinStates therefore has to accept lists that are shorter than nine or empty, as after the
    // Color and Hat records above.
    stored["Glass"] = {{"SkinStates", {true, false}}, {"CurrentSkinIndex", 1}};
    PlayerData p = Loaded(stored);
    EXPECT_EQ(p.Color.CurrentSkinIndex, 3);
    EXPECT_TRUE(p.Color.SkinStates.empty());
    EXPECT_EQ(p.Hat.CurrentSkinIndex, 0);
    EXPECT_TRUE(p.Hat.SkinStates.empty());
    EXPECT_EQ(p.Glass.SkinStates, (std::vector<bool>{true, false}));
}

TEST(SaveMerge, UnknownFieldsAreIgnoredAndBadValuesKeepTheirDefaults) {
    Json stored = DefaultPlayer();
    stored["SomethingNew"] = {1, 2, 3};
    stored["Money"] = 42.5;
    stored["KeyNum"] = "ten";                        // wrong type
    stored["MachineItemLV"] = 1e12;                  // does not fit an int32
    stored["AIActiveTimes"] = {1, "x"};              // an unreadable element
    stored["WorldDatas"] = {{{"ItemIndex", 3}}, 5};  // a world that is not a record
    eng::Log::Capture log;
    // A value that is present but unreadable is treated differently from a missing one:
    // MachineItemLV keeps its default 1 here, whereas leaving the field out would give 0.
    PlayerData p = Loaded(stored);
    EXPECT_EQ(p.Money, 42.5f);
    EXPECT_EQ(p.KeyNum, 0);
    EXPECT_EQ(p.MachineItemLV, 1);
    // One bad element rejects the whole list, so the readable 1 is dropped as well.
    EXPECT_EQ(p.AIActiveTimes.size(), 999u);
    EXPECT_EQ(p.WorldDatas[0].ItemIndex, 3);
    // The bad second element leaves only its own world at the defaults; the first is still merged.
    EXPECT_EQ(p.WorldDatas[1].ToJson(), DefaultWorld());
    EXPECT_TRUE(log.Contains("field KeyNum has the wrong type"));
    EXPECT_TRUE(log.Contains("field WorldDatas[1] is not a record"));
    // One error each for KeyNum, MachineItemLV, AIActiveTimes and the second world; the unknown
    // field is not reported.
    EXPECT_EQ(log.errors().size(), 4u);
}

// JSON has no infinity: an amount that reached it is stored as the largest finite value and
// reloads as that, through the store's own text (the largest float itself included).
TEST(SaveMerge, AmountsAreNeverStoredAsInfinity) {
    constexpr float kMax = std::numeric_limits<float>::max();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float money;
        double score;
        float reloaded;
        double reloadedScore;
    };
    for (const Case& c : {Case{kMax, 1e300, kMax, 1e300},
                          Case{inf, std::numeric_limits<double>::infinity(), kMax,
                               std::numeric_limits<double>::max()},
                          Case{-inf, 0, -kMax, 0}}) {
        SCOPED_TRACE(c.money);
        PlayerData p;
        p.InitDefault();
        p.Money = c.money;
        p.Score = c.score;
        const Json stored = Json::parse(p.ToJson().dump());
        EXPECT_TRUE(stored["Money"].is_number_float()) << stored["Money"];
        EXPECT_TRUE(stored["Score"].is_number_float()) << stored["Score"];
        eng::Log::Capture log;
        PlayerData back = Loaded(stored);
        EXPECT_EQ(back.Money, c.reloaded);
        EXPECT_EQ(back.Score, c.reloadedScore);
        EXPECT_TRUE(log.errors().empty());
    }
}

TEST(SaveMerge, TheBaseRecordHasNoDefaults) {
    // Bare overrides nothing, so the call reaches the base version, which throws. A record type
    // has to supply its own InitDefault.
    struct Bare : BaseSaveInfo {};
    Bare b;
    try {
        b.InitDefault();
        FAIL() << "expected an error";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "BaseSaveInfo.InitDefault Not impl!");
    }
}

}  // namespace

namespace {

// The text the store keeps is written straight from the record: it reads as the record's JSON
// value, loads as that value's own text does, and the first-start record is the same bytes.
TEST(SaveMerge, TheStoredTextIsTheRecordsJsonWrittenOut) {
    PlayerData fresh;
    fresh.InitDefault();
    EXPECT_EQ(fresh.ToJsonText(), fresh.ToJson().dump());

    const float inf = std::numeric_limits<float>::infinity();
    const float tricky[] = {2.9416852f,  1.0596719f,
                            0.1f,        1.0f / 3.0f,
                            60.0f,       -0.0f,
                            1e-45f,      1e20f,
                            -1e-7f,      123456.7f,
                            16777216.0f, inf,
                            -inf,        std::numeric_limits<float>::max()};
    PlayerData p;
    p.InitDefault();
    for (size_t i = 0; i < p.AIActiveTimes.size(); ++i)
        p.AIActiveTimes[i] = i < std::size(tricky) ? tricky[i] : float(i) * 0.7071f + 0.01f;
    p.Money = 123456.78f;
    p.Score = 98765432.125;
    p.OfflineTime = -8584027416464223590;
    p.EventNum = std::map<std::string, int32_t>{{"battle_start", 14}, {"a \"quoted\" ü", -2}};
    p.WorldDatas[1].GearPoss = {{1.5f, -2, 0.3f}};
    p.Glass.CurrentSkinIndex = -1;

    const std::string text = p.ToJsonText();
    const Json stored = p.ToJson();
    EXPECT_EQ(Json::parse(text), stored);
    EXPECT_EQ(text.find(' '), text.find("a \\\"quoted") + 1);  // no space outside the key
    eng::Log::Capture log;
    PlayerData fromText = Loaded(Json::parse(text));
    PlayerData fromValue = Loaded(Json::parse(stored.dump()));
    EXPECT_TRUE(log.errors().empty());
    EXPECT_EQ(fromText.ToJson(), fromValue.ToJson());
    ASSERT_EQ(fromText.AIActiveTimes.size(), fromValue.AIActiveTimes.size());
    for (size_t i = 0; i < fromText.AIActiveTimes.size(); ++i)
        EXPECT_EQ(std::bit_cast<uint32_t>(fromText.AIActiveTimes[i]),
                  std::bit_cast<uint32_t>(fromValue.AIActiveTimes[i]))
            << i;
}

}  // namespace

namespace {

// Floats are written as their shortest text (a whole number with ".0") and stored as the double
// that text reads as, however often and in whatever order the same and other floats come: the
// texts of recent floats are kept, and one must never stand for another.
TEST(SaveMerge, FloatsAreWrittenAsTheirShortestTextEveryTime) {
    std::mt19937 random(7);
    std::vector<float> values = {0.0f, -0.0f,     1.0f,     0.1f,
                                 1e6f, 123456.0f, -2.5e-7f, std::numeric_limits<float>::max()};
    for (int i = 0; i < 20000; ++i) {
        values.push_back(std::bit_cast<float>(uint32_t(random()) & 0x7F7FFFFFu));
        values.push_back(float(random() % 100000) / 8);
    }
    for (int pass = 0; pass < 2; ++pass) {
        for (size_t i = 0; i < values.size(); ++i) {
            const float v = pass ? values[values.size() - 1 - i] : values[i];
            char buf[32];
            auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v);
            ASSERT_EQ(ec, std::errc());
            std::string text(buf, end);
            double d = 0;
            std::from_chars(buf, end, d);
            if (text.find_first_of(".e") == std::string::npos) text += ".0";
            std::string written;
            savecodec::AppendFloat(written, v);
            ASSERT_EQ(written, text) << std::bit_cast<uint32_t>(v);
            ASSERT_EQ(std::bit_cast<uint64_t>(savecodec::FloatToJson(v).get<double>()),
                      std::bit_cast<uint64_t>(d))
                << std::bit_cast<uint32_t>(v);
        }
    }
}

}  // namespace
