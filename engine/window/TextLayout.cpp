/*
 * Places styled text as glyphs in four passes over one flat list of characters. The runs are
 * flattened into Char records with their advances, the list is cut into Line index ranges, the
 * lines are stacked to find baselines and widths, and the visible characters are emitted with the
 * alignment offsets added. Entry n of placed belongs to entry n of lines, but truncation can leave
 * placed shorter.
 */
#include "engine/window/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/window/Fonts.h"

namespace eng {
namespace {

// One character with its run's style and final pixel size, so the later passes need not know about
// runs.
struct Char {
    uint32_t cp;
    int px;
    bool bold, italic;
    Color color;
    float advance;
};

bool IsSpace(uint32_t c) {
    return c == ' ' || c == '\t' || c == 0x3000;
}

// Characters between which a line may break without a space: Chinese, Japanese and Korean
// characters and full-width forms.
bool IsCjk(uint32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x2FFFF);
}

// Punctuation that must not start a line, and that must not end one.
bool NoBreakBefore(uint32_t c) {
    static const uint32_t k[] = {0xFF0C, 0x3002, 0x3001, 0xFF01, 0xFF1F, 0xFF1A, 0xFF1B, 0xFF09,
                                 0x300B, 0x300D, 0x300F, 0x3011, 0x201D, 0x2019, 0x2026, 0xFF05,
                                 ',',    '.',    '!',    '?',    ':',    ';',    ')',    '%'};
    return std::find(std::begin(k), std::end(k), c) != std::end(k);
}
bool NoBreakAfter(uint32_t c) {
    static const uint32_t k[] = {0xFF08, 0x300A, 0x300C, 0x300E, 0x3010, 0x201C, 0x2018, '('};
    return std::find(std::begin(k), std::end(k), c) != std::end(k);
}

// May a line break between `a` and `b` (both kept on their sides)?
bool BreakBetween(uint32_t a, uint32_t b) {
    // The punctuation rules come first and override the rest: a closing mark stays with what
    // precedes it, even after a space.
    if (NoBreakBefore(b) || NoBreakAfter(a)) return false;
    if (IsSpace(a)) return true;
    return IsCjk(a) || IsCjk(b);
}

struct Line {
    size_t begin, end;  // chars [begin, end), the line break itself excluded
};

}  // namespace

