// Bitmap: an RGBA picture in memory, 8 bits a channel, rows from the top, colours premultiplied
// by alpha (the form the window front end rasterises sprites and glyphs into and uploads).
#pragma once

#include <cstdint>
#include <vector>

namespace eng {

struct Bitmap {
    int width = 0, height = 0;
    std::vector<uint8_t> pixels;  // width * height * 4 bytes: r, g, b, a

    Bitmap() = default;
    Bitmap(int w, int h) { Resize(w, h); }
    // Resizes to w x h transparent pixels (negative sizes count as 0).
    void Resize(int w, int h) {
        width = w > 0 ? w : 0;
        height = h > 0 ? h : 0;
        pixels.assign(size_t(width) * size_t(height) * 4, 0);
    }
    bool empty() const { return width == 0 || height == 0; }
    uint8_t* at(int x, int y) { return &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4]; }
    const uint8_t* at(int x, int y) const {
        return &pixels[(size_t(y) * size_t(width) + size_t(x)) * 4];
    }
};

}  // namespace eng
