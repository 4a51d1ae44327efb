// Sprite: a picture that UI images show. Sprites are described in content (content/sprites/):
// either procedurally (a shape with colours and an optional glyph, drawn by the window front end)
// or by a PNG file. Headless runs only keep the description.
#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace eng {

struct Sprite {
    std::string name;           // resource path it was loaded as ("Icons/Apple")
    Vec2 size{100, 100};        // native size in pixels (an image's "set native size")
    Vec4 border;                // 9-slice borders in pixels: left, bottom, right, top
    std::string texturePath;    // a PNG file, when the sprite is an image file
    nlohmann::json definition;  // the procedural description (shape, colours, glyph, ...)
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace eng
