// The font library of the browser build: the same FontLibrary (engine/window/Fonts.h) over
// stb_truetype, reading the font file packaged with the page, since the desktop's SDL2_ttf and
// fontconfig do not exist there. Sizes follow SDL2_ttf's: a pixel size is the em square's height;
// ascent, descent and line height come from the font's horizontal header.
#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/window/Fonts.h"

#define STB_TRUETYPE_IMPLEMENTATION
#define STBTT_STATIC
#include <stb/stb_truetype.h>

// The opaque font handle of Fonts.h: one face at one size.
struct _TTF_Font {
    stbtt_fontinfo info;
    float scale = 1;
    int pixelSize = 0;
    bool bold = false;
};

namespace eng {

std::optional<FontFace> FontLibrary::Locate(const std::string& configured, std::string& error) {
    // The page packages its font beside the content.
    const std::filesystem::path file = configured.empty()
                                           ? std::filesystem::path("/fonts/wqy-microhei.ttc")
                                           : std::filesystem::path(configured);
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        error = "no font file " + file.string();
        return std::nullopt;
    }
    return FontFace{file, 0, {}, 0};
}

std::unique_ptr<FontLibrary> FontLibrary::Open(const FontFace& face, std::string& error) {
    std::unique_ptr<FontLibrary> lib(new FontLibrary());
    lib->face_ = face;
    std::ifstream in(face.file, std::ios::binary);
    lib->data_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (lib->data_.empty()) {
        error = "cannot read " + face.file.string();
        return nullptr;
    }
    if (stbtt_GetFontOffsetForIndex(lib->data_.data(), face.index) < 0) {
        error = face.file.string() + " is not a font";
        return nullptr;
    }
    TTF_Font* probe = lib->Get(16, false, false);
    if (!probe) {
        error = face.file.string() + " is not a font";
        return nullptr;
    }
    lib->hasCjk_ = stbtt_FindGlyphIndex(&probe->info, 0x4E2D) != 0;  // 中
    return lib;
}

FontLibrary::~FontLibrary() {
    (void)ttfInitHere_;  // SDL2_ttf's, not needed here
    CloseAll();
}

void FontLibrary::Close(TTF_Font* font) {
    delete font;
}

TTF_Font* FontLibrary::Get(int px, bool bold, bool italic) {
    (void)italic;  // drawn upright: the font has no italic face
    px = std::clamp(px, 1, 512);
    const uint32_t key = uint32_t(px) << 1 | (bold ? 1u : 0u);
    if (TTF_Font* f = FindOpen(key)) return f;
    auto* f = new TTF_Font;
    const int offset = stbtt_GetFontOffsetForIndex(data_.data(), face_.index);
    if (offset < 0 || !stbtt_InitFont(&f->info, data_.data(), offset)) {
        delete f;
        return nullptr;
    }
    f->scale = stbtt_ScaleForMappingEmToPixels(&f->info, float(px));
    f->pixelSize = px;
    f->bold = bold;
    KeepOpen(key, f);
    return f;
}

LineMetrics FontLibrary::Line(int px, bool bold, bool italic) {
    LineMetrics m;
    TTF_Font* f = Get(px, bold, italic);
    if (!f) return m;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&f->info, &ascent, &descent, &gap);
    m.ascent = std::ceil(float(ascent) * f->scale);
    m.descent = std::ceil(float(-descent) * f->scale);
    m.height = std::ceil(float(ascent - descent + gap) * f->scale);
    return m;
}

float FontLibrary::Advance(uint32_t cp, int px, bool bold, bool italic) {
    const uint64_t key = (uint64_t(cp) << 16) | (uint64_t(std::clamp(px, 1, 512)) << 1) | bold;
    if (auto it = advances_.find(key); it != advances_.end()) return it->second;
    TTF_Font* f = Get(px, bold, italic);
    float adv = 0;
    if (f) {
        int advance = 0, bearing = 0;
        stbtt_GetCodepointHMetrics(&f->info, int(cp), &advance, &bearing);
        adv = std::round(float(advance) * f->scale) + (bold ? 1.0f : 0.0f);
    }
    advances_[key] = adv;
    return adv;
}

float FontLibrary::Kerning(uint32_t left, uint32_t right, int px, bool bold, bool italic) {
    TTF_Font* f = Get(px, bold, italic);
    if (!f) return 0;
    return std::round(float(stbtt_GetCodepointKernAdvance(&f->info, int(left), int(right))) *
                      f->scale);
}

bool FontLibrary::Render(uint32_t cp, int px, bool bold, bool italic, GlyphImage& out) {
    out = GlyphImage{};
    TTF_Font* f = Get(px, bold, italic);
    if (!f || stbtt_FindGlyphIndex(&f->info, int(cp)) == 0) return false;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* bitmap =
        stbtt_GetCodepointBitmap(&f->info, f->scale, f->scale, int(cp), &w, &h, &xoff, &yoff);
    if (!bitmap || w <= 0 || h <= 0) {
        if (bitmap) stbtt_FreeBitmap(bitmap, nullptr);
        return false;
    }
    // Bold is drawn by widening every stroke by a pixel.
    const int extra = bold ? 1 : 0;
    out.width = w + extra;
    out.height = h;
    out.left = xoff;
    out.top = -yoff;
    out.coverage.assign(size_t(out.width) * size_t(h), 0);
    bool inked = false;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < out.width; ++x) {
            uint8_t v = x < w ? bitmap[y * w + x] : 0;
            if (extra && x > 0) v = std::max(v, bitmap[y * w + std::min(x - 1, w - 1)]);
            out.coverage[size_t(y) * size_t(out.width) + size_t(x)] = v;
            inked = inked || v;
        }
    stbtt_FreeBitmap(bitmap, nullptr);
    return inked;
}

}  // namespace eng
