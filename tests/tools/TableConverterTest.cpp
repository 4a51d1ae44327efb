// The text-table converter: row splitting, field reading in tag order, error positions, and the
// command-line tool that writes GameConfigurations.bin.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <string>

#include <sys/wait.h>
#include <unistd.h>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/text_format.h>
#include <google/protobuf/util/message_differencer.h>

#include "data/GameConfigurations.pb.h"
#include "tools/GameConfigurationsHelper.h"

namespace {

using H = GameConfigurationsHelper;

TEST(TableConverterTest, CommentsAndEmptyLinesAreSkippedAndRowsTrimmed) {
    // Covers each kind of skipped line between the two data rows: a comment, an empty line, and
    // one holding only blanks and a tab.
    const std::string text =
        "//ID\tName\tUnlockCoin\tValue\n"
        "\n"
        "  Apple\tApple\t0\t1   \r\n"
        "   \t \n"
        "// Banana\tBanana\t10\t2\n"
        "Corn\tCornModel\t2.5\t8";  // no final line feed
    auto rows = H::SplitRows("NewItemData.tsv", text);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].Line(), 3);
    EXPECT_EQ(rows[1].Line(), 6);

    const NewItemData apple = H::GetNewItemData(rows[0]);
    EXPECT_EQ(apple.id(), "Apple");
    EXPECT_EQ(apple.name(), "Apple");
    EXPECT_EQ(apple.unlockcoin(), 0.0f);
    EXPECT_EQ(apple.value(), 1.0f);  // "1   \r" trimmed with the row
    // Reading moves the row's position one cell per field, so four fields leave it at 4.
    EXPECT_EQ(rows[0].Position(), 4u);

    const NewItemData corn = H::GetNewItemData(rows[1]);
    EXPECT_EQ(corn.id(), "Corn");
    EXPECT_EQ(corn.name(), "CornModel");  // column 1 is tag 2
    EXPECT_EQ(corn.unlockcoin(), 2.5f);
    EXPECT_EQ(corn.value(), 8.0f);
}

TEST(TableConverterTest, ListCellsKeepCellOrderAndTextsAreUnchanged) {
    // The first row has nine cells for the eight fields of OrderData. Its lists cover several
    // values, an empty cell, a single value without a comma, and blanks around the numbers.
    auto rows = H::SplitRows("t.tsv",
                             "7\t3,1,2\t\t-4\t 5 , 6 \t900\t1.5\t1\textra cell\n"
                             "3\t1.2, 0.6\t3,8\t0\n"
                             "9\t 吃货 小王 \t4\n");
    ASSERT_EQ(rows.size(), 3u);

    const OrderData order = H::GetOrderData(rows[0]);
    EXPECT_EQ(order.id(), 7);
    // The values are deliberately unsorted, so a converter that sorted the list would fail the
    // three checks below.
    ASSERT_EQ(order.weight_size(), 3);
    EXPECT_EQ(order.weight(0), 3);
    EXPECT_EQ(order.weight(1), 1);
    EXPECT_EQ(order.weight(2), 2);
    EXPECT_EQ(order.neednum1_size(), 0);  // an empty cell is an empty list
    ASSERT_EQ(order.neednum2_size(), 1);
    EXPECT_EQ(order.neednum2(0), -4);
    // Blanks around a number in a list are dropped: " 5 , 6 " gives 5 and 6.
    ASSERT_EQ(order.coinreward_size(), 2);
    EXPECT_EQ(order.coinreward(1), 6);
    EXPECT_EQ(order.moneyreward(), 900);
    EXPECT_EQ(order.needtime(), 1.5f);
    EXPECT_EQ(order.needad(), 1);
    EXPECT_EQ(rows[0].Position(), 8u);  // the ninth cell is not read

    // OtherAIData: the two float lists sit between scalar fields.
    auto crowdRows = H::SplitRows("c.tsv", "2\t6\t1\t1.2, 0.6\t3,8\t0\n");
    const OtherAIData crowd = H::GetOtherAIData(crowdRows[0]);
    ASSERT_EQ(crowd.eatspeed_size(), 2);
    EXPECT_EQ(crowd.eatspeed(0), 1.2f);
    EXPECT_EQ(crowd.eatspeed(1), 0.6f);
    ASSERT_EQ(crowd.switchspeed_size(), 2);
    EXPECT_EQ(crowd.switchspeed(1), 8.0f);

    // A text cell keeps inner and surrounding spaces; only the row's ends are trimmed.
    const AINameData name = H::GetAINameData(rows[2]);
    // The cell lies between two tabs, so trimming the row's ends does not reach its spaces.
    EXPECT_EQ(name.name(), " 吃货 小王 ");
    EXPECT_EQ(name.countryindex(), 4);
}

