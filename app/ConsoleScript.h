// The automation console's language: one command a line, '#' starts a comment (outside quotes).
// Parsing is separate from running so it can be tested (and fuzzed) on its own.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace app {

using Json = nlohmann::json;

// Bounds of the numeric arguments: every command ends, and every number fits the type it becomes.
constexpr double kMaxFrames = 1e9;
constexpr double kMaxWaitSeconds = 1e7;
constexpr double kMaxWaitPanelSeconds = 600;  // longer waits are "wait", then "expect"
constexpr double kMaxDragSeconds = 60;
constexpr double kMaxCoordinate = 1e6;  // tap and drag pixels, pinch deltas
constexpr double kMaxRepeat = 100000;
// A shift of the device clock: at most the span of the dates "clock T" takes (years 1 to 9999).
constexpr double kMaxClockShiftSeconds = 9999 * 366 * 86400.0;
// How deep an expected JSON value may nest.
constexpr int kMaxValueDepth = 64;

// A parsed command line. `name` is empty for a blank or comment-only line.
struct Command {
    std::string name;               // "frames", "tap", "expect", ...
    std::vector<std::string> args;  // whitespace-separated arguments
    std::string rest;               // for "type", "sdk", "echo": the text after the fixed arguments
    // expect
    std::string query;      // "state" or "get"
    std::string queryPath;  // PATH of "get PATH"
    std::string field;      // dotted path into the query's JSON ("" = the whole object)
    std::string op;         // == != < <= > >= contains
    Json value;             // the literal to compare with
    // repeat N COMMAND[; COMMAND...]: the commands repeated, in order
    std::vector<Command> body;
    long times = 0;
    int line = 0;
};

// Parses one line. Returns the command, or an error text for malformed input (unknown command,
// missing or extra arguments, a number out of its range, a value that is not JSON).
struct ParseResult {
    std::optional<Command> command;
    std::string error;
};
ParseResult ParseCommandLine(const std::string& line, int lineNumber = 0);

// The table of commands: each command's name, arguments, handler and help, in the order the help
// lists them. The parser checks a line against its entry; the console runs the entry's handler.
class Console;
class ConsoleTask;
enum class ArgKind {
    Word,    // any text without white space
    Number,  // a finite number from lo to hi
    Whole,   // a whole number from lo to hi
    OnOff,   // "on" or "off"
};
struct ArgDef {
    const char* name;  // as the usage shows it: "X", "PATH"
    ArgKind kind = ArgKind::Word;
    double lo = 0, hi = 0;
    bool optional = false;  // only trailing arguments are optional
};
struct CommandDef {
    const char* name;
    std::vector<ArgDef> args;
    // The free text after the arguments ("TEXT", "JSON"), or nullptr when the line ends there.
    const char* text = nullptr;
    bool textRequired = false;
    // "expect" and "repeat" have a grammar of their own, parsed by name.
    bool ownGrammar = false;
    ConsoleTask (Console::*run)(const Command&) = nullptr;
    const char* help = "";
    // "drag X1 Y1 X2 Y2 [S]"
    std::string Usage() const;
};
const std::vector<CommandDef>& ConsoleCommands();
// nullptr when there is no such command.
const CommandDef* FindCommand(const std::string& name);

// Removes a '#' comment that is not inside double quotes, and surrounding white space.
std::string StripComment(const std::string& line);

// Whether the console has a command of that name.
bool IsKnownCommand(const std::string& name);

// Looks up a dotted path ("player.Money", "panels.0", "") in a JSON value; nullptr when absent.
const Json* LookupField(const Json& root, const std::string& dotted);

// Compares `actual` with `expected` by `op`. Numbers compare by value (equality allows a relative
// difference of 1e-6, so single-precision values read back as written); "contains" tests an
// element of a list or a substring of a text. Returns false for incomparable kinds.
bool CompareJson(const Json& actual, const std::string& op, const Json& expected);

// The text of "echo": each {FIELD} (a dotted path as "expect" takes) replaced by that field of
// `state`: texts as they are, whole numbers without decimals, other numbers with at most two.
// A '{' without a closing '}' stays as it is. False, with `error` set, when a field is absent.
bool FillFields(const std::string& text, const Json& state, std::string& out, std::string& error);

// Parses "+10m", "+30s", "-2h", "+1d" into seconds; nullopt when malformed or beyond
// kMaxClockShiftSeconds.
std::optional<double> ParseClockShift(const std::string& text);

}  // namespace app
