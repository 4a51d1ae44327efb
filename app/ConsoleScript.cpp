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

// Minimum and maximum number of whitespace arguments; -1 = the rest of the line is free text.
struct Arity {
    int min, max;
};

const std::map<std::string, Arity>& Commands() {
    static const std::map<std::string, Arity> c = {
        {"frames", {1, 1}},  {"wait", {1, 1}},    {"wait_panel", {1, 2}}, {"tap", {2, 2}},
        {"click", {1, 1}},   {"drag", {4, 5}},    {"pinch", {1, 1}},      {"type", {1, -1}},
        {"focus", {1, 1}},   {"back", {0, 0}},    {"clock", {1, 1}},      {"sdk", {0, -1}},
        {"reward", {0, 0}},  {"state", {0, 0}},   {"get", {1, 1}},        {"calls", {0, 0}},
        {"events", {0, 0}},  {"expect", {0, -1}}, {"shot", {1, 1}},       {"quit", {0, 0}},
        {"restart", {0, 0}}, {"echo", {0, -1}},
    };
    return c;
}

std::string Trim(const std::string& s) {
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
    double v = std::strtod(s.c_str(), &end);
    return end && *end == '\0' && std::isfinite(v);
}

const char* kOps[] = {"==", "!=", "<", "<=", ">", ">=", "contains"};