TEST(TableConverterTest, BadCellsAndShortRowsNameFileLineAndColumn) {
    // Messages read file:line:column, with both numbers starting at 1 and a tab counting as one
    // column. In "1\tName\t5.5.5" the bad cell starts at column 8. A bad list element is reported
    // at its own start, so the x in "1\t1,x,3" is column 5. A missing cell points just past the
    // trimmed row: "1\tName" gives 7, and two leading blanks, which still count, make it 9.
    struct Case {
        const char* table;
        const char* text;
        // Out-of-range numbers are errors, not clamped: 99999999999 exceeds an int32 and 1e39 a
        // float. An empty cell is an error for a single number, although it is a valid empty list
        // for a repeated field.
        const char* message;
    } cases[] = {
        {"AIData", "//h\n\nx1\tName\t5\n", "t.tsv:3:1: field 'ID': 'x1' is not an int32"},
        {"AIData", "1\tName\t5.5.5\n", "t.tsv:1:8: field 'BaseValue': '5.5.5' is not a double"},
        {"AIData", "1\tName\n", "t.tsv:1:7: field 'BaseValue': missing cell 3 (the row has 2)"},
        {"AIData", "  1\tName  \n", "t.tsv:1:9: field 'BaseValue': missing cell 3 (the row has 2)"},
        // Columns count characters, so a cell after a Chinese name is where an editor shows it.
        {"AIData", "1\t小王\tabc\n", "t.tsv:1:6: field 'BaseValue': 'abc' is not a double"},
        {"AINameData", "99999999999\tA\t1\n",
         "t.tsv:1:1: field 'ID': '99999999999' is not an int32"},
        {"NewItemData", "A\tA\tnan\t1\n", "t.tsv:1:5: field 'UnlockCoin': 'nan' is not a float"},
        {"NewItemData", "A\tA\t1e39\t1\n", "t.tsv:1:5: field 'UnlockCoin': '1e39' is not a float"},
        {"NewItemData", "A\tA\t\t1\n", "t.tsv:1:5: field 'UnlockCoin': '' is not a float"},
        {"OrderData", "1\t1,x,3\t\t\t\t0\t0\t0\n",
         "t.tsv:1:5: field 'Weight': 'x' is not an int32"},
        {"OrderData", "1\t1,,3\t\t\t\t0\t0\t0\n", "t.tsv:1:5: field 'Weight': '' is not an int32"},
        {"UpPowerData", "1\t1\t10\n2\t1.1\n",
         "t.tsv:2:6: field 'Consume': missing cell 3 (the row has 2)"},
        {"NoSuchData", "1\n", "t.tsv: unknown table 'NoSuchData'"},
    };
    // Each case gets its own message, so rows accepted before an error cannot carry over into the
    // next case.
    for (const Case& c : cases) {
        GameConfigurations config;
        try {
            H::AddTable(c.table, "t.tsv", c.text, config);
            // Reached only if no error was thrown; without it such a case would pass unnoticed.
            ADD_FAILURE() << "no error for " << c.text;
        } catch (const TableError& e) {
            EXPECT_EQ(std::string(e.what()), c.message) << c.text;
        }
    }
}

