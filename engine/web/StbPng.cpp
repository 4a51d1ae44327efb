// PNG files in the browser build (screenshots, sprite pictures): stb_image reads them and
// stb_image_write writes them, in place of the desktop's libpng (engine/window/PngFile.h).
#include <cstring>
#include <vector>

#include "engine/window/PngFile.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace eng {

bool ReadPng(const std::filesystem::path& file, Bitmap& out, std::string& error) {
    int w = 0, h = 0, channels = 0;
    stbi_uc* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
    if (!pixels) {
        const char* why = stbi_failure_reason();
        error = file.string() + ": not a readable PNG picture (" + (why ? why : "unknown") + ")";
        return false;
    }
    // Pictures larger than any sprite the game draws are refused.
    constexpr int kMaxSide = 8192;
    if (w > kMaxSide || h > kMaxSide) {
        stbi_image_free(pixels);
        error = file.string() + ": picture size " + std::to_string(w) + "x" + std::to_string(h) +
                " is outside 1..8192";
        return false;
    }
    out.Resize(w, h);
    std::memcpy(out.pixels.data(), pixels, out.pixels.size());
    stbi_image_free(pixels);
    // Premultiplied, as the desktop's reader gives them.
    for (size_t i = 0; i < out.pixels.size(); i += 4) {
        const unsigned a = out.pixels[i + 3];
        for (int c = 0; c < 3; ++c)
            out.pixels[i + size_t(c)] = uint8_t((out.pixels[i + size_t(c)] * a + 127) / 255);
    }
    return true;
}

bool WritePng(const std::filesystem::path& file, int width, int height, const uint8_t* rgba,
              bool bottomUp, std::string& error) {
    stbi_flip_vertically_on_write(bottomUp ? 1 : 0);
    if (!stbi_write_png(file.string().c_str(), width, height, 4, rgba, width * 4)) {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

}  // namespace eng
