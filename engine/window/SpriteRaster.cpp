/*
 * Turns a JSON sprite description into premultiplied pixels on the CPU. RasterizeSprite sizes the
 * bitmap and hands the description to Draw, which reads a Style, places distance functions for
 * face, shadow and gloss, and composites them pixel by pixel. A picture, then the glyph text, then
 * nested layers go on top, the layers by calling Draw again. Wrong fields do not stop the drawing:
 * they are collected in one `problems` string shared by the whole recursion. AutoSliceBorder reads
 * the same Style and repeats Draw's radius and shadow arithmetic, so the two must change together.
 */
#include "engine/window/SpriteRaster.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/window/Fonts.h"

namespace eng {
namespace {

using Json = nlohmann::json;

// ------------------------------------------------------------------ reading the description

struct Reader {
    const Json& d;
    std::string& problems;

    // Appends instead of replacing, so faults of nested layers line up in one text: "color:
    // expected a colour; radius: expected a number".
    void Problem(const char* key, const char* what) {
        if (!problems.empty()) problems += "; ";
        problems += key;
        problems += ": ";
        problems += what;
    }
    // Takes a string for Color::Parse or an array of three or four numbers; with three, alpha
    // stays 1. The numbers are not limited here, Premultiply does that later.
    static bool ToColor(const Json& v, Color& out) {
        if (v.is_string()) return Color::Parse(v.get<std::string>(), out);
        if (v.is_array() && (v.size() == 3 || v.size() == 4)) {
            float c[4] = {1, 1, 1, 1};
            for (size_t i = 0; i < v.size(); ++i) {
                if (!v[i].is_number()) return false;
                c[i] = v[i].get<float>();
            }
            out = {c[0], c[1], c[2], c[3]};
            return true;
        }
        return false;
    }
    // A missing key is not a fault and gives nullopt silently; a present but unreadable one is
    // reported. The `contains` test has to come first, since indexing a const Json with an absent
    // key is undefined.
    std::optional<Color> OptColor(const char* key) {
        if (!d.contains(key)) return std::nullopt;
        Color c;
        if (ToColor(d[key], c)) return c;
        Problem(key, "expected a colour");
        return std::nullopt;
    }
    Color ColorOr(const char* key, Color def) { return OptColor(key).value_or(def); }
    float Number(const char* key, float def) {
        if (!d.contains(key)) return def;
        if (d[key].is_number()) return d[key].get<float>();
        Problem(key, "expected a number");
        return def;
    }
    std::string String(const char* key, const std::string& def) {
        if (!d.contains(key)) return def;
        if (d[key].is_string()) return d[key].get<std::string>();
        Problem(key, "expected a text");
        return def;
    }
    // One bad entry drops the whole list, so Draw falls back to the gradient or plain colour
    // instead of showing stripes with gaps.
    std::vector<Color> Colors(const char* key) {
        std::vector<Color> out;
        if (!d.contains(key)) return out;
        bool ok = d[key].is_array();
        if (ok)
            for (const Json& v : d[key]) {
                Color c;
                if (!ToColor(v, c)) ok = false;
                out.push_back(c);
            }
        if (!ok) {
            Problem(key, "expected a list of colours");
            out.clear();
        }
        return out;
    }
    // Fills `v` only after the whole array has passed, so a caller may preload it with defaults,
    // as Draw does for a layer's rect. False means missing or malformed; only the latter is
    // reported.
    bool Vec(const char* key, int n, float* v) {
        if (!d.contains(key)) return false;
        const Json& a = d[key];
        bool ok = a.is_array() && int(a.size()) == n;
        for (int i = 0; ok && i < n; ++i) ok = a[size_t(i)].is_number();
        if (!ok) {
            Problem(key, n == 2 ? "expected [x, y]" : "expected [x, y, width, height]");
            return false;
        }
        for (int i = 0; i < n; ++i) v[i] = a[size_t(i)].get<float>();
        return true;
    }
};

enum class Shape { None, Rect, RoundRect, Circle, Pill, Star, Heart, Triangle, Diamond };

struct Style {
    Shape shape = Shape::Rect;
    Color color = Color::White();
    std::optional<Color> bottomColor;
    float radius = -1;  // -1: a fifth of the shorter side
    std::optional<Color> outline;
    float outlineWidth = 3;
    std::optional<Color> shadow;
    float shadowOffset = 6;
    float gloss = 0;
    std::vector<Color> hStripes, vStripes;
    std::string glyph;
    Color glyphColor = Color::White();
    float glyphScale = 0.6f;
    std::optional<Color> glyphOutline;
    Vec2 glyphOffset;
};

// The initial values in Style double as the defaults passed to the reader, so a default is changed
// there and not here. Sizes and factors are limited on reading, which spares Draw from negative
// widths or a gloss above 1.
Style ReadStyle(const Json& d, std::string& problems) {
    Reader r{d, problems};
    Style s;
    static const struct {
        const char* name;
        Shape shape;
    } kShapes[] = {
        {"none", Shape::None},     {"rect", Shape::Rect},         {"roundrect", Shape::RoundRect},
        {"circle", Shape::Circle}, {"pill", Shape::Pill},         {"star", Shape::Star},
        {"heart", Shape::Heart},   {"triangle", Shape::Triangle}, {"diamond", Shape::Diamond}};
    const std::string shape = r.String("shape", "rect");
    bool known = false;
    for (const auto& k : kShapes)
        if (shape == k.name) {
            s.shape = k.shape;
            known = true;
        }
    // The shape stays Rect here, so a misspelt name still draws something.
    if (!known)
        r.Problem("shape",
                  "unknown shape (rect, roundrect, circle, pill, star, heart, "
                  "triangle, diamond or none)");
    s.color = r.ColorOr("color", s.color);
    s.bottomColor = r.OptColor("bottomColor");
    s.radius = r.Number("radius", s.radius);
    s.outline = r.OptColor("outline");
    s.outlineWidth = std::max(0.0f, r.Number("outlineWidth", s.outlineWidth));
    s.shadow = r.OptColor("shadow");
    s.shadowOffset = std::max(0.0f, r.Number("shadowOffset", s.shadowOffset));
    s.gloss = Clamp01(r.Number("gloss", s.gloss));
    s.hStripes = r.Colors("horizontalStripes");
    s.vStripes = r.Colors("verticalStripes");
    s.glyph = r.String("glyph", "");
    s.glyphColor = r.ColorOr("glyphColor", s.glyphColor);
    s.glyphScale = std::clamp(r.Number("glyphScale", s.glyphScale), 0.05f, 2.0f);
    s.glyphOutline = r.OptColor("glyphOutline");
    float off[2];
    if (r.Vec("glyphOffset", 2, off)) s.glyphOffset = {off[0], off[1]};
    return s;
}

// ------------------------------------------------------------------ signed distances
// Sprite coordinates: x right, y down, in sprite pixels. Negative inside.

struct V2 {
    float x, y;
};
inline V2 operator-(V2 a, V2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline float Dot(V2 a, V2 b) {
    return a.x * b.x + a.y * b.y;
}

// Outside, the length of the overshoot past the box; inside, minus the distance to the nearest
// side. With half (10, 5), the point (13, 9) overshoots by 3 and 4 and gives 5, while (8, 0) gives
// -2.
float BoxDistance(V2 p, V2 half) {
    const float qx = std::fabs(p.x) - half.x, qy = std::fabs(p.y) - half.y;
    const float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
    return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f);
}

// Finds the nearest point over the edges in squared distances, which leaves one square root for
// the end, and settles inside or outside by counting edge crossings. Needs a non-empty `v`;
// Distance asks for three points.
float PolygonDistance(V2 p, const std::vector<V2>& v) {
    float d = Dot(p - v[0], p - v[0]);
    float sign = 1;
    for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const V2 e = v[j] - v[i], w = p - v[i];
        // Clamping keeps the nearest point on the segment; without it the endless line through the
        // edge would count.
        const float t = std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
        const V2 b{w.x - e.x * t, w.y - e.y * t};
        d = std::min(d, Dot(b, b));
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        // Flips the sign for an edge that crosses the point's row on one side of it. The row test
        // includes one end of the edge and excludes the other, so a corner shared by two edges is
        // not counted twice.
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) sign = -sign;
    }
    return sign * std::sqrt(d);
}

