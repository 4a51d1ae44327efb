// The browser build's PNG codec (engine/window/PngCodec.h): stb_image reads, stb_image_write
// writes, in place of the desktop's libpng.
#include <cstring>

#include "engine/window/PngCodec.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_PNG
#include <stb/stb_image.h>
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

namespace eng::pngcodec {

Decoded Decode(const std::string& file, int maxSide, int& width, int& height,
               std::vector<uint8_t>& rgba, std::string& why) {
    int channels = 0;
    // Reads only the image's header, so the size limit below is checked before memory for the
    // pixels is allocated.
    if (!stbi_info(file.c_str(), &width, &height, &channels)) {
        const char* reason = stbi_failure_reason();
        why = reason ? reason : "unknown";
        return Decoded::Unreadable;
    }
    if (width <= 0 || height <= 0 || width > maxSide || height > maxSide) return Decoded::TooLarge;
    // The final 4 asks for RGBA whatever the file stores, so a 2 x 3 picture yields 24 bytes. rgba
    // is written only once this succeeds.
    stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 4);
    if (!pixels) {
        const char* reason = stbi_failure_reason();
        why = reason ? reason : "unknown";
        return Decoded::Broken;
    }
    rgba.assign(pixels, pixels + size_t(width) * size_t(height) * 4);
    stbi_image_free(pixels);
    return Decoded::Ok;
}

bool EncodeRgb(const std::string& file, int width, int height, const uint8_t* rgb,
               std::string& why) {
    // The flip setting is global to the writer, so it is set before each write to keep the first
    // row at the top.
    stbi_flip_vertically_on_write(0);
    // Rows are tightly packed: a width of 100 means a stride of 300 bytes.
    if (!stbi_write_png(file.c_str(), width, height, 3, rgb, width * 3)) {
        why.clear();
        return false;
    }
    return true;
}

}  // namespace eng::pngcodec