// Whether the brackets of a JSON text nest at most `limit` deep (strings skipped). Checked before
// parsing: a value nested without bound would overflow the stack when it is copied or compared.
bool NestsWithin(const std::string& text, int limit) {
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
    return Commands().count(name) != 0;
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

ParseResult ParseCommandLine(const std::string& raw, int lineNumber) {
    ParseResult r;
    std::string line = StripComment(raw);
    Command cmd;
    cmd.line = lineNumber;
    size_t pos = 0;
    if (!NextToken(line, pos, cmd.name)) {
        r.command = cmd;  // blank line
        return r;
    }
    auto it = Commands().find(cmd.name);
    if (it == Commands().end()) {
        r.error = "unknown command '" + cmd.name + "'";
        return r;
    }
    const Arity arity = it->second;

    if (cmd.name == "expect") {
        std::string q;
        if (!NextToken(line, pos, q) || (q != "state" && q != "get")) {
            r.error = "expect: QUERY must be 'state' or 'get PATH'";
            return r;
        }
        cmd.query = q;
        if (q == "get" && !NextToken(line, pos, cmd.queryPath)) {
            r.error = "expect get: missing PATH";
            return r;
        }
        if (!NextToken(line, pos, cmd.field)) {
            r.error = "expect: missing FIELD";
            return r;
        }
        if (!NextToken(line, pos, cmd.op)) {
            r.error = "expect: missing OP";
            return r;
        }
        bool okOp = false;
        for (const char* o : kOps) okOp = okOp || cmd.op == o;
        if (!okOp) {
            r.error = "expect: unknown operator '" + cmd.op + "'";
            return r;
        }
        std::string value = Trim(line.substr(pos));
        if (value.empty()) {
            r.error = "expect: missing VALUE";
            return r;
        }
        if (!NestsWithin(value, kMaxValueDepth)) {
            r.error = "expect: VALUE nests deeper than " + std::to_string(kMaxValueDepth);
            return r;
        }
        cmd.value = Json::parse(value, nullptr, false);
        if (cmd.value.is_discarded()) {
            r.error = "expect: VALUE is not a JSON literal: " + value;
            return r;
        }
        if (cmd.field == ".") cmd.field.clear();
        r.command = cmd;
        return r;
    }

    if (arity.max < 0) {
        // Fixed arguments, then free text.
        for (int i = 0; i < arity.min; ++i) {
            std::string tok;
            if (!NextToken(line, pos, tok)) {
                r.error = cmd.name + ": missing argument";
                return r;
            }
            cmd.args.push_back(tok);
        }
        cmd.rest = Trim(line.substr(pos));
        if (cmd.name == "sdk" && cmd.rest.empty()) {
            r.error = "sdk: missing JSON message";
            return r;
        }
        r.command = cmd;
        return r;
    }

    std::string tok;
    while (NextToken(line, pos, tok)) cmd.args.push_back(tok);
    if (int(cmd.args.size()) < arity.min || int(cmd.args.size()) > arity.max) {
        r.error = cmd.name + ": expected " + std::to_string(arity.min) +
                  (arity.max != arity.min ? " to " + std::to_string(arity.max) : "") +
                  " argument(s), got " + std::to_string(cmd.args.size());
        return r;
    }
    // Numeric arguments.
    auto needNumbers = [&](size_t from, size_t to) {
        for (size_t i = from; i < to && i < cmd.args.size(); ++i)
            if (!IsNumber(cmd.args[i])) return false;
        return true;
    };
    bool numeric = true;
    if (cmd.name == "frames" || cmd.name == "wait" || cmd.name == "pinch") {
        numeric = needNumbers(0, 1);
    } else if (cmd.name == "tap") {
        numeric = needNumbers(0, 2);
    } else if (cmd.name == "drag") {
        numeric = needNumbers(0, cmd.args.size());
    } else if (cmd.name == "wait_panel") {
        numeric = needNumbers(1, 2);
    }
    if (!numeric) {
        r.error = cmd.name + ": arguments must be numbers";
        return r;
    }
    // Every number has a bound: a run must end, and a value must fit the type it becomes.
    const auto outside = [&](size_t i, double lo, double hi) {
        if (i >= cmd.args.size()) return false;
        double v = std::strtod(cmd.args[i].c_str(), nullptr);
        return v < lo || v > hi;
    };
    if (cmd.name == "frames") {
        double n = std::strtod(cmd.args[0].c_str(), nullptr);
        if (n < 0 || n != std::floor(n) || n > kMaxFrames) {
            r.error = "frames: N must be a whole number from 0";
            return r;
        }
    }
    if ((cmd.name == "wait" && outside(0, 0, kMaxWaitSeconds)) ||
        (cmd.name == "wait_panel" && outside(1, 0, kMaxWaitPanelSeconds)) ||
        (cmd.name == "drag" && outside(4, 0, kMaxDragSeconds))) {
        r.error = cmd.name + ": seconds out of range";
        return r;
    }
    bool coordinates = true;
    if (cmd.name == "tap" || cmd.name == "drag")
        for (size_t i = 0; i < 4 && i < cmd.args.size(); ++i)
            coordinates = coordinates && !outside(i, -kMaxCoordinate, kMaxCoordinate);
    if (cmd.name == "pinch") coordinates = !outside(0, -kMaxCoordinate, kMaxCoordinate);
    if (!coordinates) {
        r.error = cmd.name + ": a number is out of range";
        return r;
    }
    if (cmd.name == "focus" && cmd.args[0] != "on" && cmd.args[0] != "off") {
        r.error = "focus: expected 'on' or 'off'";
        return r;
    }
    r.command = cmd;
    return r;
}

const Json* LookupField(const Json& root, const std::string& dotted) {
    const Json* cur = &root;
    if (dotted.empty()) return cur;
    size_t start = 0;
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
            for (const auto& e : a)
                if (CompareJson(e, "==", b)) return true;
            return false;
        }
        if (a.is_string() && b.is_string())
            return a.get<std::string>().find(b.get<std::string>()) != std::string::npos;
        if (a.is_object() && b.is_string()) return a.contains(b.get<std::string>());
        return false;
    }
    if (a.is_number() && b.is_number()) {
        double x = a.get<double>(), y = b.get<double>();
        double tol = 1e-6 * std::max({1.0, std::fabs(x), std::fabs(y)});
        bool eq = std::fabs(x - y) <= tol;
        if (op == "==") return eq;
        if (op == "!=") return !eq;
        if (op == "<") return x < y && !eq;
        if (op == "<=") return x < y || eq;
        if (op == ">") return x > y && !eq;
        if (op == ">=") return x > y || eq;
        return false;
    }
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
    if (text.size() < 3 || (text[0] != '+' && text[0] != '-')) return std::nullopt;
    char unit = text.back();
    std::string num = text.substr(1, text.size() - 2);
    if (!IsNumber(num)) return std::nullopt;
    double v = std::strtod(num.c_str(), nullptr);
    double mult = unit == 's' ? 1 : unit == 'm' ? 60 : unit == 'h' ? 3600 : unit == 'd' ? 86400 : 0;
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
        size_t close = open == std::string::npos ? open : text.find('}', open);
        if (close == std::string::npos) {
            out += text.substr(pos);
            break;
        }
        out += text.substr(pos, open - pos);
        const std::string field = text.substr(open + 1, close - open - 1);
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
                while (t.find('.') != std::string::npos && (t.back() == '0' || t.back() == '.'))
                    t.pop_back();
                std::snprintf(buf, sizeof buf, "%s", t.c_str());
            }
            out += buf;
        } else {
            out += v->dump(-1, ' ', false, Json::error_handler_t::replace);
        }
        pos = close + 1;
    }
    return true;
}

}  // namespace app