// A shape placed in a box: its distance function.
struct PlacedShape {
    Shape shape = Shape::Rect;
    V2 centre{0, 0}, half{0, 0};
    float radius = 0;
    std::vector<V2> polygon;  // in sprite coordinates

    // Can be called again on the same object, as it replaces the old polygon. Corners are held to
    // half the shorter side: a 100 x 40 box with radius 30 gets 20, and a pill takes that 20
    // whatever `r` says.
    void Place(Shape s, float x, float y, float w, float h, float r) {
        shape = s;
        centre = {x + w * 0.5f, y + h * 0.5f};
        half = {w * 0.5f, h * 0.5f};
        const float minHalf = std::min(half.x, half.y);
        radius = s == Shape::Pill ? minHalf : std::clamp(r, 0.0f, minHalf);
        polygon.clear();
        std::vector<V2> unit;  // in [-1, 1], y down
        if (s == Shape::Triangle) {
            unit = {{0, -1}, {1, 1}, {-1, 1}};
        } else if (s == Shape::Diamond) {
            unit = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
        } else if (s == Shape::Star) {
            // Ten points 36 degrees apart, starting at the top, alternate between the tips and the
            // notches at 0.45. The stretch and shift make the tips span about -0.99 to 0.91
            // vertically; without the shift the top one would reach -1.05 and leave the box.
            for (int i = 0; i < 10; ++i) {
                const float a = (-90.0f + 36.0f * float(i)) * kDeg2Rad;
                const float k = i % 2 ? 0.45f : 1.0f;
                unit.push_back({k * std::cos(a), k * std::sin(a) * 1.05f + 0.06f});
            }
        } else if (s == Shape::Heart) {
            // Samples a heart curve at 64 points and scales it into the unit box. The notch (t =
            // 0) has hy = 5 and lands at -0.5; the lower tip (t = pi) has hy = -17 and lands at
            // about 0.97.
            for (int i = 0; i < 64; ++i) {
                const float t = 2 * kPi * float(i) / 64;
                const float sx = std::sin(t);
                const float hx = 16 * sx * sx * sx;
                const float hy =
                    13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
                unit.push_back({hx / 17.0f, -(hy + 2.5f) / 15.0f});
            }
        }
        for (V2 u : unit) polygon.push_back({centre.x + u.x * half.x, centre.y + u.y * half.y});
    }

