// Fonts: glyph metrics and glyph pictures for the window front end's texts and sprite glyphs.
//
// GlyphSource is what text layout and sprite rasterising need from a font; FontLibrary serves it
// from one font file through SDL2_ttf (bold and italic are the font's synthetic styles), and tests
// give simpler sources. Pixel sizes are whole pixels, clamped to 1..512.
//
// The font is the setting "font.path" when it is set, else the system font that fontconfig picks
// for Chinese sans-serif text (fc-match; Noto Sans CJK where Debian's fonts-noto-cjk is
// installed), so CJK texts draw on any desktop with such a font. Bold text is drawn with the
// family's own bold face when it has one (Noto Sans CJK Bold), else with SDL2_ttf's synthetic
// bold of the regular face.
#pragma once

#include <cstdint>
#include <filesystem>
#include <list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

typedef struct _TTF_Font TTF_Font;

namespace eng {

// A glyph's coverage (0..255 a pixel, rows from the top) placed relative to the pen: `left` is the
// offset of its first column from the pen position, `top` the height of its first row above the
// baseline (both in pixels).
struct GlyphImage {
    int width = 0, height = 0;
    int left = 0, top = 0;
    std::vector<uint8_t> coverage;
};

struct LineMetrics {
    float ascent = 0;   // baseline below the line's top
    float descent = 0;  // bottom of the line below the baseline (positive)
    float height = 0;   // distance between the baselines of two lines
};

class GlyphSource {
  public:
    virtual ~GlyphSource();
    virtual LineMetrics Line(int pixelSize, bool bold, bool italic) = 0;
    virtual float Advance(uint32_t codepoint, int pixelSize, bool bold, bool italic) = 0;
    virtual float Kerning(uint32_t /*left*/, uint32_t /*right*/, int /*pixelSize*/, bool /*bold*/,
                          bool /*italic*/) {
        return 0;
    }
    // The glyph's picture; false when the font has nothing to draw for it (a space, a character
    // the font lacks).
    virtual bool Render(uint32_t codepoint, int pixelSize, bool bold, bool italic,
                        GlyphImage& out) = 0;
};

struct FontFace {
    std::filesystem::path file;
    int index = 0;  // the face within a font collection (.ttc)
    // The family's bold face, when it has a real one (empty: bold is synthetic).
    std::filesystem::path boldFile;
    int boldIndex = 0;
};

class FontLibrary : public GlyphSource {
  public:
    // The font to use: `configured` when not empty (it must exist; bold is synthetic), else
    // fontconfig's match for Chinese sans-serif text and the bold face of its family. nullopt
    // (with `error`) when there is none.
    static std::optional<FontFace> Locate(const std::string& configured, std::string& error);
    // Opens the face. Null (with `error`) when the file is not a font SDL2_ttf can read.
    static std::unique_ptr<FontLibrary> Open(const FontFace& face, std::string& error);
    ~FontLibrary() override;

    const FontFace& face() const { return face_; }
    // True when the font draws Chinese characters (checked on a common one).
    bool hasCjk() const { return hasCjk_; }
    // True when bold text is drawn with a real bold face.
    bool hasBoldFace() const { return !boldData_.empty(); }

    LineMetrics Line(int pixelSize, bool bold, bool italic) override;
    float Advance(uint32_t codepoint, int pixelSize, bool bold, bool italic) override;
    float Kerning(uint32_t left, uint32_t right, int pixelSize, bool bold, bool italic) override;
    bool Render(uint32_t codepoint, int pixelSize, bool bold, bool italic,
                GlyphImage& out) override;

  private:
    FontLibrary() = default;
    // The open font of this size and style (opened on first use; the least recently used of
    // more than kMaxOpen is closed).
    TTF_Font* Get(int pixelSize, bool bold, bool italic);
    static constexpr size_t kMaxOpen = 32;
    // The font open under `key`, made the most recently used; null when none is (Glyphs.cpp).
    TTF_Font* FindOpen(uint32_t key);
    // Keeps `font` open under `key`, closing the least recently used beyond kMaxOpen.
    void KeepOpen(uint32_t key, TTF_Font* font);
    void CloseAll();
    // Closes one font of the rasteriser's (Fonts.cpp, engine/web/StbFonts.cpp).
    static void Close(TTF_Font* font);

    FontFace face_;
    std::vector<uint8_t> data_;      // the font file; every open size reads from it
    std::vector<uint8_t> boldData_;  // the bold face's file (empty: synthetic bold)
    bool ttfInitHere_ = false;
    bool hasCjk_ = false;
    struct OpenFont {
        uint32_t key;
        TTF_Font* font;
    };
    std::list<OpenFont> open_;  // most recently used first
    std::unordered_map<uint64_t, float> advances_;
};

// Splits UTF-8 text into code points; invalid bytes become U+FFFD.
std::vector<uint32_t> DecodeUtf8(std::string_view text);

}  // namespace eng
