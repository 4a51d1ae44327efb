// PNG pictures: sprites drawn from PNG files and the console's screenshots.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/window/Bitmap.h"

namespace eng {

// Reads a PNG file of any colour type into `out` (premultiplied RGBA). On failure returns false
// and sets `error` to one line naming the file.
bool ReadPng(const std::filesystem::path& file, Bitmap& out, std::string& error);

// Writes `width` x `height` RGBA pixels as an opaque RGB PNG (alpha is dropped: a screenshot is
// what the screen shows). `bottomUp`: the rows are given from the bottom (as OpenGL reads them).
// The picture is written to a temporary file beside `file` and renamed over it, so a reader never
// sees half a picture. On failure returns false and sets `error`.
bool WritePng(const std::filesystem::path& file, int width, int height, const uint8_t* rgba,
              bool bottomUp, std::string& error);

}  // namespace eng
