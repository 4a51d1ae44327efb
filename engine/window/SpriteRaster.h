// Procedural sprites: the pictures of content/sprites/ drawn from their descriptions (a shape,
// colours, a glyph, ...; the fields are listed in docs/data-formats.md) into bitmaps the renderer
// uploads. Rasterising is done on the CPU with anti-aliased edges, at the resolution the sprite
// is shown at (`scale` bitmap pixels per sprite pixel).
#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"
#include "engine/window/Bitmap.h"

namespace eng {

class GlyphSource;

// Draws the description `def` of a sprite of `size` (sprite pixels) at `scale` into `out`
// (ceil(size * scale) pixels, premultiplied). Glyphs are drawn with `glyphs` (null: glyphs are
// left out). Fields of the wrong type keep their defaults and are named in `problems` ("color:
// expected a colour"; empty when all is well).
void RasterizeSprite(const nlohmann::json& def, Vec2 size, float scale, GlyphSource* glyphs,
                     Bitmap& out, std::string& problems);

// The borders (sprite pixels: left, bottom, right, top) at which a plain procedural shape can be
// 9-sliced without distorting its corners, outline or shadow when it is stretched: the corner
// radius of rounded rectangles and pills, the outline and shadow of rectangles. Zero for shapes
// that do not stretch cleanly (circles, stars, anything with a glyph or layers).
Vec4 AutoSliceBorder(const nlohmann::json& def, Vec2 size);

}  // namespace eng