    float Distance(V2 p) const {
        const V2 q = p - centre;
        switch (shape) {
            case Shape::None:
                // Far enough away for Coverage to be zero at ordinary scales.
                return 1e9f;
            case Shape::Rect:
                return BoxDistance(q, half);
            case Shape::RoundRect:
            case Shape::Pill:
                // A rounded box is a smaller box grown by the radius, which rounds its corners
                // while the straight sides stay where they were.
                return BoxDistance(q, {half.x - radius, half.y - radius}) - radius;
            case Shape::Circle: {
                if (half.x <= 0 || half.y <= 0) return 1e9f;
                // Exact for a true circle, approximate for an ellipse: with half (20, 10), a point
                // 2 pixels beyond the long end gives k = 1.1 and a distance of 1.
                const float k =
                    std::sqrt((q.x * q.x) / (half.x * half.x) + (q.y * q.y) / (half.y * half.y));
                return (k - 1) * std::min(half.x, half.y);
            }
            default:
                return polygon.size() >= 3 ? PolygonDistance(p, polygon) : 1e9f;
        }
    }
};

// ------------------------------------------------------------------ compositing

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;  // premultiplied
};

Rgba Premultiply(Color c, float coverage = 1) {
    const float a = Clamp01(c.a) * Clamp01(coverage);
    return {Clamp01(c.r) * a, Clamp01(c.g) * a, Clamp01(c.b) * a, a};
}

