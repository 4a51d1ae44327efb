/*
 * Turns a rectangle and a picture's uv rectangle into triangles for plain, sliced, tiled and
 * partly filled images. Map carries points of the unit square over to positions and uvs together,
 * so cutting a filled shape cuts the picture instead of squeezing it. The Add functions append to
 * the mesh they are given and leave clearing to the caller. Radial fills clip the unit square to
 * wedges with ClipPolygon and fan the result into triangles.
 */
#include "engine/window/UiGeometry.h"

#include <algorithm>
#include <cmath>

namespace eng {
namespace {

// A point of the unit square (s) mapped into the rectangle and the uv rectangle.
UiVertex Map(Rect r, UvRect uv, Vec2 s) {
    return {{r.x + s.x * r.width, r.y + s.y * r.height},
            {uv.u0 + s.x * (uv.u1 - uv.u0), uv.v0 + s.y * (uv.v1 - uv.v0)}};
}

void AddSub(UiMesh& out, Rect r, UvRect uv, Vec2 s0, Vec2 s1) {
    const UiVertex a = Map(r, uv, s0), b = Map(r, uv, {s1.x, s0.y}), c = Map(r, uv, s1),
                   d = Map(r, uv, {s0.x, s1.y});
    // With y up these triangles wind clockwise, while the fans of radial fills wind
    // counter-clockwise, so winding does not tell front from back.
    out.vertices.insert(out.vertices.end(), {a, d, c, a, c, b});
}

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Keeps the part of the convex polygon where side(p) >= 0 (Sutherland-Hodgman).
template <class Side>
void ClipPolygon(std::vector<Vec2>& poly, Side side) {
    std::vector<Vec2> out;
    out.reserve(poly.size() + 2);
    for (size_t i = 0; i < poly.size(); ++i) {
        const Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        const float da = side(a), db = side(b);
        if (da >= 0) out.push_back(a);
        // An edge crossing the line adds the crossing point: distances 3 and -1 give t = 0.75. The
        // signs differ here, so da - db is not zero. A corner exactly on the line can be added
        // twice, which makes a triangle of no area.
        if ((da >= 0) != (db >= 0)) {
            const float t = da / (da - db);
            out.push_back(a + (b - a) * t);
        }
    }
    poly.swap(out);
}

}  // namespace

float UiMesh::Area() const {
    float a = 0;
    for (size_t i = 0; i + 2 < vertices.size(); i += 3) {
        const Vec2 p = vertices[i].pos, q = vertices[i + 1].pos, r = vertices[i + 2].pos;
        a += std::fabs(Cross(q - p, r - p)) * 0.5f;
    }
    return a;
}

void AddQuad(UiMesh& out, Rect rect, UvRect uv) {
    AddSub(out, rect, uv, {0, 0}, {1, 1});
}

void AddSliced(UiMesh& out, Rect rect, Vec4 border, UvRect uv, Vec4 uvBorder) {
    float l = std::max(0.0f, border.x), b = std::max(0.0f, border.y), r = std::max(0.0f, border.z),
          t = std::max(0.0f, border.w);
    // Borders of 20 and 40 on a width of 30 give k = 0.5, so they become 10 and 20 and the middle
    // column vanishes. The uv borders stay as they are, so the corners shrink whole instead of
    // being cropped.
    if (l + r > rect.width && l + r > 0) {
        const float k = rect.width / (l + r);
        l *= k;
        r *= k;
    }
    if (b + t > rect.height && b + t > 0) {
        const float k = rect.height / (b + t);
        b *= k;
        t *= k;
    }
    const float xs[4] = {rect.x, rect.x + l, rect.xMax() - r, rect.xMax()};
    const float ys[4] = {rect.y, rect.y + b, rect.yMax() - t, rect.yMax()};
    const float du = uv.u1 - uv.u0, dv = uv.v1 - uv.v0;
    const float us[4] = {uv.u0, uv.u0 + du * uvBorder.x, uv.u1 - du * uvBorder.z, uv.u1};
    const float vs[4] = {uv.v0, uv.v0 + dv * uvBorder.y, uv.v1 - dv * uvBorder.w, uv.v1};
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (xs[i + 1] - xs[i] <= 0 || ys[j + 1] - ys[j] <= 0) continue;
            AddQuad(out, {xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]},
                    {us[i], vs[j], us[i + 1], vs[j + 1]});
        }
    }
}

