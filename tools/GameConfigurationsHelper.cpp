/*
 * Turns tab-separated text into protobuf row messages by reflection, so the message definition
 * decides how a row is read. LoadDirectory reads one file per table name and passes the text to
 * AddTable, which splits it into rows and lets the matching registry entry build and append a
 * message for each. Building pulls cells in order through ReadFields, and FieldWriter converts
 * them by field type. Failures travel as TableError exceptions up to LoadDirectory, which returns
 * their text. Cells are views into the table text, so it must stay alive until its rows are built.
 */
#include "tools/GameConfigurationsHelper.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <functional>
#include <sstream>
#include <system_error>
#include <type_traits>
#include <utility>

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include "data/GameConfigurations.pb.h"

namespace {

using google::protobuf::FieldDescriptor;
using google::protobuf::Message;
using google::protobuf::Reflection;

// The tab belongs to this set, so trimming a whole line also removes tabs at its edges.
constexpr std::string_view kSpace = " \t\r\n\v\f";

std::string_view Trim(std::string_view s) {
    const auto first = s.find_first_not_of(kSpace);
    // This empty result does not point into the input, so a caller that computes offsets from the
    // returned view must test for empty first, as SplitRows does.
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(kSpace);
    return s.substr(first, last - first + 1);
}

// Columns count characters, not bytes, so that a cell after a Chinese name is reported where an
// editor shows it: UTF-8 continuation bytes do not start a character.
int CharsIn(std::string_view s) {
    // Bytes of the form 10xxxxxx are left out, so "a" followed by one three-byte character is four
    // bytes but counts as 2.
    return static_cast<int>(std::count_if(
        s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

std::string Quote(std::string_view s) {
    std::string quoted;
    quoted.reserve(s.size() + 2);
    quoted.append(1, '\'').append(s).append(1, '\'');
    return quoted;
}

// The article is part of the name so that messages read naturally: "'x' is not an int32".
template <class T>
const char* TypeName() {
    if constexpr (std::is_same_v<T, int32_t>) return "an int32";
    if constexpr (std::is_same_v<T, int64_t>) return "an int64";
    if constexpr (std::is_same_v<T, uint32_t>) return "a uint32";
    if constexpr (std::is_same_v<T, uint64_t>) return "a uint64";
    if constexpr (std::is_same_v<T, float>) return "a float";
    if constexpr (std::is_same_v<T, double>) return "a double";
}

// Converts a whole cell (spaces around it allowed) to T; nothing when any character is left
// over, the value overflows T, or a float is not finite.
template <class T>
std::optional<T> ParseNumber(std::string_view cell) {
    const std::string_view s = Trim(cell);
    // An empty or blank cell is a failed conversion, not zero.
    if (s.empty()) return std::nullopt;
    T value{};
    const char* end = s.data() + s.size();
    // from_chars ignores the locale and stops at the first character it cannot use. Comparing ptr
    // with the end therefore rejects leftovers: "12x" parses 12 but leaves "x", and "1.5" read as
    // an integer leaves ".5".
    const auto [ptr, ec] = std::from_chars(s.data(), end, value);
    if (ec != std::errc() || ptr != end) return std::nullopt;
    if constexpr (std::is_floating_point_v<T>) {
        // from_chars accepts spellings such as "inf" and "nan" for floating types, so they have to
        // be refused separately.
        if (!std::isfinite(value)) return std::nullopt;
    }
    return value;
}

// Reads one field value from `text` (a whole cell, or one part of a list cell) into `message`.
class FieldWriter {
  public:
    // Keeps references only, so the row, message and field must outlive the writer. ReadFields
    // creates one for each field.
    FieldWriter(const TableRow& row, Message& message, const FieldDescriptor& field)
        : row_(row), message_(message), field_(field), reflection_(*message.GetReflection()) {}

    // Chooses the conversion by the field's C++ type and hands Put both the setter and the adder,
    // so single and repeated fields share each case. `column` is used only to place an error.
    void Write(std::string_view text, int column) const {
        switch (field_.cpp_type()) {
            case FieldDescriptor::CPPTYPE_INT32:
                return Put(Number<int32_t>(text, column), &Reflection::SetInt32,
                           &Reflection::AddInt32);
            case FieldDescriptor::CPPTYPE_INT64:
                return Put(Number<int64_t>(text, column), &Reflection::SetInt64,
                           &Reflection::AddInt64);
            case FieldDescriptor::CPPTYPE_UINT32:
                return Put(Number<uint32_t>(text, column), &Reflection::SetUInt32,
                           &Reflection::AddUInt32);
            case FieldDescriptor::CPPTYPE_UINT64:
                return Put(Number<uint64_t>(text, column), &Reflection::SetUInt64,
                           &Reflection::AddUInt64);
            case FieldDescriptor::CPPTYPE_FLOAT:
                return Put(Number<float>(text, column), &Reflection::SetFloat,
                           &Reflection::AddFloat);
            case FieldDescriptor::CPPTYPE_DOUBLE:
                return Put(Number<double>(text, column), &Reflection::SetDouble,
                           &Reflection::AddDouble);
            case FieldDescriptor::CPPTYPE_BOOL: {
                // Flags go through the integer parser: "0" is false, "2" is true, and the word
                // "true" is an error.
                const auto v = ParseNumber<int64_t>(text);
                if (!v) Fail(column, Quote(text) + " is not an integer flag");
                return Put(*v != 0, &Reflection::SetBool, &Reflection::AddBool);
            }
            case FieldDescriptor::CPPTYPE_ENUM: {
                // The lookup wants the exact enumerator name, so blanks around it are trimmed
                // first; a number in the cell is not accepted as a value.
                const auto* value = field_.enum_type()->FindValueByName(std::string(Trim(text)));
                if (!value) {
                    Fail(column, Quote(text) + " is not a value of " + field_.enum_type()->name());
                }
                return Put(value->number(), &Reflection::SetEnumValue, &Reflection::AddEnumValue);
            }
            case FieldDescriptor::CPPTYPE_STRING:
                // Text is not trimmed here, so blanks inside the row that border a cell are kept.
                // The copy into a string frees the message from the table text's lifetime.
                return Put(std::string(text), &Reflection::SetString, &Reflection::AddString);
            case FieldDescriptor::CPPTYPE_MESSAGE:
                Fail(column, "nested messages cannot be read from a cell");
        }
    }

  private:
    template <class T>
    T Number(std::string_view text, int column) const {
        const auto v = ParseNumber<T>(text);
        // Fail does not return, which is what makes the dereference below valid.
        if (!v) Fail(column, Quote(text) + " is not " + TypeName<T>());
        return *v;
    }

    // Protobuf reflection requires Add for repeated fields and Set for single ones; using the
    // wrong kind is a fatal usage error. A list therefore grows by one element with each Write.
    template <class V, class Set, class Add>
    void Put(V value, Set set, Add add) const {
        if (field_.is_repeated()) {
            (reflection_.*add)(&message_, &field_, std::move(value));
        } else {
            (reflection_.*set)(&message_, &field_, std::move(value));
        }
    }

    // Adds the field name before the row adds the position, giving text such as "field 'value':
    // '12x' is not a float".
    [[noreturn]] void Fail(int column, const std::string& what) const {
        row_.Fail(column, "field '" + field_.name() + "': " + what);
    }

    const TableRow& row_;
    Message& message_;
    const FieldDescriptor& field_;
    const Reflection& reflection_;
};

template <class Row>
using Builder = Row (*)(TableRow&);

// Hides the row type behind one function signature, so tables with different messages can sit in
// the same list.
struct TableEntry {
    std::string name;
    std::function<void(TableRow&, GameConfigurations&)> add;
};

// Ties a builder to the generated add method of its repeated field. In the assignment the right
// side is evaluated first, so a row whose build throws leaves no half-filled element behind.
template <class Row, class Adder>
TableEntry Entry(std::string name, Builder<Row> build, Adder adder) {
    return {std::move(name),
            [build, adder](TableRow& row, GameConfigurations& c) { *(c.*adder)() = build(row); }};
}

// The single registry of tables: both TableNames and AddTable read it, so an entry added here is
// loaded and accepted by name at once. Its order is also the load order, which decides whose error
// is reported first.
const std::vector<TableEntry>& Tables() {
    using H = GameConfigurationsHelper;
    using C = GameConfigurations;
    static const std::vector<TableEntry> tables = {
        Entry("AIData", &H::GetAIData, &C::add_m_aidata),
        Entry("AINameData", &H::GetAINameData, &C::add_m_ainamedata),
        Entry("ConveyorData", &H::GetConveyorData, &C::add_m_conveyordata),
        Entry("HightTaskData", &H::GetHightTaskData, &C::add_m_highttaskdata),
        Entry("NewItemData", &H::GetNewItemData, &C::add_m_newitemdata),
        Entry("OfflineData", &H::GetOfflineData, &C::add_m_offlinedata),
        Entry("OrderData", &H::GetOrderData, &C::add_m_orderdata),
        Entry("OtherAIData", &H::GetOtherAIData, &C::add_m_otheraidata),
        Entry("UpPowerData", &H::GetUpPowerData, &C::add_m_uppowerdata),
    };
    return tables;
}

// Starts from a default message and fills it from the row, consuming the row's cells as it goes.
template <class Row>
Row Build(TableRow& row) {
    Row message;
    GameConfigurationsHelper::ReadFields(row, message);
    return message;
}

}  // namespace

// ---------------------------------------------------------------- TableRow

TableRow::TableRow(std::string_view file, int line, std::vector<Cell> cells, int endColumn)
    : file_(file), line_(line), cells_(std::move(cells)), endColumn_(endColumn) {}

const TableRow::Cell& TableRow::Next(std::string_view field) {
    // Checked before the position moves. With three cells, a fourth read reports "missing cell 4
    // (the row has 3)" at the column just past the row.
    if (position_ >= cells_.size()) {
        Fail(endColumn_, "field '" + std::string(field) + "': missing cell " +
                             std::to_string(position_ + 1) + " (the row has " +
                             std::to_string(cells_.size()) + ")");
    }
    return cells_[position_++];
}

void TableRow::Fail(int column, const std::string& message) const {
    throw TableError(file_ + ":" + std::to_string(line_) + ":" + std::to_string(column) + ": " +
                     message);
}

// ---------------------------------------------------------------- GameConfigurationsHelper

std::vector<TableRow> GameConfigurationsHelper::SplitRows(std::string_view file,
                                                          std::string_view text) {
    // Spreadsheet exports may start with a UTF-8 byte order mark; it is not part of the first line.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    std::vector<TableRow> rows;
    int lineNumber = 0;
    std::size_t start = 0;
    // The `<=` gives the text after the last line feed its own pass, even when it is empty.
    // Without a further line feed, stop is the text size and start moves one past it, which ends
    // the loop.
    while (start <= text.size()) {
        const std::size_t feed = text.find('\n', start);
        const std::size_t stop = feed == std::string_view::npos ? text.size() : feed;
        const std::string_view line = text.substr(start, stop - start);
        start = stop + 1;
        // Counted before the skips below, so comments and blank lines still advance the number and
        // errors match the original text.
        ++lineNumber;

        // Tested on the untrimmed line: an indented "//" is not a comment and is read as a row.
        if (line.starts_with("//")) continue;
        const std::string_view trimmed = Trim(line);
        if (trimmed.empty()) continue;

        // `trimmed` is a view into `line`, so the pointer difference is the number of leading
        // bytes removed, which CharsIn turns into characters.
        const int firstColumn = 1 + CharsIn(line.substr(0, trimmed.data() - line.data()));
        std::vector<TableRow::Cell> cells;
        std::size_t cellStart = 0;
        while (true) {
            const std::size_t tab = trimmed.find('\t', cellStart);
            const std::size_t cellStop = tab == std::string_view::npos ? trimmed.size() : tab;
            // For a line of two spaces, "ab", a tab and "cd", firstColumn is 3; the second cell
            // starts after three more characters and gets column 6. Two neighbouring tabs yield an
            // empty cell, which keeps later cells in their places.
            cells.push_back({trimmed.substr(cellStart, cellStop - cellStart),
                             firstColumn + CharsIn(trimmed.substr(0, cellStart))});
            if (tab == std::string_view::npos) break;
            cellStart = tab + 1;
        }
        rows.emplace_back(file, lineNumber, std::move(cells), firstColumn + CharsIn(trimmed));
    }
    return rows;
}

void GameConfigurationsHelper::ReadFields(TableRow& row, google::protobuf::Message& message) {
    const auto* descriptor = message.GetDescriptor();
    std::vector<const FieldDescriptor*> fields;
    for (int i = 0; i < descriptor->field_count(); ++i) fields.push_back(descriptor->field(i));
    // Descriptors list fields in declaration order, so sorting by tag lets the definition be
    // rearranged without changing the table columns.
    std::sort(fields.begin(), fields.end(), [](const FieldDescriptor* a, const FieldDescriptor* b) {
        return a->number() < b->number();
    });

    for (const FieldDescriptor* field : fields) {
        // Every field takes exactly one cell, a list included. Cells left over after the last
        // field are not looked at.
        const TableRow::Cell& cell = row.Next(field->name());
        const FieldWriter writer(row, message, *field);
        if (!field->is_repeated()) {
            writer.Write(cell.text, cell.column);
            continue;
        }
        if (cell.text.empty()) continue;  // an empty cell is an empty list
        // Each part is written with its own column: "10,20,x" starting at column 5 reports the bad
        // part at column 11. An empty part, as in "1,,2", is still converted, so it fails for
        // numbers and adds an empty string for texts.
        std::size_t partStart = 0;
        while (true) {
            const std::size_t comma = cell.text.find(',', partStart);
            const std::size_t partStop = comma == std::string_view::npos ? cell.text.size() : comma;
            writer.Write(cell.text.substr(partStart, partStop - partStart),
                         cell.column + CharsIn(cell.text.substr(0, partStart)));
            if (comma == std::string_view::npos) break;
            partStart = comma + 1;
        }
    }
}

// This builder and the ones below differ only in message type; the column layout comes from that
// type's fields.
AIData GameConfigurationsHelper::GetAIData(TableRow& row) {
    return Build<AIData>(row);
}
AINameData GameConfigurationsHelper::GetAINameData(TableRow& row) {
    return Build<AINameData>(row);
}
ConveyorData GameConfigurationsHelper::GetConveyorData(TableRow& row) {
    return Build<ConveyorData>(row);
}
HightTaskData GameConfigurationsHelper::GetHightTaskData(TableRow& row) {
    return Build<HightTaskData>(row);
}
NewItemData GameConfigurationsHelper::GetNewItemData(TableRow& row) {
    return Build<NewItemData>(row);
}
OfflineData GameConfigurationsHelper::GetOfflineData(TableRow& row) {
    return Build<OfflineData>(row);
}
OrderData GameConfigurationsHelper::GetOrderData(TableRow& row) {
    return Build<OrderData>(row);
}
OtherAIData GameConfigurationsHelper::GetOtherAIData(TableRow& row) {
    return Build<OtherAIData>(row);
}
UpPowerData GameConfigurationsHelper::GetUpPowerData(TableRow& row) {
    return Build<UpPowerData>(row);
}

// Built once, on first use, from the registry, so the names cannot drift from what AddTable
// accepts.
const std::vector<std::string>& GameConfigurationsHelper::TableNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> list;
        for (const TableEntry& entry : Tables()) list.push_back(entry.name);
        return list;
    }();
    return names;
}

void GameConfigurationsHelper::AddTable(std::string_view table, std::string_view file,
                                        std::string_view text, GameConfigurations& config) {
    const auto& tables = Tables();
    const auto entry = std::find_if(tables.begin(), tables.end(),
                                    [&](const TableEntry& e) { return e.name == table; });
    // An unknown name belongs to no row, so this error carries the file but no line or column.
    if (entry == tables.end()) {
        throw TableError(std::string(file) + ": unknown table '" + std::string(table) + "'");
    }
    // Rows are appended as they are built. When a later row throws, the earlier ones are already
    // in `config`, so a caller that catches the error should discard it.
    for (TableRow& row : SplitRows(file, text)) entry->add(row, config);
}

std::optional<GameConfigurations> GameConfigurationsHelper::LoadDirectory(
    const std::filesystem::path& dir, std::string& error) {
    // Filled locally and returned only after every table has loaded; an early return drops
    // whatever was read so far.
    GameConfigurations config;
    for (const std::string& table : TableNames()) {
        const std::filesystem::path path = dir / (table + ".tsv");
        // Binary mode passes the bytes through unchanged on each platform; the "\r" of CRLF lines
        // is removed later by trimming.
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            error = path.string() + ": cannot open the table";
            return std::nullopt;
        }
        std::ostringstream text;
        text << in.rdbuf();
        if (in.bad()) {
            error = path.string() + ": cannot read the table";
            return std::nullopt;
        }
        try {
            // The temporary strings for path and text live until this call ends, which is long
            // enough because the built messages hold copies and not views.
            AddTable(table, path.string(), text.str(), config);
        } catch (const TableError& e) {
            // The exception stops here: callers see only the empty result and this text, which
            // already holds file, line and column for a bad cell.
            error = e.what();
            return std::nullopt;
        }
    }
    return config;
}
