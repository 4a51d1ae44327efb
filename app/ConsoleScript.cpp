/*
 * Parses the console's one-line commands into Command values and supplies the JSON lookups,
 * comparisons and text filling that work on a command's fields. ParseCommandLine strips the
 * comment, finds the command's table entry and checks each argument against it, while expect and
 * repeat go to parsers of their own. The repeat parser calls ParseCommandLine again for each
 * command it holds. The tokenizers share one position in the stripped line, so arguments must be
 * read strictly left to right. Parse failures come back as error text rather than as exceptions.
 */
#include "app/ConsoleScript.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <sstream>

namespace app {
namespace {

std::string Trim(const std::string& s) {
    // The casts to unsigned char matter: isspace is undefined for negative values, which bytes
    // above 127 become where char is signed. A string of white space only ends with a == b and
    // gives "".
    size_t a = 0, b = s.size();
    while (a < b && std::isspace((unsigned char)s[a])) ++a;
    while (b > a && std::isspace((unsigned char)s[b - 1])) --b;
    return s.substr(a, b - a);
}

// Splits off the next whitespace-delimited token; returns false when none is left.
bool NextToken(const std::string& s, size_t& pos, std::string& out) {
    while (pos < s.size() && std::isspace((unsigned char)s[pos])) ++pos;
    if (pos >= s.size()) return false;
    size_t start = pos;
    while (pos < s.size() && !std::isspace((unsigned char)s[pos])) ++pos;
    out = s.substr(start, pos - start);
    return true;
}

bool IsNumber(const std::string& s) {
    if (s.empty()) return false;
    char* end = nullptr;
    // strtod stops at the first character it cannot use, so "12x" leaves end at 'x' and fails,
    // while "1e3" passes. isfinite turns away "inf", "nan" and overflowing input such as "1e999".
    double v = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && std::isfinite(v);
}

const char* kOps[] = {"==", "!=", "<", "<=", ">", ">=", "contains"};

// Whether the brackets of a JSON text nest at most `limit` deep (strings skipped). Checked before
// parsing: a value nested without bound would overflow the stack when it is copied or compared.
bool NestsWithin(const std::string& text, int limit) {
    // Only the depth is counted, not whether the brackets match, so malformed text may pass here
    // and is left to the JSON parser. With limit 1, "[[1]]" fails at its second '['.
    int depth = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

}  // namespace

bool IsKnownCommand(const std::string& name) {
    return FindCommand(name) != nullptr;
}

const CommandDef* FindCommand(const std::string& name) {
    for (const CommandDef& c : ConsoleCommands())
        if (name == c.name) return &c;
    return nullptr;
}

std::string CommandDef::Usage() const {
    std::string u = name;
    // Optional arguments appear in square brackets, and so does optional free text: a required X
    // and an optional S give "name X [S]".
    for (const ArgDef& a : args) {
        u += ' ';
        u += a.optional ? std::string("[") + a.name + "]" : std::string(a.name);
    }
    if (text) {
        u += ' ';
        u += textRequired ? std::string(text) : std::string("[") + text + "]";
    }
    return u;
}

std::string StripComment(const std::string& line) {
    bool inQuotes = false;
    bool escaped = false;
    for (size_t i = 0; i < line.size(); ++i) {
        char c = line[i];
        if (inQuotes) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inQuotes = false;
            }
            continue;
        }
        if (c == '"') {
            inQuotes = true;
        } else if (c == '#' && (i == 0 || std::isspace((unsigned char)line[i - 1]))) {
            return Trim(line.substr(0, i));
        }
    }
    return Trim(line);
}

