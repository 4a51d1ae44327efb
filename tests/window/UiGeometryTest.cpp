// The shapes images are drawn with: fills cover the part their amount says, 9-slices keep their
// corners, tiles repeat at their size.
#if MUNCHORA_HAS_WINDOW

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/window/UiGeometry.h"

namespace {

using eng::FillKind;
using eng::Rect;
using eng::UiMesh;
using eng::UvRect;
using eng::Vec2;

// The share of the rectangle a mesh covers in each quarter: bottom-left, top-left, top-right,
// bottom-right (found by sampling).
bool Covers(const UiMesh& m, Vec2 p) {
    for (size_t i = 0; i + 2 < m.vertices.size(); i += 3) {
        const Vec2 a = m.vertices[i].pos, b = m.vertices[i + 1].pos, c = m.vertices[i + 2].pos;
        auto side = [](Vec2 p0, Vec2 p1, Vec2 q) {
            return (p1.x - p0.x) * (q.y - p0.y) - (p1.y - p0.y) * (q.x - p0.x);
        };
        const float d1 = side(a, b, p), d2 = side(b, c, p), d3 = side(c, a, p);
        const bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
        if (!(neg && pos)) return true;
    }
    return false;
}

TEST(UiGeometryTest, FillsCoverTheirAmountFromTheirOrigin) {
    const Rect r{0, 0, 100, 100};
    struct Case {
        const char* name;
        FillKind kind;
        int origin;
        float amount;
        bool clockwise;
        float area;    // share of the rectangle
        Vec2 inside;   // a point that must be covered
        Vec2 outside;  // and one that must not
    } cases[] = {
        {"horizontal from the left", FillKind::Horizontal, 0, 0.3f, true, 0.3f, {10, 50}, {40, 50}},
        {"horizontal from the right",
         FillKind::Horizontal,
         1,
         0.3f,
         true,
         0.3f,
         {90, 50},
         {60, 50}},
        {"vertical from the top", FillKind::Vertical, 1, 0.25f, true, 0.25f, {50, 90}, {50, 60}},
        // Radial 360 from the bottom, clockwise: a quarter is the bottom-left quarter.
        {"radial quarter", FillKind::Radial360, 0, 0.25f, true, 0.25f, {25, 25}, {75, 25}},
        {"radial quarter the other way",
         FillKind::Radial360,
         0,
         0.25f,
         false,
         0.25f,
         {75, 25},
         {25, 25}},
        {"radial three quarters", FillKind::Radial360, 0, 0.75f, true, 0.75f, {75, 75}, {75, 25}},
        {"radial eighth", FillKind::Radial360, 2, 0.125f, true, 0.125f, {60, 90}, {40, 90}},
        // Radial 180 from the bottom edge sweeps the upper half from the left, clockwise.
        {"half circle half", FillKind::Radial180, 0, 0.5f, true, 0.5f, {20, 80}, {80, 80}},
        // Radial 90 about the bottom-left corner, clockwise from straight up.
        {"corner half", FillKind::Radial90, 0, 0.5f, true, 0.5f, {20, 80}, {80, 20}},
        {"nothing", FillKind::Radial360, 0, 0, true, 0, {0, 0}, {50, 50}},
        {"everything", FillKind::Radial360, 0, 1, true, 1, {1, 1}, {-1, -1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UiMesh m;
        eng::AddFilled(m, r, {}, c.kind, c.origin, c.amount, c.clockwise);
        EXPECT_NEAR(m.Area() / 10000, c.area, 1e-3);
        if (c.area > 0) {
            EXPECT_TRUE(Covers(m, c.inside));
        }
        EXPECT_FALSE(Covers(m, c.outside));
    }
}

TEST(UiGeometryTest, RadialFillTexturesFollowThePositions) {
    UiMesh m;
    const UvRect uv{0.5f, 0.25f, 0.75f, 0.5f};
    eng::AddFilled(m, {10, 20, 200, 100}, uv, FillKind::Radial360, 1, 0.4f, true);
    ASSERT_GT(m.triangleCount(), 0u);
    for (const eng::UiVertex& v : m.vertices) {
        EXPECT_NEAR(v.uv.x, 0.5f + (v.pos.x - 10) / 200 * 0.25f, 1e-5);
        EXPECT_NEAR(v.uv.y, 0.25f + (v.pos.y - 20) / 100 * 0.25f, 1e-5);
    }
}

TEST(UiGeometryTest, SlicesKeepCornersAndShrinkThemWhenTooBig) {
    UiMesh m;
    // Corners of 10 (left, right) and 20 (bottom, top) on a 200 x 100 rectangle.
    eng::AddSliced(m, {0, 0, 200, 100}, {10, 20, 10, 20}, {0, 0, 1, 1},
                   {0.25f, 0.25f, 0.25f, 0.25f});
    EXPECT_EQ(m.triangleCount(), 18u);
    EXPECT_NEAR(m.Area(), 20000, 1e-2);
    // The bottom-left corner cell maps to the picture's corner quarter.
    bool found = false;
    for (const eng::UiVertex& v : m.vertices)
        if (v.pos.x == 10 && v.pos.y == 20) {
            found = true;
            EXPECT_FLOAT_EQ(v.uv.x, 0.25f);
            EXPECT_FLOAT_EQ(v.uv.y, 0.25f);
        }
    EXPECT_TRUE(found);

    // A rectangle narrower than two borders: the borders share its width, no cell turns over.
    UiMesh narrow;
    eng::AddSliced(narrow, {0, 0, 10, 100}, {10, 0, 10, 0}, {0, 0, 1, 1}, {0.25f, 0, 0.25f, 0});
    EXPECT_NEAR(narrow.Area(), 1000, 1e-2);
    for (const eng::UiVertex& v : narrow.vertices) EXPECT_TRUE(v.pos.x >= 0 && v.pos.x <= 10);
}

TEST(UiGeometryTest, TilesRepeatAtTheirSizeAndCutTheLastOnes) {
    UiMesh m;
    eng::AddTiled(m, {0, 0, 250, 100}, {100, 100}, {0, 0, 1, 1});
    EXPECT_EQ(m.triangleCount(), 6u);  // two whole tiles and a half
    EXPECT_NEAR(m.Area(), 25000, 1e-2);
    float maxU = 0;
    for (const eng::UiVertex& v : m.vertices)
        if (v.pos.x > 200) maxU = std::max(maxU, v.uv.x);
    EXPECT_FLOAT_EQ(maxU, 0.5f);
    // Too many tiles: one stretched picture instead.
    UiMesh many;
    eng::AddTiled(many, {0, 0, 1000, 1000}, {1, 1}, {0, 0, 1, 1}, 100);
    EXPECT_EQ(many.triangleCount(), 2u);
}

}  // namespace

#endif
