#include "engine/window/PngFile.h"

#include <png.h>

#include <cstring>
#include <vector>

namespace eng {

bool ReadPng(const std::filesystem::path& file, Bitmap& out, std::string& error) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.string().c_str())) {
        error = file.string() + ": not a readable PNG picture (" + image.message + ")";
        png_image_free(&image);
        return false;
    }
    // Pictures larger than any sprite the game draws are refused rather than allocated.
    constexpr png_uint_32 kMaxSide = 8192;
    if (image.width == 0 || image.height == 0 || image.width > kMaxSide ||
        image.height > kMaxSide) {
        error = file.string() + ": picture size " + std::to_string(image.width) + "x" +
                std::to_string(image.height) + " is outside 1..8192";
        png_image_free(&image);
        return false;
    }
    // Linear premultiplied output would change the colours; read straight sRGB RGBA and
    // premultiply here.
    image.format = PNG_FORMAT_RGBA;
    out.Resize(int(image.width), int(image.height));
    if (!png_image_finish_read(&image, nullptr, out.pixels.data(), 0, nullptr)) {
        error = file.string() + ": broken PNG data (" + image.message + ")";
        png_image_free(&image);
        out.Resize(0, 0);
        return false;
    }
    for (size_t i = 0; i < out.pixels.size(); i += 4) {
        const unsigned a = out.pixels[i + 3];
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
        const uint8_t* src = rgba + size_t(bottomUp ? height - 1 - y : y) * size_t(width) * 4;
        uint8_t* dst = rgb.data() + size_t(y) * size_t(width) * 3;
        for (int x = 0; x < width; ++x) {
            dst[x * 3 + 0] = src[x * 4 + 0];
            dst[x * 3 + 1] = src[x * 4 + 1];
            dst[x * 3 + 2] = src[x * 4 + 2];
        }
    }
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGB;
    std::filesystem::path tmp = file;
    tmp += ".tmp";
    if (!png_image_write_to_file(&image, tmp.string().c_str(), 0, rgb.data(), 0, nullptr)) {
        error = "cannot write " + file.string() + " (" + image.message + ")";
        png_image_free(&image);
        std::error_code ec;
        std::filesystem::remove(tmp, ec);
        return false;
    }
    std::error_code ec;
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        error = "cannot write " + file.string() + " (" + ec.message() + ")";
        std::filesystem::remove(tmp, ec);
        return false;
    }
    return true;
}

}  // namespace eng
