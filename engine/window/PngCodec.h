// The PNG codec under PngFile.cpp: libpng on the desktop (PngLibpng.cpp), stb_image and
// stb_image_write in the browser (engine/web/StbPng.cpp). PngFile.cpp does the rest once for both:
// the size limit, premultiplying, the screenshot's row order and the write-then-rename.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace eng::pngcodec {

enum class Decoded { Ok, Unreadable, TooLarge, Broken };

// Reads `file` as straight (not premultiplied) sRGB RGBA rows from the top. A picture with a side
// of 0 or over `maxSide` is not decoded (TooLarge, with `width` and `height` set). `why` is the
// codec's reason for a failure.
Decoded Decode(const std::string& file, int maxSide, int& width, int& height,
               std::vector<uint8_t>& rgba, std::string& why);

// Writes opaque RGB rows (from the top) to `file`.
bool EncodeRgb(const std::string& file, int width, int height, const uint8_t* rgb,
               std::string& why);

}  // namespace eng::pngcodec