// Valid for premultiplied colours only. Half-transparent red (0.5, 0, 0, 0.5) over opaque blue
// gives (0.5, 0, 0.5, 1).
Rgba Over(Rgba top, Rgba under) {
    const float k = 1 - top.a;
    return {top.r + under.r * k, top.g + under.g * k, top.b + under.b * k, top.a + under.a * k};
}

// The clamp matters at the face's smoothed rim, where a pixel centre can lie just outside the box
// and give a fraction below 0 or above 1.
Color Mix(Color a, Color b, float t) {
    return Color::Lerp(a, b, Clamp01(t));
}

// A straight colour `top` laid over straight colour `under` (both opaque or not), as straight.
Color OverStraight(Color top, Color under) {
    const Rgba p = Over(Premultiply(top), Premultiply(under));
    // Two fully transparent colours have no colour to recover, and dividing by their alpha would
    // fail.
    if (p.a <= 0) return Color::Clear();
    return {p.r / p.a, p.g / p.a, p.b / p.a, p.a};
}

// The bounds test is what clips glyphs, which may reach past the bitmap. Stored pixels are
// premultiplied, so they go into Over as they are.
void Blend(Bitmap& bmp, int x, int y, Rgba c) {
    if (c.a <= 0 || x < 0 || y < 0 || x >= bmp.width || y >= bmp.height) return;
    uint8_t* px = bmp.at(x, y);
    const Rgba under{px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, px[3] / 255.0f};
    const Rgba o = Over(c, under);
    px[0] = uint8_t(std::lround(Clamp01(o.r) * 255));
    px[1] = uint8_t(std::lround(Clamp01(o.g) * 255));
    px[2] = uint8_t(std::lround(Clamp01(o.b) * 255));
    px[3] = uint8_t(std::lround(Clamp01(o.a) * 255));
}

// Coverage of a pixel by the inside of a distance function (one pixel of smoothing).
inline float Coverage(float distance, float scale) {
    // `scale` turns sprite pixels into bitmap pixels. The edge itself gives 0.5, half a bitmap
    // pixel inside gives 1 and half a pixel outside 0; at scale 2 a distance of 0.1 gives 0.3.
    return Clamp01(0.5f - distance * scale);
}

// ------------------------------------------------------------------ glyphs

// The coverage grown by `r` pixels in every direction (an outline around the glyph).
GlyphImage Dilate(const GlyphImage& g, int r) {
    GlyphImage o;
    o.width = g.width + 2 * r;
    o.height = g.height + 2 * r;
    o.left = g.left - r;
    // `top` counts upwards from the baseline, so growing the image adds to it while `left`
    // shrinks.
    o.top = g.top + r;
    o.coverage.assign(size_t(o.width) * size_t(o.height), 0);
    for (int y = 0; y < o.height; ++y)
        for (int x = 0; x < o.width; ++x) {
            int best = 0;
            for (int dy = -r; dy <= r && best < 255; ++dy)
                for (int dx = -r; dx <= r; ++dx) {
                    // The extra `r` makes a rounder disc than r * r alone: radius 1 takes in the
                    // diagonal neighbours (2 <= 2), and radius 2 takes (2, 1) but not (2, 2).
                    if (dx * dx + dy * dy > r * r + r) continue;
                    const int sx = x - r + dx, sy = y - r + dy;
                    if (sx < 0 || sy < 0 || sx >= g.width || sy >= g.height) continue;
                    best =
                        std::max(best, int(g.coverage[size_t(sy) * size_t(g.width) + size_t(sx)]));
                }
            o.coverage[size_t(y) * size_t(o.width) + size_t(x)] = uint8_t(best);
        }
    return o;
}

void DrawGlyphImage(Bitmap& bmp, const GlyphImage& g, int penX, int baseline, Color color) {
    for (int y = 0; y < g.height; ++y)
        for (int x = 0; x < g.width; ++x) {
            const uint8_t c = g.coverage[size_t(y) * size_t(g.width) + size_t(x)];
            if (c)
                Blend(bmp, penX + g.left + x, baseline - g.top + y, Premultiply(color, c / 255.0f));
        }
}

