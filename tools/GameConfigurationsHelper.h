// The text-table converter: turns the designers' tab-separated tables into the row messages of
// GameConfigurations.
//
// Table text rules:
//   - the text is split at line feeds; a line that begins with "//" is a comment and a line that
//     is empty (after trimming) is skipped;
//   - every other line is trimmed of surrounding white space (so "\r" of CRLF files goes too) and
//     split at tabs into cells; trimming also drops trailing tabs, so a row cannot end in an
//     empty cell;
//   - a row message is built by reading its fields in tag order, one cell per field, left to right:
//     column k (from 0) is the field with tag k + 1; cells beyond the last field are ignored;
//   - texts are taken unchanged; numbers are converted strictly (the whole cell, spaces around
//     it allowed, no overflow); flags are integer cells (non-zero is true); enumerations are
//     written by enumerator name; lists are split at commas and each part converted (an empty
//     cell is an empty list).
//
// Errors name the place: "<file>:<line>:<column>: <message>", line and column counted from 1 in
// the original text. A cell that does not convert, or a row with fewer cells than its message
// has fields, is an error for the whole table.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace google::protobuf {
class Message;
}
class AIData;
class AINameData;
class ConveyorData;
class GameConfigurations;
class HightTaskData;
class NewItemData;
class OfflineData;
class OrderData;
class OtherAIData;
class UpPowerData;

// A converter failure; what() is the full "<file>:<line>:<column>: <message>" text.
class TableError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One row of a table: its cells, and where each one starts, for error messages. Reading consumes
// the cells left to right.
class TableRow {
  public:
    struct Cell {
        std::string_view text;
        int column = 1;  // 1-based position of the cell's first character in its line
    };

    TableRow(std::string_view file, int line, std::vector<Cell> cells, int endColumn);

    // The next cell; throws TableError (pointing just past the row's end) when there is none.
    // `field` names the field being read, for the message.
    const Cell& Next(std::string_view field);
    std::size_t Position() const { return position_; }
    std::size_t Size() const { return cells_.size(); }
    int Line() const { return line_; }

    // Throws TableError "<file>:<line>:<column>: <message>".
    [[noreturn]] void Fail(int column, const std::string& message) const;

  private:
    std::string file_;
    int line_;
    std::vector<Cell> cells_;
    int endColumn_;
    std::size_t position_ = 0;
};

class GameConfigurationsHelper {
  public:
    // Splits a table's text into rows (comments and empty lines dropped). The rows refer to
    // `text`, which must outlive them.
    static std::vector<TableRow> SplitRows(std::string_view file, std::string_view text);

    // Reads every field of `message` in tag order from the row's next cells (see the rules above).
    static void ReadFields(TableRow& row, google::protobuf::Message& message);

    // One builder per row message: reads the message's fields from the row. Throws TableError.
    static AIData GetAIData(TableRow& row);
    static AINameData GetAINameData(TableRow& row);
    static ConveyorData GetConveyorData(TableRow& row);
    static HightTaskData GetHightTaskData(TableRow& row);
    static NewItemData GetNewItemData(TableRow& row);
    static OfflineData GetOfflineData(TableRow& row);
    static OrderData GetOrderData(TableRow& row);
    static OtherAIData GetOtherAIData(TableRow& row);
    static UpPowerData GetUpPowerData(TableRow& row);

    // The table names, which are also the file names (without ".tsv") of content/tables/.
    static const std::vector<std::string>& TableNames();

    // Converts one table's text into `config`, appending one element per row to the table's
    // field. `table` is one of TableNames(); throws TableError on a bad row or an unknown table.
    static void AddTable(std::string_view table, std::string_view file, std::string_view text,
                         GameConfigurations& config);

    // Reads "<dir>/<Table>.tsv" for every table. Returns the tables, or nothing with `error`
    // set (a missing file is an error: a build must not ship an empty table by accident).
    static std::optional<GameConfigurations> LoadDirectory(const std::filesystem::path& dir,
                                                           std::string& error);
};