void AddTiled(UiMesh& out, Rect rect, Vec2 tile, UvRect uv, int maxTiles) {
    if (rect.width <= 0 || rect.height <= 0) return;
    if (!(tile.x > 0) || !(tile.y > 0)) {
        AddQuad(out, rect, uv);
        return;
    }
    // Doubles keep a huge count comparable with maxTiles before it is narrowed to int.
    const double cols = std::ceil(rect.width / tile.x), rows = std::ceil(rect.height / tile.y);
    if (cols * rows > double(maxTiles)) {
        AddQuad(out, rect, uv);
        return;
    }
    for (int j = 0; j < int(rows); ++j) {
        for (int i = 0; i < int(cols); ++i) {
            const float x = rect.x + float(i) * tile.x, y = rect.y + float(j) * tile.y;
            // With a width of 250 and tiles of 100 there are three columns; the last is 50 wide
            // and takes half the uv width.
            const float w = std::min(tile.x, rect.xMax() - x),
                        h = std::min(tile.y, rect.yMax() - y);
            const float fu = w / tile.x, fv = h / tile.y;
            AddQuad(out, {x, y, w, h},
                    {uv.u0, uv.v0, uv.u0 + (uv.u1 - uv.u0) * fu, uv.v0 + (uv.v1 - uv.v0) * fv});
        }
    }
}

void AddFilled(UiMesh& out, Rect rect, UvRect uv, FillKind kind, int origin, float amount,
               bool clockwise) {
    if (!(amount > 0)) return;
    if (amount >= 1) {
        AddQuad(out, rect, uv);
        return;
    }
    if (kind == FillKind::Horizontal) {
        // Origin 1 fills from the far end: amount 0.25 covers x from 0.75 to 1 and shows that
        // quarter of the picture.
        if (origin == 1)
            AddSub(out, rect, uv, {1 - amount, 0}, {1, 1});
        else
            AddSub(out, rect, uv, {0, 0}, {amount, 1});
        return;
    }
    if (kind == FillKind::Vertical) {
        if (origin == 1)
            AddSub(out, rect, uv, {0, 1 - amount}, {1, 1});
        else
            AddSub(out, rect, uv, {0, 0}, {1, amount});
        return;
    }
    // Radial fills, in the unit square: the centre, the direction the sweep starts from and the
    // whole angle it covers at amount 1.
    Vec2 centre;
    float start, range;
    // Keeps the table index within 0 to 3 whatever origin is passed.
    origin &= 3;
    if (kind == FillKind::Radial360) {
        static const Vec2 kCentre{0.5f, 0.5f};
        static const float kStart[4] = {-90, 0, 90, 180};  // bottom, right, top, left
        centre = kCentre;
        start = kStart[origin];
        range = 360;
    } else if (kind == FillKind::Radial180) {
        // Bottom, left, top, right edge: the sweep covers the half facing into the rectangle.
        static const Vec2 kCentre[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static const float kInward[4] = {90, 0, -90, 180};
        centre = kCentre[origin];
        // The sweep starts a quarter turn to one side of the inward direction: from the bottom
        // edge, clockwise starts at 180 degrees and ends at 0, so amount 0.5 shows the left half.
        start = kInward[origin] + (clockwise ? 90.0f : -90.0f);
        range = 180;
    } else {
        // Bottom-left, top-left, top-right, bottom-right corner.
        static const Vec2 kCentre[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static const float kInward[4] = {45, -45, -135, 135};
        centre = kCentre[origin];
        start = kInward[origin] + (clockwise ? 45.0f : -45.0f);
        range = 90;
    }
    const float sweep = amount * range;
    // The covered angles [lo, hi] (clockwise runs towards smaller angles), cut into pieces of at
    // most 90 degrees so that each is a convex wedge.
    const float lo = clockwise ? start - sweep : start;
    // Amount 0.6 of a full circle is 216 degrees, cut into three wedges of 72.
    const int pieces = int(std::ceil(sweep / 90.0f));
    for (int k = 0; k < pieces; ++k) {
        const float a = (lo + sweep * float(k) / float(pieces)) * kDeg2Rad;
        const float b = (lo + sweep * float(k + 1) / float(pieces)) * kDeg2Rad;
        const Vec2 da{std::cos(a), std::sin(a)}, db{std::cos(b), std::sin(b)};
        std::vector<Vec2> poly = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
        // Keeps what lies counter-clockwise of the first edge and clockwise of the second. Two
        // half-planes meet in the wanted wedge only below 180 degrees, which is why the sweep was
        // cut up.
        ClipPolygon(poly, [&](Vec2 p) { return Cross(da, p - centre); });
        ClipPolygon(poly, [&](Vec2 p) { return -Cross(db, p - centre); });
        for (size_t i = 1; i + 1 < poly.size(); ++i)
            out.vertices.insert(out.vertices.end(), {Map(rect, uv, poly[0]), Map(rect, uv, poly[i]),
                                                     Map(rect, uv, poly[i + 1])});
    }
}

}  // namespace eng