// The glyph text centred in the face box (sprite coordinates), at most 90% of its width.
void DrawGlyphText(Bitmap& bmp, const Style& s, float x, float y, float w, float h, float scale,
                   GlyphSource& glyphs) {
    const std::vector<uint32_t> cps = DecodeUtf8(s.glyph);
    if (cps.empty() || w <= 0 || h <= 0) return;
    // The size is in bitmap pixels: glyphScale 0.6 in a face 50 high at scale 2 gives 60.
    int px = std::max(1, int(std::lround(s.glyphScale * h * scale)));
    auto width = [&](int size) {
        float total = 0;
        for (uint32_t cp : cps) total += glyphs.Advance(cp, size, true, false);
        return total;
    };
    // Text that is too wide shrinks in proportion: a 100 wide face at scale 2 allows 180, so text
    // measuring 240 at size 60 drops to 45.
    const float limit = 0.9f * w * scale;
    if (float wide = width(px); wide > limit && wide > 0)
        px = std::max(1, int(std::floor(float(px) * limit / wide)));
    const LineMetrics m = glyphs.Line(px, true, false);
    const float cx = (x + w * 0.5f + s.glyphOffset.x) * scale;
    const float cy = (y + h * 0.5f + s.glyphOffset.y) * scale;
    // Measured again because `px` may have shrunk. The pen stays fractional and is rounded per
    // glyph, so rounding errors do not add up along the text.
    float pen = cx - width(px) * 0.5f;
    // Centre the capital and ideograph height (about the ascent less the descent) on the box.
    const int baseline = int(std::lround(cy + (m.ascent - m.descent) * 0.5f));
    const int outline = std::max(1, int(std::lround(float(px) * 0.08f)));
    for (uint32_t cp : cps) {
        GlyphImage g;
        if (glyphs.Render(cp, px, true, false, g)) {
            if (s.glyphOutline)
                DrawGlyphImage(bmp, Dilate(g, outline), int(std::lround(pen)), baseline,
                               *s.glyphOutline);
            DrawGlyphImage(bmp, g, int(std::lround(pen)), baseline, s.glyphColor);
        }
        // The pen moves on even when a glyph could not be rendered, which leaves a gap and keeps
        // the measured centring.
        pen += glyphs.Advance(cp, px, true, false);
    }
}

// ------------------------------------------------------------------ pictures

// One premultiplied pixel of `src`, bilinearly filtered at (x, y) (pixel centres at +0.5),
// clamped to the region [rx, rx + rw) x [ry, ry + rh).
Rgba Sample(const Bitmap& src, float x, float y, int rx, int ry, int rw, int rh) {
    // Holding the position inside the region keeps neighbouring pictures of an atlas from bleeding
    // in at the edges. Away from them, x = 3.0 becomes 2.5 and mixes pixels 2 and 3 equally. The
    // region must be at least 1 x 1.
    const float fx = std::clamp(x - 0.5f, float(rx), float(rx + rw - 1));
    const float fy = std::clamp(y - 0.5f, float(ry), float(ry + rh - 1));
    const int x0 = int(fx), y0 = int(fy);
    const int x1 = std::min(x0 + 1, rx + rw - 1), y1 = std::min(y0 + 1, ry + rh - 1);
    const float tx = fx - float(x0), ty = fy - float(y0);
    Rgba out;
    const int xs[2] = {x0, x1}, ys[2] = {y0, y1};
    const float wx[2] = {1 - tx, tx}, wy[2] = {1 - ty, ty};
    for (int j = 0; j < 2; ++j)
        for (int i = 0; i < 2; ++i) {
            const uint8_t* p = src.at(xs[i], ys[j]);
            const float w = wx[i] * wy[j];
            // Weighting premultiplied values keeps the colour of transparent pixels out of the
            // result.
            out.r += p[0] / 255.0f * w;
            out.g += p[1] / 255.0f * w;
            out.b += p[2] / 255.0f * w;
            out.a += p[3] / 255.0f * w;
        }
    return out;
}

