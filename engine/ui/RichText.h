// Rich text: the markup of UI texts, turned into styled runs for the renderer.
//
// Tags (names in any case, values without or with quotes):
//   <b>...</b>             bold
//   <i>...</i>             italic
//   <size=N>...</size>     font size N (a positive number; fractions are rounded)
//   <color=#RRGGBB>...</color>, <color=#RRGGBBAA>...</color>, or a colour name (black, blue,
//                          cyan, green, grey, gray, magenta, orange, purple, red, white, yellow)
// Tags nest: an inner tag changes only its own property and the outer style returns after it.
// Malformed markup is shown literally, never dropped: a tag that is not one of the above or has a
// bad value, a closing tag that does not close the innermost open tag, and an opening tag that is
// never closed all appear as the characters they are written with.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct TextStyle {
    Color color = Color::Black();
    int size = 14;
    bool bold = false;
    bool italic = false;
    bool operator==(const TextStyle&) const = default;
};

struct TextRun {
    std::string text;
    TextStyle style;
    bool operator==(const TextRun&) const = default;
};

// The runs of `text` in order, adjacent runs of equal style merged, empty runs left out.
std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base);
// The characters shown: the text with its valid markup removed.
std::string StripRichText(std::string_view text);

}  // namespace eng