void LayoutText(const std::vector<TextRun>& runs, const TextLayoutParams& p, GlyphSource& font,
                TextLayoutResult& out) {
    // The result is reset first, so that text without characters returns a clean zero result even
    // if the caller reuses the object.
    out.glyphs.clear();
    out.lineCount = 0;
    out.width = out.height = 0;
    const float scale = p.pixelScale > 0 && std::isfinite(p.pixelScale) ? p.pixelScale : 1.0f;

    std::vector<Char> chars;
    for (const TextRun& r : runs) {
        // Size 14 at scale 1.5 becomes 21 pixels.
        const int px = std::clamp(int(std::lround(float(r.style.size) * scale)), 1, 512);
        for (uint32_t cp : DecodeUtf8(r.text)) {
            // Dropping '\r' makes "\r\n" count as a single line break.
            if (cp == '\r') continue;
            Char c{cp, px, r.style.bold, r.style.italic, r.style.color, 0};
            // A '\n' keeps advance 0 but stays in the list, because its style gives an empty line
            // its height.
            if (cp != '\n') c.advance = font.Advance(cp, px, c.bold, c.italic);
            chars.push_back(c);
        }
    }
    if (chars.empty()) return;

    // Line breaking.
    std::vector<Line> lines;
    size_t start = 0;
    float x = 0;
    size_t lastBreak = 0;  // a break may come before chars[lastBreak] (0: none in this line)
    for (size_t i = 0; i < chars.size(); ++i) {
        const Char& c = chars[i];
        if (c.cp == '\n') {
            lines.push_back({start, i});
            start = i + 1;
            x = 0;
            lastBreak = 0;
            continue;
        }
        // Noted before the width test, so that if this very character overflows, the line can be
        // cut right in front of it.
        if (i > start && BreakBetween(chars[i - 1].cp, c.cp)) lastBreak = i;
        float kern = i > start && chars[i - 1].px == c.px
                         ? font.Kerning(chars[i - 1].cp, c.cp, c.px, c.bold, c.italic)
                         : 0.0f;
        // Spaces may hang past the edge: they never push a line to wrap.
        if (p.wrap && i > start && !IsSpace(c.cp) && x + kern + c.advance > p.width + 0.01f) {
            // Without a break opportunity the word is cut before the current character. As i >
            // start here, every wrapped line holds at least one character and the loop moves
            // forward.
            size_t cut = lastBreak > start ? lastBreak : i;
            lines.push_back({start, cut});
            start = cut;
            lastBreak = 0;
            x = 0;
            // The characters from the cut up to i move to the new line, so its width and its break
            // opportunities are worked out again. If "aaa bbb" overflows at index 5, the cut is 4
            // and characters 4 and 5 are measured.
            for (size_t k = start; k <= i; ++k) {
                if (k > start && BreakBetween(chars[k - 1].cp, chars[k].cp)) lastBreak = k;
                x += chars[k].advance;
            }
            continue;
        }
        x += kern + c.advance;
    }
    // The last line has no '\n' to close it. After a trailing '\n' it is empty and begins past the
    // last character.
    lines.push_back({start, chars.size()});

    // Vertical placement: each line is as tall as its tallest run.
    struct Placed {
        float baseline, descent, width;
    };
    std::vector<Placed> placed;
    float top = 0;
    for (const Line& l : lines) {
        float ascent = 0, descent = 0, height = 0;
        // An empty line begins at its own '\n', or past the end after a trailing one; then the
        // last character, that same '\n', supplies the style.
        const size_t probe = l.begin < chars.size() ? l.begin : chars.size() - 1;
        auto consider = [&](const Char& c) {
            LineMetrics m = font.Line(c.px, c.bold, c.italic);
            ascent = std::max(ascent, m.ascent);
            descent = std::max(descent, m.descent);
            height = std::max(height, m.height);
        };
        if (l.end > l.begin) {
            for (size_t k = l.begin; k < l.end; ++k) consider(chars[k]);
        } else {
            consider(chars[probe]);  // an empty line takes the style where it stands
        }
        float w = 0, pen = 0;
        for (size_t k = l.begin; k < l.end; ++k) {
            pen += chars[k].advance;
            // The width ends at the last visible character, so trailing spaces do not shift
            // centred or right-aligned lines.
            if (!IsSpace(chars[k].cp)) w = pen;
        }
        const float baseline = placed.empty() ? ascent : top + ascent;
        // Stops at the first line that does not fit, with half a pixel of tolerance, so all later
        // lines go too, even shorter ones.
        if (p.truncate && !placed.empty() && baseline + descent > p.height + 0.5f) break;
        placed.push_back({baseline, descent, w});
        // Line spacing only sets the distance to the next line; it adds nothing below the last
        // one.
        top = baseline - ascent + height * p.lineSpacing;
    }
    out.lineCount = int(placed.size());
    out.height = placed.back().baseline + placed.back().descent;
    float dy = 0;
    // A block taller than the rectangle gives a negative offset and sticks out equally at top and
    // bottom.
    if (p.vertical == 1) dy = (p.height - out.height) * 0.5f;
    if (p.vertical == 2) dy = p.height - out.height;

    for (size_t li = 0; li < placed.size(); ++li) {
        const Line& l = lines[li];
        out.width = std::max(out.width, placed[li].width);
        float dx = 0;
        if (p.horizontal == 1) dx = (p.width - placed[li].width) * 0.5f;
        if (p.horizontal == 2) dx = p.width - placed[li].width;
        // The pen keeps its fraction and only the emitted x is rounded, so rounding errors do not
        // add up along the line.
        float pen = 0;
        for (size_t k = l.begin; k < l.end; ++k) {
            const Char& c = chars[k];
            if (k > l.begin && chars[k - 1].px == c.px)
                pen += font.Kerning(chars[k - 1].cp, c.cp, c.px, c.bold, c.italic);
            if (!IsSpace(c.cp))
                out.glyphs.push_back(LaidGlyph{c.cp, c.px, c.bold, c.italic, c.color,
                                               std::round(dx + pen), placed[li].baseline + dy});
            pen += c.advance;
        }
    }
}

}  // namespace eng
