// The shapes UI images are drawn with: triangles in the image's local rectangle with texture
// coordinates, for the image types of Graphic.h (simple, 9-sliced, tiled, filled). Pure geometry,
// shared by the renderer and its tests.
//
// Coordinates: `rect` is the local rectangle (x right, y up); `uv` the sprite's rectangle in its
// texture (u right, v up: v0 at the bottom edge of the picture, v1 at the top).
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

struct UiVertex {
    Vec2 pos;
    Vec2 uv;
};

// Triangles, three vertices each.
struct UiMesh {
    std::vector<UiVertex> vertices;
    void Clear() { vertices.clear(); }
    size_t triangleCount() const { return vertices.size() / 3; }
    // The covered area (for tests).
    float Area() const;
};

struct UvRect {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

// The whole rectangle.
void AddQuad(UiMesh& out, Rect rect, UvRect uv);
// A 9-slice: the corners keep their size (`border` in UI units: left, bottom, right, top) and the
// edges and centre stretch. When the rectangle is smaller than two borders, the borders shrink in
// proportion. `uvBorder` gives the same borders as fractions of the uv rectangle.
void AddSliced(UiMesh& out, Rect rect, Vec4 border, UvRect uv, Vec4 uvBorder);
// Copies of the picture at `tileSize` from the lower-left corner, the last row and column cut.
// At most `maxTiles` copies (a tiny tile size on a big rectangle draws as one stretched picture).
void AddTiled(UiMesh& out, Rect rect, Vec2 tileSize, UvRect uv, int maxTiles = 4096);

enum class FillKind { Horizontal, Vertical, Radial90, Radial180, Radial360 };
// The part of the rectangle a filled image shows for `amount` in [0, 1] (Graphic.h gives the
// origins). Radial fills sweep an angle proportional to the amount around their centre (a corner,
// the middle of an edge, the centre), clockwise unless `clockwise` is false.
void AddFilled(UiMesh& out, Rect rect, UvRect uv, FillKind kind, int origin, float amount,
               bool clockwise);

}  // namespace eng
