/*
 * Packs bitmaps into large OpenGL textures. Add looks for room through each page's ShelfPacker,
 * opens a new page when none has any, and Upload copies the pixels and returns the texture
 * coordinates. Every page reserves a white block and a soft dot at the same spot, so one pair of
 * coordinates serves all pages. The GL calls need the context current, including the ones in the
 * destructor.
 */
#include "engine/window/TextureAtlas.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

namespace eng {

// Returns the corner of a free w x h rectangle, or nothing if it does not fit. Shelves are
// horizontal strips filled from left to right. The height limit saves space: a picture 30 high
// accepts shelves from 30 to 44 and otherwise opens a new one below the last.
std::optional<std::pair<int, int>> ShelfPacker::Place(int w, int h) {
    if (w <= 0 || h <= 0 || w > size_ || h > size_) return std::nullopt;
    // The lowest shelf that is tall enough but not much taller, with room on the right.
    Shelf* best = nullptr;
    for (Shelf& s : shelves_)
        if (s.height >= h && s.height <= h + h / 3 + 4 && s.x + w <= size_ &&
            (!best || s.height < best->height))
            best = &s;
    if (!best) {
        if (nextY_ + h > size_) return std::nullopt;
        shelves_.push_back({nextY_, h, 0});
        nextY_ += h;
        best = &shelves_.back();
    }
    std::pair<int, int> at{best->x, best->y};
    best->x += w;
    return at;
}

TextureAtlas::~TextureAtlas() {
    for (Page& p : pages_)
        if (p.texture) glDeleteTextures(1, &p.texture);
}

namespace {

// The white block and the dot, at fixed places of every page.
constexpr int kWhiteSize = 8;
constexpr int kDotSize = 64;

Bitmap MakeWhite() {
    Bitmap b(kWhiteSize, kWhiteSize);
    std::fill(b.pixels.begin(), b.pixels.end(), uint8_t(255));
    return b;
}

// A white dot that fades smoothly to nothing at its rim: halfway out a is 0.5 and the value about
// 128, and the corners are 0. Equal values in all four channels make it premultiplied white.
Bitmap MakeDot() {
    Bitmap b(kDotSize, kDotSize);
    for (int y = 0; y < kDotSize; ++y)
        for (int x = 0; x < kDotSize; ++x) {
            const float dx = (float(x) + 0.5f) / kDotSize * 2 - 1,
                        dy = (float(y) + 0.5f) / kDotSize * 2 - 1;
            const float r = std::sqrt(dx * dx + dy * dy);
            const float a = std::clamp(1 - r, 0.0f, 1.0f);
            const auto v = uint8_t(std::lround(a * a * (3 - 2 * a) * 255));
            uint8_t* p = b.at(x, y);
            p[0] = p[1] = p[2] = p[3] = v;
        }
    return b;
}

}  // namespace

bool TextureAtlas::AddPage() {
    if (int(pages_.size()) >= kMaxPages) return false;
    Page p;
    glGenTextures(1, &p.texture);
    glBindTexture(GL_TEXTURE_2D, p.texture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kPageSize, kPageSize, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // The page must be in the list before the uploads below, because Upload finds the texture by
    // page index.
    pages_.push_back(std::move(p));
    const size_t i = pages_.size() - 1;
    // The white block at (1, 1) and the dot beside it.
    auto w = pages_[i].packer.Place(kWhiteSize + 2, kWhiteSize + 2);
    // At 66 high the dot cannot use the white block's shelf of 10, so it opens a second one at y =
    // 10.
    auto d = pages_[i].packer.Place(kDotSize + 2, kDotSize + 2);
    const AtlasEntry white = Upload(i, w->first, w->second, MakeWhite());
    const AtlasEntry dot = Upload(i, d->first, d->second, MakeDot());
    // Sample the middle of the white block only, so filtering never reaches its edge.
    const float du = (white.uv.u1 - white.uv.u0) * 0.25f, dv = (white.uv.v1 - white.uv.v0) * 0.25f;
    // A quarter is taken off each side, leaving the middle 4 of the 8 pixels.
    white_ = {white.uv.u0 + du, white.uv.v0 + dv, white.uv.u1 - du, white.uv.v1 - dv};
    dot_ = dot.uv;
    return true;
}

// The repeated border keeps linear filtering at the picture's edge from mixing in its neighbours.
// The corner x, y is that of the bordered area, so the returned coordinates start one pixel
// further in.
AtlasEntry TextureAtlas::Upload(size_t page, int x, int y, const Bitmap& bmp) {
    // The picture with its edge pixels repeated once around it.
    const int w = bmp.width + 2, h = bmp.height + 2;
    std::vector<uint8_t> data(size_t(w) * size_t(h) * 4);
    for (int yy = 0; yy < h; ++yy)
        for (int xx = 0; xx < w; ++xx) {
            const int sx = std::clamp(xx - 1, 0, bmp.width - 1),
                      sy = std::clamp(yy - 1, 0, bmp.height - 1);
            std::copy_n(bmp.at(sx, sy), 4, &data[(size_t(yy) * size_t(w) + size_t(xx)) * 4]);
        }
    glBindTexture(GL_TEXTURE_2D, pages_[page].texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, data.data());
    AtlasEntry e;
    e.page = int(page);
    e.width = bmp.width;
    e.height = bmp.height;
    const float s = 1.0f / kPageSize;
    // Rows go up in the texture as they go down in the picture: the picture's top is v0 + ...
    e.uv = {float(x + 1) * s, float(y + 1 + bmp.height) * s, float(x + 1 + bmp.width) * s,
            float(y + 1) * s};
    return e;
}

AtlasEntry TextureAtlas::Add(const Bitmap& bmp) {
    // Empty or oversized pictures get a default entry and do not mark the atlas as full.
    if (bmp.empty() || bmp.width + 2 > kPageSize || bmp.height + 2 > kPageSize) return {};
    if (pages_.empty() && !AddPage()) return {};
    // Older pages are tried first, so gaps left in them are used before another texture is
    // created.
    for (size_t i = 0; i < pages_.size(); ++i)
        if (auto at = pages_[i].packer.Place(bmp.width + 2, bmp.height + 2))
            return Upload(i, at->first, at->second, bmp);
    if (AddPage())
        if (auto at = pages_.back().packer.Place(bmp.width + 2, bmp.height + 2))
            return Upload(pages_.size() - 1, at->first, at->second, bmp);
    // Stays set until Clear is called; later calls to Add still try to find room.
    full_ = true;
    return {};
}

// Starts packing afresh but keeps the textures. The white block and the dot are still in them, so
// their places must be reserved again with the same sizes in the same order as in AddPage, or new
// pictures would overwrite them.
void TextureAtlas::Clear() {
    for (size_t i = 0; i < pages_.size(); ++i) {
        pages_[i].packer.Reset();
        pages_[i].packer.Place(kWhiteSize + 2, kWhiteSize + 2);
        pages_[i].packer.Place(kDotSize + 2, kDotSize + 2);
    }
    // Entries handed out earlier no longer match the contents; a changed generation lets their
    // holders notice.
    ++generation_;
    full_ = false;
}

}  // namespace eng