// The `picture` of a description drawn into the box (sprite coordinates), fitted and centred.
void DrawPicture(const Json& def, float bx, float by, float bw, float bh, float scale,
                 PictureSource* pictures, Bitmap& bmp, std::string& problems) {
    Reader r{def, problems};
    const Json& pic = def["picture"];
    float region[4];
    // The tests run left to right, so the rect is read only once the file field is known to be a
    // string. A malformed rect is reported twice, under "rect" and under "picture".
    if (!pic.is_object() || !pic.contains("file") || !pic["file"].is_string() ||
        !Reader{pic, problems}.Vec("rect", 4, region)) {
        r.Problem("picture", "expected {\"file\": a picture file, \"rect\": [x, y, w, h]}");
        return;
    }
    // Read before the early return so that a bad colour is reported even when pictures are left
    // out.
    const std::optional<Color> silhouette = r.OptColor("silhouette");
    if (!pictures || bw <= 0 || bh <= 0) return;
    const std::string file = pic["file"].get<std::string>();
    const Bitmap* src = pictures->Picture(file);
    if (!src) {
        r.Problem("picture", "the picture file cannot be read");
        return;
    }
    // Brings the region within the decoded picture, because Sample reads pixels without a bounds
    // test of its own.
    const int rx = std::max(0, int(region[0])), ry = std::max(0, int(region[1]));
    const int rw = std::min(src->width - rx, int(region[2]));
    const int rh = std::min(src->height - ry, int(region[3]));
    if (rw <= 0 || rh <= 0) {
        r.Problem("picture", "rect lies outside the picture");
        return;
    }
    // Fit the region into the box, keeping its aspect.
    const float k = std::min(bw / float(rw), bh / float(rh));
    // A 64 x 32 region in a 100 x 100 box gets k = 1.5625 and becomes 100 x 50, centred with 25
    // free above and below.
    const float w = float(rw) * k, h = float(rh) * k;
    const float px = bx + (bw - w) * 0.5f, py = by + (bh - h) * 0.5f;
    const int x0 = std::max(0, int(std::floor(px * scale))),
              x1 = std::min(bmp.width, int(std::ceil((px + w) * scale)));
    const int y0 = std::max(0, int(std::floor(py * scale))),
              y1 = std::min(bmp.height, int(std::ceil((py + h) * scale)));
    // Source pixels per bitmap pixel: shrinking by more than two averages a few samples.
    const float step = 1.0f / (k * scale);
    // Samples per axis: a 256 wide region shown 64 wide at scale 2 has a step of 2 and takes 2 x 2
    // samples. The cap of 4 limits the cost to 16 per pixel.
    const int taps = std::clamp(int(std::ceil(step)), 1, 4);
    const Rgba tint = silhouette ? Premultiply(*silhouette) : Rgba{};
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            Rgba sum;
            for (int j = 0; j < taps; ++j)
                for (int i = 0; i < taps; ++i) {
                    // Goes back from a point inside the bitmap pixel to sprite coordinates, then
                    // to source pixels counted from the region's corner.
                    const float sx =
                        ((float(x) + (float(i) + 0.5f) / float(taps)) / scale - px) / k;
                    const float sy =
                        ((float(y) + (float(j) + 0.5f) / float(taps)) / scale - py) / k;
                    const Rgba c = Sample(*src, float(rx) + sx, float(ry) + sy, rx, ry, rw, rh);
                    sum.r += c.r, sum.g += c.g, sum.b += c.b, sum.a += c.a;
                }
            const float n = float(taps * taps);
            Rgba c{sum.r / n, sum.g / n, sum.b / n, sum.a / n};
            // A silhouette keeps the picture's alpha alone; the tint is already premultiplied, so
            // scaling its four channels by that alpha is enough.
            if (silhouette) c = {tint.r * c.a, tint.g * c.a, tint.b * c.a, tint.a * c.a};
            Blend(bmp, x, y, c);
        }
}

// ------------------------------------------------------------------ one description in a box

