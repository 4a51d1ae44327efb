/*
 * Turns PNG files into premultiplied bitmaps and RGBA pixels into opaque PNG files. The codec
 * behind pngcodec handles the format itself, while the size limit, the error texts, the alpha
 * arithmetic, the row order and the final rename are done here. Neither function keeps state
 * between calls.
 */
#include "engine/window/PngFile.h"

#include <vector>

#include "engine/window/PngCodec.h"

namespace eng {

// `out` is assigned only once the decoder has reported Ok, so a failed read leaves the caller's
// bitmap as it was.
bool ReadPng(const std::filesystem::path& file, Bitmap& out, std::string& error) {
    // Pictures larger than any sprite the game draws are refused rather than allocated.
    constexpr int kMaxSide = 8192;
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    std::string why;
    switch (pngcodec::Decode(file.string(), kMaxSide, w, h, rgba, why)) {
        case pngcodec::Decoded::Ok:
            break;
        case pngcodec::Decoded::Unreadable:
            error = file.string() + ": not a readable PNG picture (" + why + ")";
            return false;
        case pngcodec::Decoded::TooLarge:
            error = file.string() + ": picture size " + std::to_string(w) + "x" +
                    std::to_string(h) + " is outside 1..8192";
            return false;
        case pngcodec::Decoded::Broken:
            error = file.string() + ": broken PNG data (" + why + ")";
            return false;
    }
    out.width = w;
    out.height = h;
    out.pixels = std::move(rgba);
    // Premultiplied, as the renderer blends them.
    for (size_t i = 0; i < out.pixels.size(); i += 4) {
        const unsigned a = out.pixels[i + 3];
        // Adding 127 rounds to the nearest step instead of down: 200 at alpha 128 gives 25727 /
        // 255 = 100. Alpha 255 leaves a colour unchanged and alpha 0 turns it to 0.
        for (int c = 0; c < 3; ++c)
            out.pixels[i + size_t(c)] = uint8_t((out.pixels[i + size_t(c)] * a + 127) / 255);
    }
    return true;
}

bool WritePng(const std::filesystem::path& file, int width, int height, const uint8_t* rgba,
              bool bottomUp, std::string& error) {
    if (width <= 0 || height <= 0 || !rgba) {
        error = "no picture to write";
        return false;
    }
    std::vector<uint8_t> rgb(size_t(width) * size_t(height) * 3);
    for (int y = 0; y < height; ++y) {
        // With `bottomUp` and a height of 3, output row 0 is read from source row 2.
        const uint8_t* src = rgba + size_t(bottomUp ? height - 1 - y : y) * size_t(width) * 4;
        uint8_t* dst = rgb.data() + size_t(y) * size_t(width) * 3;
        for (int x = 0; x < width; ++x) {
            dst[x * 3 + 0] = src[x * 4 + 0];
            dst[x * 3 + 1] = src[x * 4 + 1];
            dst[x * 3 + 2] = src[x * 4 + 2];
        }
    }
    // The suffix goes after the whole name (a.png becomes a.png.tmp), which keeps both names in
    // one directory for the rename.
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    std::string why;
    std::error_code ec;
    if (!pngcodec::EncodeRgb(tmp.string(), width, height, rgb.data(), why)) {
        error = "cannot write " + file.string() + (why.empty() ? "" : " (" + why + ")");
        std::filesystem::remove(tmp, ec);
        return false;
    }
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        error = "cannot write " + file.string() + " (" + ec.message() + ")";
        // `ec` is used again here, so the message has to be built first.
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace eng
