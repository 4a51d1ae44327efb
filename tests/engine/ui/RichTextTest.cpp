// Rich-text markup: styled runs, nesting, and malformed markup shown literally.
#include <gtest/gtest.h>

#include "engine/ui/RichText.h"

namespace {

using eng::Color;
using eng::TextRun;
using eng::TextStyle;

// Parses markup into runs, each a piece of text with its complete style, and compares them with
// styles built up from Base(). A run inside nested tags carries the sum of the tags around it, and
// text outside them returns to the base style. StripRichText gives the shown text alone, which is
// enough for checking what stays literal.
TextStyle Base() {
    TextStyle s;
    s.color = Color::White();
    s.size = 20;
    return s;
}

// Takes a plain function pointer, so the lambda passed in cannot capture anything.
TextStyle With(void (*edit)(TextStyle&)) {
    TextStyle s = Base();
    edit(s);
    return s;
}

TEST(RichTextTest, TagsStyleTheirRunsAndNest) {
    const Color orange = Color::RGB255(0xff, 0x9e, 0x51);
    auto runs = eng::ParseRichText("Next advanced <color=#ff9e51>lv.<b>12</b></color>!", Base());
    ASSERT_EQ(runs.size(), 4u);
    EXPECT_EQ(runs[0], (TextRun{"Next advanced ", Base()}));
    TextStyle o = Base();
    o.color = orange;
    EXPECT_EQ(runs[1], (TextRun{"lv.", o}));
    TextStyle ob = o;
    ob.bold = true;
    EXPECT_EQ(runs[2], (TextRun{"12", ob}));
    EXPECT_EQ(runs[3], (TextRun{"!", Base()}));

    // An alpha byte, a size, italics, quoted values, names in any case, and nesting three deep.
    runs = eng::ParseRichText("<SIZE=\"30\"><i>a<color=#00FF0080>b</color></i></SIZE>c", Base());
    // Tags with no text between them, like the size and italic pair at the start, add no empty
    // runs.
    ASSERT_EQ(runs.size(), 3u);
    TextStyle si = Base();
    si.size = 30;
    si.italic = true;
    EXPECT_EQ(runs[0], (TextRun{"a", si}));
    TextStyle sig = si;
    // The fourth byte, hex 80, is an alpha of 128.
    sig.color = Color::RGB255(0, 255, 0, 128);
    EXPECT_EQ(runs[1], (TextRun{"b", sig}));
    EXPECT_EQ(runs[2], (TextRun{"c", Base()}));
}

TEST(RichTextTest, MalformedMarkupIsShownLiterally) {
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {
        {"<b>never closed", "<b>never closed"},
        {"stray </i> close", "stray </i> close"},
        {"<color=#12345>bad</color>", "<color=#12345>bad</color>"},
        {"<color=#GG0000>bad</color>", "<color=#GG0000>bad</color>"},
        {"<color=nope>x</color>", "<color=nope>x</color>"},
        {"<size=0>x</size>", "<size=0>x</size>"},
        {"<size=big>x</size>", "<size=big>x</size>"},
        {"<u>unknown</u>", "<u>unknown</u>"},
        {"<b=1>x</b>", "<b=1>x</b>"},
        {"a < b and c > d", "a < b and c > d"},
        {"<<b>x</b>", "<x"},
        {"unterminated <b", "unterminated <b"},
        // A closing tag must close the innermost open tag; the others stay literal.
        {"<b>x<i>y</b>z</i>", "<b>xy</b>z"},
        {"<color=red>r</color>", "r"},
        {"", ""},
    };
    // In "<b>x<i>y</b>z</i>" the innermost open tag at </b> is <i>, so </b> stays as text. </i>
    // then closes <i>, and <b>, never closed, is shown too.
    for (const auto& c : cases) EXPECT_EQ(eng::StripRichText(c.text), c.shown) << c.text;

    // Literal markup keeps the style it appears in.
    auto runs = eng::ParseRichText("<b>a</i>b</b>", Base());
    // The stray tag joins the text around it in one run instead of splitting it in three.
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0], (TextRun{"a</i>b", With([](TextStyle& s) { s.bold = true; })}));
}

TEST(RichTextTest, UnicodeTextPassesThrough) {
    auto runs = eng::ParseRichText("<color=#FF0000>排行榜</color> 第1名", Base());
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "排行榜");
    // The space after the closing tag is kept.
    EXPECT_EQ(runs[1].text, " 第1名");
}

}  // namespace