namespace {

std::string Number(double v) {
    char buf[32];
    // %g keeps six significant digits and drops trailing zeros, so 0.5 prints as "0.5" and 1e9 as
    // "1e+09".
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

// Checks one argument against its entry; an error text, or "" when it fits. (The texts are built
// only for an error: this runs for every argument of every line.)
std::string CheckArg(const CommandDef& def, const ArgDef& a, const std::string& v) {
    const auto what = [&] { return std::string(def.name) + ": " + a.name; };
    switch (a.kind) {
        case ArgKind::Word:
            return "";
        case ArgKind::OnOff:
            return v == "on" || v == "off" ? "" : what() + " must be 'on' or 'off'";
        case ArgKind::Number:
        case ArgKind::Whole: {
            const bool whole = a.kind == ArgKind::Whole;
            const auto range = [&] { return " from " + Number(a.lo) + " to " + Number(a.hi); };
            // This test must come before the conversion below, which does not look at where strtod
            // stopped.
            if (!IsNumber(v)) return what() + " must be a number" + range();
            const double d = std::strtod(v.c_str(), nullptr);
            // Both bounds are inclusive. Whole is judged by value, not spelling: "3.0" and "1e3"
            // pass, "2.5" does not.
            if (d < a.lo || d > a.hi || (whole && d != std::floor(d)))
                return what() + " must be a " + (whole ? "whole " : "") + "number" + range();
            return "";
        }
    }
    return "";
}

// Reads QUERY, an optional PATH, FIELD, OP and VALUE in that order. pos is a copy, so the caller's
// position does not move; cmd may be partly filled when this returns false.
bool ParseExpect(const std::string& line, size_t pos, Command& cmd, std::string& error) {
    std::string q;
    if (!NextToken(line, pos, q) || (q != "state" && q != "get")) {
        error = "expect: QUERY must be 'state' or 'get PATH'";
        return false;
    }
    cmd.query = q;
    if (q == "get" && !NextToken(line, pos, cmd.queryPath)) {
        error = "expect get: missing PATH";
        return false;
    }
    if (!NextToken(line, pos, cmd.field)) {
        error = "expect: missing FIELD";
        return false;
    }
    if (!NextToken(line, pos, cmd.op)) {
        error = "expect: missing OP";
        return false;
    }
    bool okOp = false;
    for (const char* o : kOps) okOp = okOp || cmd.op == o;
    if (!okOp) {
        error = "expect: unknown operator '" + cmd.op + "'";
        return false;
    }
    // VALUE is the whole remainder, not one token, so a literal such as {"a": 1} may contain
    // spaces.
    std::string value = Trim(line.substr(pos));
    if (value.empty()) {
        error = "expect: missing VALUE";
        return false;
    }
    if (!NestsWithin(value, kMaxValueDepth)) {
        error = "expect: VALUE nests deeper than " + std::to_string(kMaxValueDepth);
        return false;
    }
    // The false argument turns parse exceptions off; bad input gives a discarded value, which the
    // next test catches.
    cmd.value = Json::parse(value, nullptr, false);
    if (cmd.value.is_discarded()) {
        error = "expect: VALUE is not a JSON literal: " + value;
        return false;
    }
    // A token can never be empty, so "." is how a line names the whole object, which LookupField
    // expects as "".
    if (cmd.field == ".") cmd.field.clear();
    return true;
}

bool ParseRepeat(const std::string& line, size_t pos, Command& cmd, std::string& error) {
    static const ArgDef count{"N", ArgKind::Whole, 0, kMaxRepeat};
    std::string n;
    if (!NextToken(line, pos, n)) {
        error = "repeat: expected repeat N COMMAND";
        return false;
    }
    // Borrows the repeat entry only for the name in the error text. The pointer is used unchecked,
    // so the command table must hold an entry named "repeat".
    error = CheckArg(*FindCommand("repeat"), count, n);
    if (!error.empty()) return false;
    cmd.args = {n};
    // The cast fits because CheckArg has already limited the count to whole numbers from 0 to
    // kMaxRepeat.
    cmd.times = long(std::strtod(n.c_str(), nullptr));
    // The commands, separated by ';' outside double quotes.
    std::vector<std::string> parts(1);
    // Quotes and backslashes stay in the parts, since each part is parsed again as a line. For
    // example, echo "a;b"; frames 1 gives two parts, not three.
    bool inQuotes = false, escaped = false;
    for (char ch : line.substr(pos)) {
        if (inQuotes) {
            if (escaped) {
                escaped = false;
            } else if (ch == '\\') {
                escaped = true;
            } else if (ch == '"') {
                inQuotes = false;
            }
        } else if (ch == '"') {
            inQuotes = true;
        } else if (ch == ';') {
            parts.emplace_back();
            continue;
        }
        parts.back() += ch;
    }
    for (const std::string& part : parts) {
        ParseResult body = ParseCommandLine(part, cmd.line);
        if (!body.command) {
            error = "repeat: " + body.error;
            return false;
        }
        // An empty part parses as a blank line, which is a success with an empty name. This
        // catches a repeat without commands and a stray or trailing ';'.
        if (body.command->name.empty()) {
            error = "repeat: expected repeat N COMMAND[; COMMAND...]";
            return false;
        }
        if (body.command->name == "repeat") {
            error = "repeat: a repeat cannot repeat a repeat";
            return false;
        }
        cmd.body.push_back(std::move(*body.command));
    }
    return true;
}

}  // namespace

ParseResult ParseCommandLine(const std::string& raw, int lineNumber) {
    ParseResult r;
    std::string line = StripComment(raw);
    Command cmd;
    cmd.line = lineNumber;
    size_t pos = 0;
    if (!NextToken(line, pos, cmd.name)) {
        // A blank line counts as success: the command is present with an empty name, so callers
        // must check the name before looking it up.
        r.command = cmd;  // blank line
        return r;
    }
    const CommandDef* def = FindCommand(cmd.name);
    if (!def) {
        r.error = "unknown command '" + cmd.name + "'";
        return r;
    }
    // The choice is by name: an entry with ownGrammar set that is not "expect" goes to
    // ParseRepeat. A new grammar needs its own branch here.
    if (def->ownGrammar) {
        const bool ok = cmd.name == "expect" ? ParseExpect(line, pos, cmd, r.error)
                                             : ParseRepeat(line, pos, cmd, r.error);
        if (ok) r.command = std::move(cmd);
        return r;
    }

    const auto usage = [&] { return cmd.name + ": expected " + def->Usage(); };
    for (const ArgDef& a : def->args) {
        std::string tok;
        if (!NextToken(line, pos, tok)) {
            // Stops at the first missing optional argument, so cmd.args may be shorter than
            // def->args, and handlers must check its size.
            if (a.optional) break;
            r.error = usage();
            return r;
        }
        if (std::string e = CheckArg(*def, a, tok); !e.empty()) {
            r.error = e;
            return r;
        }
        cmd.args.push_back(tok);
    }
    if (def->text) {
        // Inner spacing and quotes of the text are kept as typed; only the ends are trimmed.
        cmd.rest = Trim(line.substr(pos));
        if (def->textRequired && cmd.rest.empty()) {
            r.error = cmd.name + ": missing " + def->text;
            return r;
        }
    } else if (std::string extra; NextToken(line, pos, extra)) {
        r.error = usage();
        return r;
    }
    r.command = std::move(cmd);
    return r;
}

// Walks one segment at a time and returns a pointer into root, so it is valid only while root
// lives unchanged. "panels.0" finds the key "panels", then element 0 of that array.
const Json* LookupField(const Json& root, const std::string& dotted) {
    const Json* cur = &root;
    if (dotted.empty()) return cur;
    size_t start = 0;
    // The <= lets a trailing dot produce one last empty segment: "a." looks for the key "" inside
    // "a", and fails if that is an array.
    while (start <= dotted.size()) {
        size_t dot = dotted.find('.', start);
        std::string seg =
            dotted.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (cur->is_object()) {
            auto it = cur->find(seg);
            if (it == cur->end()) return nullptr;
            cur = &*it;
        } else if (cur->is_array()) {
            size_t idx = 0;
            // from_chars takes no sign or leading space and reports overflow. Requiring it to use
            // the whole segment also rejects "1x".
            auto [end, ec] = std::from_chars(seg.data(), seg.data() + seg.size(), idx);
            if (seg.empty() || ec != std::errc() || end != seg.data() + seg.size() ||
                idx >= cur->size())
                return nullptr;
            cur = &(*cur)[idx];
        } else {
            return nullptr;
        }
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return cur;
}

bool CompareJson(const Json& a, const std::string& op, const Json& b) {
    if (op == "contains") {
        if (a.is_array()) {
            // Elements are compared with "==", so numbers in a list get the same tolerance as a
            // direct comparison.
            for (const auto& e : a)
                if (CompareJson(e, "==", b)) return true;
            return false;
        }
        if (a.is_string() && b.is_string())
            return a.get<std::string>().find(b.get<std::string>()) != std::string::npos;
        // For an object, "contains" tests for a key, not for a value.
        if (a.is_object() && b.is_string()) return a.contains(b.get<std::string>());
        return false;
    }
    if (a.is_number() && b.is_number()) {
        double x = a.get<double>(), y = b.get<double>();
        // The floor of 1.0 makes the tolerance an absolute 1e-6 for small numbers; above that it
        // grows with size, so near 1000000 it is about 1.
        double tol = 1e-6 * std::max({1.0, std::fabs(x), std::fabs(y)});
        bool eq = std::fabs(x - y) <= tol;
        if (op == "==") return eq;
        if (op == "!=") return !eq;
        // The strict operators exclude values within the tolerance, so "<" and "==" cannot both
        // hold for one pair.
        if (op == "<") return x < y && !eq;
        if (op == "<=") return x < y || eq;
        if (op == ">") return x > y && !eq;
        if (op == ">=") return x > y || eq;
        return false;
    }
    // Numbers nested in arrays or objects are compared here by the JSON library, without the
    // tolerance above.
    if (op == "==") return a == b;
    if (op == "!=") return a != b;
    if (a.is_string() && b.is_string()) {
        const auto& x = a.get_ref<const std::string&>();
        const auto& y = b.get_ref<const std::string&>();
        if (op == "<") return x < y;
        if (op == "<=") return x <= y;
        if (op == ">") return x > y;
        if (op == ">=") return x >= y;
    }
    return false;
}

std::optional<double> ParseClockShift(const std::string& text) {
    // The shortest valid form is a sign, one digit and a unit.
    if (text.size() < 3 || (text[0] != '+' && text[0] != '-')) return std::nullopt;
    char unit = text.back();
    std::string num = text.substr(1, text.size() - 2);
    if (!IsNumber(num)) return std::nullopt;
    double v = std::strtod(num.c_str(), nullptr);
    double mult = unit == 's' ? 1 : unit == 'm' ? 60 : unit == 'h' ? 3600 : unit == 'd' ? 86400 : 0;
    // A multiplier of 0 marks an unknown unit, and v < 0 rejects a second sign as in "+-5m". "-2h"
    // passes with 2 * 3600 = 7200 and returns -7200.
    if (mult == 0 || v < 0 || v * mult > kMaxClockShiftSeconds) return std::nullopt;
    return (text[0] == '-' ? -1 : 1) * v * mult;
}

}  // namespace app

namespace app {

bool FillFields(const std::string& text, const Json& state, std::string& out, std::string& error) {
    out.clear();
    size_t pos = 0;
    while (pos < text.size()) {
        size_t open = text.find('{', pos);
        // When there is no '{', close takes npos as well, so the one test below covers both
        // missing braces.
        size_t close = open == std::string::npos ? open : text.find('}', open);
        if (close == std::string::npos) {
            out += text.substr(pos);
            break;
        }
        out += text.substr(pos, open - pos);
        const std::string field = text.substr(open + 1, close - open - 1);
        // "{}" gives an empty path, which yields the whole state. On failure, out keeps the text
        // built so far.
        const Json* v = LookupField(state, field);
        if (!v) {
            error = "field '" + field + "' is absent";
            return false;
        }
        if (v->is_string()) {
            out += v->get<std::string>();
        } else if (v->is_number()) {
            const double d = v->get<double>();
            char buf[64];
            if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 1e15) {
                std::snprintf(buf, sizeof buf, "%.0f", d);
            } else {
                std::snprintf(buf, sizeof buf, "%.2f", d);
                std::string t = buf;  // 12.50 -> 12.5
                // Testing for '.' on each pass protects the integer digits: 9.999 prints as
                // "10.00", shrinks to "10" and stops there.
                while (t.find('.') != std::string::npos && (t.back() == '0' || t.back() == '.'))
                    t.pop_back();
                std::snprintf(buf, sizeof buf, "%s", t.c_str());
            }
            out += buf;
        } else {
            // Covers booleans, null, lists and objects, written compactly. The replace handler
            // substitutes invalid UTF-8 where the default would throw.
            out += v->dump(-1, ' ', false, Json::error_handler_t::replace);
        }
        // Scanning goes on in the template, not in the output, so braces inside an inserted value
        // are not expanded.
        pos = close + 1;
    }
    return true;
}

}  // namespace app
