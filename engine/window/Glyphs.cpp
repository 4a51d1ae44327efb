// What every font library of Fonts.h shares, whichever rasteriser it uses (SDL2_ttf on the
// desktop, stb_truetype in the browser): the glyph source's base, the UTF-8 decoder texts are
// laid out with, and the cache of fonts open at one size and style each.
#include "engine/window/Fonts.h"

namespace eng {

GlyphSource::~GlyphSource() = default;

std::vector<uint32_t> DecodeUtf8(std::string_view s) {
    std::vector<uint32_t> out;
    out.reserve(s.size());
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
        uint32_t cp = len == 1 ? c : len == 2 ? c & 0x1F : len == 3 ? c & 0x0F : c & 0x07;
        bool ok = len > 0 && i + size_t(len) <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const auto d = static_cast<unsigned char>(s[i + size_t(k)]);
            if ((d >> 6) != 2) ok = false;
            cp = (cp << 6) | (d & 0x3F);
        }
        // Overlong forms, surrogates and values beyond Unicode are invalid too.
        static const uint32_t kMin[5] = {0, 0, 0x80, 0x800, 0x10000};
        if (ok && (cp < kMin[len] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))) ok = false;
        if (!ok) {
            out.push_back(0xFFFD);
            ++i;
            continue;
        }
        out.push_back(cp);
        i += size_t(len);
    }
    return out;
}

TTF_Font* FontLibrary::FindOpen(uint32_t key) {
    for (auto it = open_.begin(); it != open_.end(); ++it) {
        if (it->key != key) continue;
        if (it != open_.begin()) open_.splice(open_.begin(), open_, it);
        return open_.front().font;
    }
    return nullptr;
}

void FontLibrary::KeepOpen(uint32_t key, TTF_Font* font) {
    open_.push_front({key, font});
    if (open_.size() > kMaxOpen) {
        Close(open_.back().font);
        open_.pop_back();
    }
}

void FontLibrary::CloseAll() {
    for (OpenFont& f : open_) Close(f.font);
    open_.clear();
}

}  // namespace eng
