/*
 * Turns marked-up text into styled runs in three passes. Tokenize cuts the text into plain pieces
 * and well-formed tags, Match marks the tags that form pairs, and ParseRichText walks the tokens
 * with a stack of styles. Tokens are views into the input, which must stay alive until the runs
 * have copied their characters.
 */
#include "engine/ui/RichText.h"

#include <cctype>
#include <charconv>
#include <cmath>

namespace eng {
namespace {

enum class TagKind { None, Bold, Italic, Size, Color };

// size and color mean something just for opening tags of the matching kind; matched stays false
// until Match has run.
struct Token {
    std::string_view source;       // the characters as written
    TagKind kind = TagKind::None;  // None: plain text
    bool closing = false;
    bool matched = false;  // a valid pair: applied, not shown
    int size = 0;
    Color color;
};

std::string Lower(std::string_view s) {
    std::string out(s);
    // The cast matters: tolower is undefined for negative values, which a plain char can hold for
    // non-ASCII bytes.
    for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// Compares exactly, so the caller passes a lower-case name; out is left alone when nothing
// matches.
bool NamedColor(const std::string& name, Color& out) {
    static const struct {
        const char* name;
        Color c;
    } kNames[] = {
        {"black", Color::RGB255(0, 0, 0)},       {"blue", Color::RGB255(0, 0, 255)},
        {"cyan", Color::RGB255(0, 255, 255)},    {"green", Color::RGB255(0, 128, 0)},
        {"grey", Color::RGB255(128, 128, 128)},  {"gray", Color::RGB255(128, 128, 128)},
        {"magenta", Color::RGB255(255, 0, 255)}, {"orange", Color::RGB255(255, 165, 0)},
        {"purple", Color::RGB255(128, 0, 128)},  {"red", Color::RGB255(255, 0, 0)},
        {"white", Color::RGB255(255, 255, 255)}, {"yellow", Color::RGB255(255, 255, 0)},
    };
    for (auto& n : kNames)
        if (name == n.name) {
            out = n.c;
            return true;
        }
    return false;
}

// Removes one pair of equal quotes. A lone or mismatched quote stays in the value, which then
// fails to parse as a size or colour.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.substr(1, v.size() - 2);
    return v;
}

// Parses the inside of "<...>"; false when it is not a valid tag.
bool ParseTag(std::string_view inner, Token& t) {
    if (!inner.empty() && inner[0] == '/') {
        t.closing = true;
        inner.remove_prefix(1);
    }
    // Without '=' the name is the whole inside. Spaces are not trimmed, so "< b>" is not a tag.
    size_t eq = inner.find('=');
    std::string name = Lower(inner.substr(0, eq));
    std::string_view value =
        eq == std::string_view::npos ? std::string_view{} : inner.substr(eq + 1);
    bool hasValue = eq != std::string_view::npos;
    if (t.closing && hasValue) return false;
    if (name == "b" || name == "i") {
        if (hasValue) return false;
        t.kind = name == "b" ? TagKind::Bold : TagKind::Italic;
        return true;
    }
    if (name == "size") {
        t.kind = TagKind::Size;
        if (t.closing) return true;
        value = Unquote(value);
        double v = 0;
        auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
        // The number must use up the whole value, so "12px" fails, and !(v > 0) also rejects NaN.
        // The upper limit keeps the rounding below within int range.
        if (ec != std::errc() || end != value.data() + value.size() || !(v > 0) || v > 10000)
            return false;
        t.size = int(std::lround(v));
        // A value such as 0.4 passes the check above but rounds to 0, so it is rejected here.
        return t.size > 0;
    }
    if (name == "color") {
        t.kind = TagKind::Color;
        if (t.closing) return true;
        value = Unquote(value);
        if (!value.empty() && value[0] == '#')
            return (value.size() == 7 || value.size() == 9) &&
                   Color::Parse(std::string(value), t.color);
        return NamedColor(Lower(value), t.color);
    }
    return false;
}

std::vector<Token> Tokenize(std::string_view text) {
    std::vector<Token> tokens;
    size_t plainStart = 0, i = 0;
    auto flushPlain = [&](size_t end) {
        if (end <= plainStart) return;
        Token t;
        t.source = text.substr(plainStart, end - plainStart);
        tokens.push_back(t);
    };
    while (i < text.size()) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        size_t close = text.find('>', i + 1);
        size_t nextOpen = text.find('<', i + 1);
        // No '>' is left, so no further tag is possible and the rest is flushed as plain text
        // after the loop.
        if (close == std::string_view::npos) break;
        if (nextOpen != std::string_view::npos && nextOpen < close) {
            i = nextOpen;  // this '<' is a plain character
            continue;
        }
        Token t;
        t.source = text.substr(i, close - i + 1);
        // A rejected tag leaves plainStart where it was, so its characters stay in the surrounding
        // plain piece; the half-filled token is dropped.
        if (ParseTag(text.substr(i + 1, close - i - 1), t)) {
            flushPlain(i);
            tokens.push_back(t);
            plainStart = close + 1;
        }
        i = close + 1;
    }
    flushPlain(text.size());
    return tokens;
}

// Pairs each closing tag with the innermost open tag if it is of the same kind.
void Match(std::vector<Token>& tokens) {
    // Indices of opening tags still waiting for a partner, innermost last. In "<b><i>x</b></i>"
    // the </b> meets <i> and stays unmatched, then </i> pairs with <i>. The result is a plain
    // "<b>" followed by an italic "x</b>".
    std::vector<size_t> open;
    for (size_t i = 0; i < tokens.size(); ++i) {
        Token& t = tokens[i];
        if (t.kind == TagKind::None) continue;
        if (!t.closing) {
            open.push_back(i);
        } else if (!open.empty() && tokens[open.back()].kind == t.kind) {
            tokens[open.back()].matched = true;
            t.matched = true;
            open.pop_back();
        }
    }
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base) {
    std::vector<Token> tokens = Tokenize(text);
    Match(tokens);
    std::vector<TextRun> runs;
    // The base style stays at the bottom: matched tags are properly nested, so each pop removes
    // the style its own opening tag pushed.
    std::vector<TextStyle> styles{base};
    auto emit = [&](std::string_view s) {
        if (s.empty()) return;
        // Joins text whose style did not change, so "a<b></b>b" gives the single run "ab".
        if (!runs.empty() && runs.back().style == styles.back()) {
            runs.back().text.append(s);
        } else {
            runs.push_back(TextRun{std::string(s), styles.back()});
        }
    };
    for (const Token& t : tokens) {
        if (t.kind == TagKind::None || !t.matched) {
            emit(t.source);
        } else if (t.closing) {
            styles.pop_back();
        } else {
            TextStyle s = styles.back();
            switch (t.kind) {
                case TagKind::Bold:
                    s.bold = true;
                    break;
                case TagKind::Italic:
                    s.italic = true;
                    break;
                case TagKind::Size:
                    s.size = t.size;
                    break;
                case TagKind::Color:
                    s.color = t.color;
                    break;
                case TagKind::None:
                    break;
            }
            styles.push_back(s);
        }
    }
    return runs;
}

std::string StripRichText(std::string_view text) {
    std::string out;
    // The base style does not matter here, since it affects how runs are styled and split but not
    // their joined text.
    for (auto& r : ParseRichText(text, TextStyle{})) out += r.text;
    return out;
}

}  // namespace eng
