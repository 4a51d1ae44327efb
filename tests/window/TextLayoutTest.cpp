// Text layout: wrapping at spaces and between Chinese characters, punctuation rules, alignment,
// truncation and rich-text sizes, with a font whose every character is as wide as its size.
#if MUNCHORA_HAS_WINDOW

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/window/Fonts.h"
#include "engine/window/TextLayout.h"

namespace {

using eng::TextRun;
using eng::TextStyle;

// Every character advances by the pixel size (half of it for spaces and Latin letters);
// ascent 0.8 and descent 0.2 of the size; lines 1.2 sizes apart.
class FixedFont : public eng::GlyphSource {
  public:
    eng::LineMetrics Line(int px, bool, bool) override {
        return {0.8f * float(px), 0.2f * float(px), 1.2f * float(px)};
    }
    float Advance(uint32_t cp, int px, bool, bool) override {
        return cp < 0x2E80 ? 0.5f * float(px) : float(px);
    }
    bool Render(uint32_t, int, bool, bool, eng::GlyphImage&) override { return false; }
};

std::vector<TextRun> Plain(const std::string& text, int size = 20) {
    TextStyle s;
    s.size = size;
    return {TextRun{text, s}};
}

// The text of each line, rebuilt from the glyphs' baselines.
std::vector<std::string> Lines(const std::vector<TextRun>& runs, eng::TextLayoutParams p) {
    FixedFont font;
    eng::TextLayoutResult r;
    eng::LayoutText(runs, p, font, r);
    std::vector<std::string> lines;
    float baseline = -1;
    std::string all;
    for (const TextRun& run : runs) all += run.text;
    std::vector<uint32_t> cps;
    for (uint32_t cp : eng::DecodeUtf8(all))
        if (cp != ' ' && cp != '\n') cps.push_back(cp);
    for (size_t i = 0; i < r.glyphs.size(); ++i) {
        if (r.glyphs[i].baseline != baseline) {
            lines.emplace_back();
            baseline = r.glyphs[i].baseline;
        }
        // Encode back to UTF-8.
        uint32_t c = r.glyphs[i].codepoint;
        std::string& l = lines.back();
        if (c < 0x80) {
            l += char(c);
        } else if (c < 0x800) {
            l += char(0xC0 | (c >> 6));
            l += char(0x80 | (c & 0x3F));
        } else {
            l += char(0xE0 | (c >> 12));
            l += char(0x80 | ((c >> 6) & 0x3F));
            l += char(0x80 | (c & 0x3F));
        }
    }
    EXPECT_EQ(r.lineCount, int(lines.size()));
    return lines;
}

eng::TextLayoutParams Box(float w, float h = 1000) {
    eng::TextLayoutParams p;
    p.width = w;
    p.height = h;
    return p;
}

TEST(TextLayoutTest, LinesBreakWhereTextAllows) {
    using L = std::vector<std::string>;
    struct Case {
        const char* name;
        std::string text;
        float width;
        L lines;
    } cases[] = {
        // Latin letters are 10 px, spaces 10 px: "aaa bbb" is 70 px.
        {"fits", "aaa bbb", 70, {"aaabbb"}},
        {"wraps at the space", "aaa bbb", 60, {"aaa", "bbb"}},
        {"trailing space hangs", "aaa bbb", 35, {"aaa", "bbb"}},
        {"long word breaks between letters", "aaaaaaaa", 35, {"aaa", "aaa", "aa"}},
        {"line break", "ab\ncd", 500, {"ab", "cd"}},
        // Chinese characters are 20 px and break anywhere...
        {"chinese", "一二三四五", 60, {"一二三", "四五"}},
        // ...but a comma never starts a line: the character before it moves down with it.
        {"no comma at a line start", "一二三，四", 60, {"一二", "三，四"}},
        {"mixed", "ab一二cd", 60, {"ab一二", "cd"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Lines(Plain(c.text), Box(c.width)), c.lines);
    }
    eng::TextLayoutParams noWrap = Box(10);
    noWrap.wrap = false;
    EXPECT_EQ(Lines(Plain("aaa bbb\ncc"), noWrap), (L{"aaabbb", "cc"}));
}

TEST(TextLayoutTest, AlignmentPlacesLinesAndBlock) {
    FixedFont font;
    eng::TextLayoutResult r;
    struct Case {
        int h, v;
        float x, baseline;
    } cases[] = {
        // "ab" is 20 px wide and 20 px tall (ascent 16) in a 100 x 60 box.
        {0, 0, 0, 16}, {1, 0, 40, 16}, {2, 0, 80, 16},
        {0, 1, 0, 36}, {1, 1, 40, 36}, {2, 2, 80, 56},
    };
    for (const Case& c : cases) {
        eng::TextLayoutParams p = Box(100, 60);
        p.horizontal = c.h;
        p.vertical = c.v;
        eng::LayoutText(Plain("ab"), p, font, r);
        ASSERT_EQ(r.glyphs.size(), 2u);
        EXPECT_FLOAT_EQ(r.glyphs[0].x, c.x) << c.h << "," << c.v;
        EXPECT_FLOAT_EQ(r.glyphs[0].baseline, c.baseline) << c.h << "," << c.v;
        EXPECT_FLOAT_EQ(r.glyphs[1].x, c.x + 10);
    }
}

TEST(TextLayoutTest, TruncationDropsLinesBelowTheBoxButKeepsTheFirst) {
    // Lines of 20 px text are 24 px apart and 20 px tall.
    EXPECT_EQ(Lines(Plain("a\nb\nc"), Box(100, 50)).size(), 2u);
    EXPECT_EQ(Lines(Plain("a\nb\nc"), Box(100, 5)).size(), 1u);
    eng::TextLayoutParams overflow = Box(100, 5);
    overflow.truncate = false;
    EXPECT_EQ(Lines(Plain("a\nb\nc"), overflow).size(), 3u);
}

TEST(TextLayoutTest, SizesFollowTheRunsAndThePixelScale) {
    FixedFont font;
    eng::TextLayoutResult r;
    TextStyle small, big;
    small.size = 10;
    big.size = 30;
    eng::TextLayoutParams p = Box(1000);
    p.pixelScale = 2;  // a UI unit is two screen pixels
    eng::LayoutText({TextRun{"a", small}, TextRun{"b", big}}, p, font, r);
    ASSERT_EQ(r.glyphs.size(), 2u);
    EXPECT_EQ(r.glyphs[0].pixelSize, 20);
    EXPECT_EQ(r.glyphs[1].pixelSize, 60);
    // One baseline: the tallest run's ascent (0.8 x 60).
    EXPECT_FLOAT_EQ(r.glyphs[0].baseline, 48);
    EXPECT_FLOAT_EQ(r.glyphs[1].baseline, 48);
    EXPECT_FLOAT_EQ(r.glyphs[1].x, 10);
}

TEST(TextLayoutTest, Utf8DecodingReplacesBrokenBytes) {
    using V = std::vector<uint32_t>;
    EXPECT_EQ(eng::DecodeUtf8("a中"), (V{'a', 0x4E2D}));
    EXPECT_EQ(eng::DecodeUtf8("\xE4\xB8"), (V{0xFFFD, 0xFFFD}));              // cut short
    EXPECT_EQ(eng::DecodeUtf8("\xC0\xAF"), (V{0xFFFD, 0xFFFD}));              // overlong '/'
    EXPECT_EQ(eng::DecodeUtf8("\xED\xA0\x80"), (V{0xFFFD, 0xFFFD, 0xFFFD}));  // a surrogate
}

}  // namespace

#endif