// Flags, enumerations, 64-bit and unsigned numbers and text lists are not in the shipped schema;
// a message built at run time covers their rules.
TEST(TableConverterTest, FlagsEnumsAndTextListsFollowTheirRules) {
    // The enumeration values are 0 and 7, so a name's position in the list cannot be mistaken for
    // its number.
    google::protobuf::FileDescriptorProto file;
    ASSERT_TRUE(google::protobuf::TextFormat::ParseFromString(
        R"pb(
            name: "fixture.proto"
            syntax: "proto2"
            message_type {
              name: "Row"
              field { name: "On" number: 1 label: LABEL_OPTIONAL type: TYPE_BOOL }
              field {
                name: "Size"
                number: 2
                label: LABEL_OPTIONAL
                type: TYPE_ENUM
                type_name: ".Row.Scale"
              }
              field { name: "Tags" number: 3 label: LABEL_REPEATED type: TYPE_STRING }
              field { name: "Big" number: 4 label: LABEL_OPTIONAL type: TYPE_INT64 }
              field { name: "Count" number: 5 label: LABEL_OPTIONAL type: TYPE_UINT32 }
              field {
                name: "Sizes"
                number: 6
                label: LABEL_REPEATED
                type: TYPE_ENUM
                type_name: ".Row.Scale"
              }
              enum_type {
                name: "Scale"
                value { name: "Small" number: 0 }
                value { name: "Large" number: 7 }
              }
            })pb",
        &file));
    // The pool must outlive the factory, and the factory its messages. Declaring pool, factory and
    // row in this order makes them be destroyed in reverse.
    google::protobuf::DescriptorPool pool;
    const auto* fileDescriptor = pool.BuildFile(file);
    // BuildFile returns null for an invalid descriptor, which the next lines would dereference.
    ASSERT_NE(fileDescriptor, nullptr);
    google::protobuf::DynamicMessageFactory factory(&pool);
    const auto* prototype = factory.GetPrototype(fileDescriptor->FindMessageTypeByName("Row"));

    // The factory owns the prototype; New makes a separate message that the caller must delete.
    std::unique_ptr<google::protobuf::Message> row(prototype->New());
    // -2 shows that a nonzero flag need not be 1. The comma at the end of "a b,c," adds an empty
    // third text. 8000000000 needs 64 bits, and 4000000000 fits a uint32 but not an int32.
    auto rows = H::SplitRows("f.tsv", "-2\tLarge\ta b,c,\t8000000000\t4000000000\tSmall,Large\n");
    H::ReadFields(rows[0], *row);
    EXPECT_EQ(row->ShortDebugString(),
              "On: true Size: Large Tags: \"a b\" Tags: \"c\" Tags: \"\" Big: 8000000000 "
              "Count: 4000000000 Sizes: Small Sizes: Large");

    // ReadFields fills the message it is given, so a fresh one keeps the lists of the previous row
    // out.
    row.reset(prototype->New());
    rows = H::SplitRows("f.tsv", "0\tSmall\t\t0\t0\tSmall\n");
    H::ReadFields(rows[0], *row);
    // The empty list cell adds no Tags entry, not one empty text. Zeros are still printed because
    // proto2 records that a field was set.
    EXPECT_EQ(row->ShortDebugString(), "On: false Size: Small Big: 0 Count: 0 Sizes: Small");

    // std::pair{...} turns the literals into plain pointers, so texts of different lengths share
    // one element type and can form a single list.
    for (const auto& [text, message] : {
             std::pair{"yes\tSmall\tx\t0\t0\tSmall",
                       "f.tsv:1:1: field 'On': 'yes' is not an integer flag"},
             std::pair{"1\tHuge\tx\t0\t0\tSmall",
                       "f.tsv:1:3: field 'Size': 'Huge' is not a value of Scale"},
             std::pair{"1\tSmall\tx\t0\t-1\tSmall",
                       "f.tsv:1:13: field 'Count': '-1' is not a uint32"},
         }) {
        row.reset(prototype->New());
        rows = H::SplitRows("f.tsv", text);
        try {
            H::ReadFields(rows[0], *row);
            ADD_FAILURE() << "no error for " << text;
        } catch (const TableError& e) {
            EXPECT_EQ(std::string(e.what()), message);
        }
    }
}

// ---------------------------------------------------------------- whole folders and the tool

class TableFolderTest : public ::testing::Test {
  protected:
    // Gives each test a valid folder of its own, which the test then damages as needed. The
    // process id and test name keep parallel runs apart, and the removal clears leftovers of an
    // earlier run with the same path. Only "tables" is created here.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("munchora-tables-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "tables");
        // Every table present, most of them empty (only their header comment).
        for (const std::string& table : H::TableNames()) Write(table, "//header\n");
        // Replaces the header-only versions written just above, so these two tables have rows to
        // check.
        Write("NewItemData",
              "//ID\tName\tUnlockCoin\tValue\nApple\tApple\t0\t1\nBun\tBun\t10\t2\n");
        Write("AIData", "//ID\tName\tBaseValue\n1\t小王\t3.5\n");
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Truncates any existing table. The temporary stream closes at the end of the statement, so
    // the text is on disk before a reader opens it; binary mode keeps line ends as given.
    void Write(const std::string& table, const std::string& text) {
        std::ofstream(dir_ / "tables" / (table + ".tsv"), std::ios::binary) << text;
    }
    std::filesystem::path TablePath(const std::string& table) const {
        return dir_ / "tables" / (table + ".tsv");
    }

