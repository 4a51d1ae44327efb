// Text layout: styled runs (RichText.h) placed as glyphs inside a rectangle, the way UI texts are
// drawn: lines wrap at spaces and between Chinese characters (never before closing or after
// opening punctuation; a word wider than the line is broken between letters), '\n' starts a new
// line, lines are aligned left, centred or right, and the block top, middle or bottom. With
// truncation, lines that do not fit the height are dropped (the first line always stays).
//
// Everything is in pixels: run sizes are multiplied by `pixelScale` (screen pixels per UI unit)
// and rounded to whole pixel sizes, so glyphs are drawn at the size they appear on screen.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/ui/RichText.h"

namespace eng {

class GlyphSource;

struct TextLayoutParams {
    float width = 0, height = 0;  // the rectangle, in pixels
    int horizontal = 0;           // 0 left, 1 centre, 2 right
    int vertical = 0;             // 0 top, 1 middle, 2 bottom
    bool wrap = true;             // wrap lines at the width
    bool truncate = true;         // drop lines below the height
    float lineSpacing = 1;
    float pixelScale = 1;
};

struct LaidGlyph {
    uint32_t codepoint = 0;
    int pixelSize = 0;
    bool bold = false, italic = false;
    Color color;
    float x = 0;         // pen position, pixels right of the rectangle's left edge
    float baseline = 0;  // pixels below the rectangle's top edge
};

struct TextLayoutResult {
    std::vector<LaidGlyph> glyphs;  // drawable glyphs only (no spaces or line breaks)
    int lineCount = 0;
    float width = 0;   // the widest line
    float height = 0;  // top of the first line to the bottom of the last
};

void LayoutText(const std::vector<TextRun>& runs, const TextLayoutParams& params, GlyphSource& font,
                TextLayoutResult& out);

}  // namespace eng
