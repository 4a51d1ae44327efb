// TextureAtlas: the textures that sprites and glyphs are packed into, so that a whole canvas draws
// from a few textures in a few draw calls.
//
// Pictures are packed on shelves into square pages (kPageSize pixels), each kept with a one-pixel
// copy of its edge around it so that filtering never reads a neighbour. Every page starts with a
// white block (untextured quads) and a soft round dot (particles). Pages are added up to kMaxPages;
// when the last is full, Add fails and the owner starts over with Clear() at the start of the next
// frame (cached pictures are drawn again on demand; generation() tells caches to forget theirs).
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "engine/window/Bitmap.h"
#include "engine/window/UiGeometry.h"

namespace eng {

// Shelf packing of rectangles into one page (pure bookkeeping, no texture).
class ShelfPacker {
  public:
    explicit ShelfPacker(int size) : size_(size) {}
    // The top-left corner for a w x h rectangle, or nullopt when the page has no room.
    std::optional<std::pair<int, int>> Place(int w, int h);
    void Reset() { shelves_.clear(), nextY_ = 0; }

  private:
    struct Shelf {
        int y, height, x;
    };
    int size_;
    std::vector<Shelf> shelves_;
    int nextY_ = 0;
};

struct AtlasEntry {
    int page = -1;
    UvRect uv;  // v0 at the bottom edge of the picture
    int width = 0, height = 0;
    bool valid() const { return page >= 0; }
};

class TextureAtlas {
  public:
    static constexpr int kPageSize = 2048;
    static constexpr int kMaxPages = 4;

    TextureAtlas() = default;
    ~TextureAtlas();
    TextureAtlas(const TextureAtlas&) = delete;
    TextureAtlas& operator=(const TextureAtlas&) = delete;

    // Uploads `bmp` into a page; an invalid entry when every page is full or the picture is larger
    // than a page.
    AtlasEntry Add(const Bitmap& bmp);
    // The white block and the particle dot, at the same place on every page.
    UvRect white() const { return white_; }
    UvRect dot() const { return dot_; }
    // Makes sure page 0 exists (it holds the white block untextured quads use).
    bool EnsurePage() { return !pages_.empty() || AddPage(); }
    // The page's texture.
    unsigned texture(int page) const { return pages_[size_t(page)].texture; }
    int pageCount() const { return int(pages_.size()); }
    // Forgets every picture (keeps the textures for reuse).
    void Clear();
    uint32_t generation() const { return generation_; }
    bool full() const { return full_; }

  private:
    struct Page {
        unsigned texture = 0;
        ShelfPacker packer{kPageSize};
    };
    bool AddPage();
    AtlasEntry Upload(size_t page, int x, int y, const Bitmap& bmp);
    std::vector<Page> pages_;
    UvRect white_, dot_;
    uint32_t generation_ = 1;
    bool full_ = false;
};

}  // namespace eng