void Draw(const Json& def, float bx, float by, float bw, float bh, float scale, GlyphSource* glyphs,
          PictureSource* pictures, Bitmap& bmp, std::string& problems, int depth) {
    // Layer entries that are not objects end up here, and so does a top-level description that is
    // not one; both are named "layers".
    if (!def.is_object()) {
        Reader{def, problems}.Problem("layers", "expected sprite descriptions");
        return;
    }
    const Style s = ReadStyle(def, problems);
    // The face sits on top of its shadow, which shows below it by the shadow offset.
    const float offset = s.shadow ? std::min(s.shadowOffset, bh * 0.5f) : 0.0f;
    // In a box 60 high with a shadow offset of 6, the face is 54 high and the equally tall shadow
    // ends at the bottom of the box.
    const float fh = bh - offset;
    const float minSide = std::min(bw, fh);
    const float radius = s.radius >= 0 ? s.radius : minSide * 0.2f;
    PlacedShape face, shadow, gloss;
    face.Place(s.shape, bx, by, bw, fh, radius);
    if (s.shadow) shadow.Place(s.shape, bx, by + offset, bw, fh, radius);
    // The gloss is the face shrunk a little, shown on its upper part only.
    const float inset = minSide * 0.08f;
    gloss.Place(s.shape, bx + inset, by + inset * 0.6f, bw - 2 * inset, fh - 2 * inset,
                std::max(0.0f, radius - inset));

    const int x0 = std::max(0, int(std::floor(bx * scale))),
              x1 = std::min(bmp.width, int(std::ceil((bx + bw) * scale)));
    const int y0 = std::max(0, int(std::floor(by * scale))),
              y1 = std::min(bmp.height, int(std::ceil((by + bh) * scale)));
    if (s.shape != Shape::None) {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                // Distances are taken at the pixel's centre, in sprite coordinates, so the shape
                // does not depend on the scale.
                const V2 p{(float(x) + 0.5f) / scale, (float(y) + 0.5f) / scale};
                const float df = face.Distance(p);
                const float cf = Coverage(df, scale);
                Rgba out;
                // Shadow and face are combined in `out` before they touch the bitmap, so the
                // face's smoothed edge shows the shadow through it.
                if (s.shadow) out = Premultiply(*s.shadow, Coverage(shadow.Distance(p), scale));
                if (cf > 0) {
                    Color fill = s.color;
                    const float tx = bw > 0 ? (p.x - bx) / bw : 0,
                                ty = fh > 0 ? (p.y - by) / fh : 0;
                    // Vertical stripes win over horizontal ones, and both win over the gradient.
                    // With four stripes, tx = 0.6 picks index 2; the minimum catches tx = 1 and
                    // above at the right rim.
                    if (!s.vStripes.empty()) {
                        fill = s.vStripes[std::min(
                            s.vStripes.size() - 1,
                            size_t(std::max(0.0f, tx) * float(s.vStripes.size())))];
                    } else if (!s.hStripes.empty()) {
                        fill = s.hStripes[std::min(
                            s.hStripes.size() - 1,
                            size_t(std::max(0.0f, ty) * float(s.hStripes.size())))];
                    } else if (s.bottomColor) {
                        fill = Mix(s.color, *s.bottomColor, ty);
                    }
                    // White is strongest at the top and gone at mid-height: gloss 1 at ty = 0.25,
                    // well inside the gloss shape, mixes in 0.5 * 0.6 = 0.3. Using the fill's own
                    // alpha for the white leaves the transparency alone.
                    if (s.gloss > 0 && ty < 0.5f) {
                        const float g =
                            s.gloss * Coverage(gloss.Distance(p), scale) * (1 - ty / 0.5f) * 0.6f;
                        fill = Mix(fill, Color{1, 1, 1, fill.a}, g);
                    }
                    if (s.outline && s.outlineWidth > 0) {
                        // Adding the width moves the edge inwards, so the outline lies within the
                        // face and the sprite does not outgrow its box. A translucent outline
                        // shows the fill beneath it.
                        const float inner = Coverage(df + s.outlineWidth, scale);
                        fill = Mix(OverStraight(*s.outline, fill), fill, inner);
                    }
                    out = Over(Premultiply(fill, cf), out);
                }
                Blend(bmp, x, y, out);
            }
        }
    }
    // Picture and glyph use the face height `fh`, which centres them on the face and not on face
    // plus shadow. They are drawn for the shape "none" too.
    if (def.contains("picture")) DrawPicture(def, bx, by, bw, fh, scale, pictures, bmp, problems);
    if (!s.glyph.empty() && glyphs) DrawGlyphText(bmp, s, bx, by, bw, fh, scale, *glyphs);

    if (def.contains("layers")) {
        const Json& layers = def["layers"];
        if (!layers.is_array()) {
            Reader{def, problems}.Problem("layers", "expected a list of sprite descriptions");
        } else if (depth < 4) {
            for (const Json& layer : layers) {
                // Without a usable rect the layer covers its parent's box, as Vec leaves `r`
                // untouched. Offsets count from the parent's corner: x = 5 in a box at 10 draws at
                // 15. Nesting stops at depth 4, which bounds the recursion.
                float r[4] = {0, 0, bw, bh};
                if (layer.is_object()) Reader{layer, problems}.Vec("rect", 4, r);
                Draw(layer, bx + r[0], by + r[1], r[2], r[3], scale, glyphs, pictures, bmp,
                     problems, depth + 1);
            }
        }
    }
}

}  // namespace

