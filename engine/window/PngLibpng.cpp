// The desktop's PNG codec (PngCodec.h): libpng's simplified API.
#include <png.h>

#include <algorithm>
#include <cstring>

#include "engine/window/PngCodec.h"

namespace eng::pngcodec {

Decoded Decode(const std::string& file, int maxSide, int& width, int& height,
               std::vector<uint8_t>& rgba, std::string& why) {
    png_image image;
    // libpng's simplified API expects a zeroed structure with its version set before the first
    // call.
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_file(&image, file.c_str())) {
        why = image.message;
        png_image_free(&image);
        return Decoded::Unreadable;
    }
    // Capping at 2^30 keeps the cast to int from going negative, and the capped value still
    // exceeds the 8192 that ReadPng allows.
    width = int(std::min<png_uint_32>(image.width, 1u << 30));
    height = int(std::min<png_uint_32>(image.height, 1u << 30));
    if (width == 0 || height == 0 || width > maxSide || height > maxSide) {
        png_image_free(&image);
        return Decoded::TooLarge;
    }
    // Linear premultiplied output would change the colours: straight sRGB RGBA.
    image.format = PNG_FORMAT_RGBA;
    // The row stride of 0 passed below means tightly packed rows from the top, so the buffer must
    // hold exactly four bytes per pixel.
    rgba.assign(size_t(width) * size_t(height) * 4, 0);
    if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) {
        why = image.message;
        png_image_free(&image);
        // Rows decoded before the failure are not handed on.
        rgba.clear();
        return Decoded::Broken;
    }
    // Nothing to free here: a successful finish releases libpng's own state.
    return Decoded::Ok;
}

bool EncodeRgb(const std::string& file, int width, int height, const uint8_t* rgb,
               std::string& why) {
    png_image image;
    std::memset(&image, 0, sizeof image);
    image.version = PNG_IMAGE_VERSION;
    image.width = png_uint_32(width);
    image.height = png_uint_32(height);
    image.format = PNG_FORMAT_RGB;
    // The first 0 says the samples are already 8 bits, the second that the rows are tightly
    // packed.
    if (!png_image_write_to_file(&image, file.c_str(), 0, rgb, 0, nullptr)) {
        why = image.message;
        png_image_free(&image);
        return false;
    }
    return true;
}

}  // namespace eng::pngcodec
