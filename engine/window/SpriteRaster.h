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

// Where a description's `picture` field finds its atlas picture: the decoded file (premultiplied),
// or null when it cannot be read (the caller logs that). Files are named relative to
// content/sprites/.
class PictureSource {
  public:
    virtual ~PictureSource();
    virtual const Bitmap* Picture(const std::string& file) = 0;
};

// Draws the description `def` of a sprite of `size` (sprite pixels) at `scale` into `out`
// (ceil(size * scale) pixels, premultiplied). Glyphs are drawn with `glyphs` (null: glyphs are
// left out), pictures from `pictures` (null: pictures are left out). Fields of the wrong type keep
// their defaults and are named in `problems` ("color: expected a colour"; empty when all is well).
//
// `picture` ({"file": atlas file, "rect": [x, y, w, h] pixels of it}) draws that region of a
// picture file over the shape, scaled to fit its box and centred (its aspect kept), smoothly
// resampled at the size it is shown at; `silhouette` (a colour) draws it as a flat shape of that
// colour instead.
void RasterizeSprite(const nlohmann::json& def, Vec2 size, float scale, GlyphSource* glyphs,
                     Bitmap& out, std::string& problems, PictureSource* pictures = nullptr);

// The borders (sprite pixels: left, bottom, right, top) at which a plain procedural shape can be
// 9-sliced without distorting its corners, outline or shadow when it is stretched: the corner
// radius of rounded rectangles and pills, the outline and shadow of rectangles. Zero for shapes
// that do not stretch cleanly (circles, stars, anything with a glyph, a picture or layers).
Vec4 AutoSliceBorder(const nlohmann::json& def, Vec2 size);

}  // namespace eng