// The header only declares it; classes derived from PictureSource need this definition to link.
PictureSource::~PictureSource() = default;

void RasterizeSprite(const Json& def, Vec2 size, float scale, GlyphSource* glyphs, Bitmap& out,
                     std::string& problems, PictureSource* pictures) {
    problems.clear();
    // Written as a negation so that NaN is caught along with zero and negative scales.
    if (!(scale > 0) || !std::isfinite(scale)) scale = 1;
    const float w = std::max(1.0f, size.x), h = std::max(1.0f, size.y);
    // The cap limits the bitmap but not the scale Draw works at, so what lies beyond 4096 pixels
    // is cut off and not shrunk.
    out.Resize(std::clamp(int(std::ceil(w * scale)), 1, 4096),
               std::clamp(int(std::ceil(h * scale)), 1, 4096));
    Draw(def, 0, 0, w, h, scale, glyphs, pictures, out, problems, 0);
}

Vec4 AutoSliceBorder(const Json& def, Vec2 size) {
    if (!def.is_object() || def.contains("border") || def.contains("glyph") ||
        def.contains("picture") || def.contains("layers") || def.contains("verticalStripes") ||
        def.contains("horizontalStripes"))
        return {};
    // Problems are dropped here, since RasterizeSprite reports the same ones when it draws the
    // description.
    std::string ignored;
    const Style s = ReadStyle(def, ignored);
    const float offset = s.shadow ? std::min(s.shadowOffset, size.y * 0.5f) : 0.0f;
    const float minSide = std::min(size.x, size.y - offset);
    float edge = 0;
    if (s.shape == Shape::RoundRect) {
        // Same radius rule as Draw and PlacedShape::Place: given or a fifth of the shorter face
        // side, at most half of it.
        edge = std::clamp(s.radius >= 0 ? s.radius : minSide * 0.2f, 0.0f, minSide * 0.5f);
    } else if (s.shape == Shape::Pill) {
        edge = minSide * 0.5f;
    } else if (s.shape != Shape::Rect) {
        return {};
    }
    if (s.outline) edge = std::max(edge, s.outlineWidth);
    if (s.gloss > 0) edge = std::max(edge, minSide * 0.1f);
    if (edge <= 0 && offset <= 0) return {};
    // Left, bottom, right, top; the shadow shows at the bottom of the picture.
    const float side = std::min(edge + 1, size.x * 0.5f);
    const float top = std::min(edge + 1, size.y * 0.5f);
    // A 100 x 60 rounded rectangle with a shadow offset of 6 has an edge of 10.8, so 11.8 on three
    // sides and 17.8 below. The added 1 takes in the smoothed rim, and the limit keeps top and
    // bottom within the height.
    const float bottom = std::min(edge + offset + 1, size.y - top);
    return {side, bottom, side, top};
}

}  // namespace eng