    std::filesystem::path dir_;
};

// The steps build on each other: a valid folder, then a bad cell in one table, then a second table
// removed while the first stays bad.
TEST_F(TableFolderTest, LoadDirectoryReadsEveryTableAndReportsTheFirstError) {
    std::string error;
    auto config = H::LoadDirectory(dir_ / "tables", error);
    ASSERT_TRUE(config) << error;
    EXPECT_EQ(config->m_newitemdata_size(), 2);
    EXPECT_EQ(config->m_aidata(0).name(), "小王");
    EXPECT_EQ(config->m_highttaskdata_size(), 0);  // an empty table is an empty list

    Write("UpPowerData", "//Lv\tValue\tConsume\n1\t1\t10\n\n2\tfast\t20\n");
    config = H::LoadDirectory(dir_ / "tables", error);
    EXPECT_FALSE(config);
    EXPECT_EQ(error,
              TablePath("UpPowerData").string() + ":4:3: field 'Value': 'fast' is not a float");

    // UpPowerData is still bad, yet the missing OrderData is what gets reported. The error text is
    // replaced, not appended to the previous one.
    std::filesystem::remove(TablePath("OrderData"));
    config = H::LoadDirectory(dir_ / "tables", error);
    EXPECT_FALSE(config);
    EXPECT_EQ(error, TablePath("OrderData").string() + ": cannot open the table");
}

// Single quotes keep the shell from splitting a path at blanks or expanding characters in it.
std::string Quoted(const std::filesystem::path& path) {
    std::string quoted = "'";
    quoted += path.string();
    quoted += "'";
    return quoted;
}

// Runs the converter; returns its exit status and fills `output` with what it printed.
int RunConverter(const std::string& args, std::string& output) {
    // popen captures standard output only, so error output is redirected into it.
    const std::string command = Quoted(MUNCHORA_CONVERT_TABLES) + " " + args + " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    // -1 lies outside the range of real exit statuses and also stands for a converter that did not
    // exit normally. On this path the output keeps its old content.
    if (!pipe) return -1;
    output.clear();
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe)) output += buffer;
    // pclose waits for the command and returns a wait status, which must be decoded to get the
    // exit code.
    const int status = ::pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Stream buffer iterators copy every byte, where formatted reading would skip whitespace. A file
// that cannot be opened gives an empty string.
std::string ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST_F(TableFolderTest, ToolWritesTheTablesAndFailsWithoutTouchingTheOutput) {
    // The "assets" folder does not exist yet, so success also shows that the tool creates the
    // output's parent folder.
    const auto bin = dir_ / "assets" / "GameConfigurations.bin";
    const std::string args = Quoted(dir_ / "tables") + " " + Quoted(bin);
    std::string output;
    ASSERT_EQ(RunConverter(args, output), 0) << output;
    EXPECT_EQ(output, "");

    GameConfigurations written;
    // An empty or missing file would parse as an empty message, so the comparison with the loaded
    // tables below is what proves that the rows were written.
    ASSERT_TRUE(written.ParseFromString(ReadAll(bin)));
    std::string error;
    const auto expected = H::LoadDirectory(dir_ / "tables", error);
    ASSERT_TRUE(expected) << error;
    EXPECT_TRUE(google::protobuf::util::MessageDifferencer::Equals(written, *expected));

    // A bad cell: status 1, the place of the fault, and the previous file left as it was.
    const std::string before = ReadAll(bin);
    Write("HightTaskData", "//ID\tTargetH\tRewardValue\n1\t8.5\n");
    EXPECT_EQ(RunConverter(args, output), 1);
    EXPECT_EQ(output, TablePath("HightTaskData").string() +
                          ":2:6: field 'RewardValue': missing cell 3 (the row has 2)\n");
    // Together with the check for the ".tmp" file, this shows that a failed run neither changes
    // the old output nor leaves a partial file beside it.
    EXPECT_EQ(ReadAll(bin), before);
    EXPECT_FALSE(std::filesystem::exists(bin.string() + ".tmp"));

    // Missing arguments have their own status, so a caller can tell wrong usage from a bad table,
    // which gives 1.
    EXPECT_EQ(RunConverter("", output), 2);  // usage
}

}  // namespace
