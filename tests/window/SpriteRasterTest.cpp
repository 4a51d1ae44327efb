// Procedural sprites: shapes, colours, outlines, shadows, stripes, glyphs and layers land where
// their description puts them; a wrong field is named and the rest still draws.
#if MUNCHORA_HAS_WINDOW

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/window/Fonts.h"
#include "engine/window/SpriteRaster.h"

namespace {

using Json = nlohmann::json;

struct Px {
    int r, g, b, a;
};
Px At(const eng::Bitmap& b, int x, int y) {
    const uint8_t* p = b.at(x, y);
    return {p[0], p[1], p[2], p[3]};
}

// Every glyph is a solid square of the pixel size, sitting on the baseline.
class BlockFont : public eng::GlyphSource {
  public:
    eng::LineMetrics Line(int px, bool, bool) override { return {float(px), 0, float(px)}; }
    float Advance(uint32_t, int px, bool, bool) override { return float(px); }
    bool Render(uint32_t, int px, bool, bool, eng::GlyphImage& out) override {
        out.width = out.height = px;
        out.left = 0;
        out.top = px;
        out.coverage.assign(size_t(px) * size_t(px), 255);
        return true;
    }
};

eng::Bitmap Draw(const Json& def, eng::Vec2 size, float scale = 1, std::string* problems = nullptr,
                 eng::GlyphSource* font = nullptr) {
    eng::Bitmap b;
    std::string p;
    eng::RasterizeSprite(def, size, scale, font, b, p);
    if (problems)
        *problems = p;
    else
        EXPECT_EQ(p, "");
    return b;
}

TEST(SpriteRasterTest, ShapesFillTheirBoxWithSoftEdges) {
    const eng::Bitmap round =
        Draw({{"shape", "roundrect"}, {"radius", 20}, {"color", "#FF0000"}}, {100, 60});
    ASSERT_EQ(round.width, 100);
    ASSERT_EQ(round.height, 60);
    EXPECT_EQ(At(round, 50, 30).r, 255);
    EXPECT_EQ(At(round, 50, 30).a, 255);
    EXPECT_EQ(At(round, 0, 0).a, 0);     // the corner is cut
    EXPECT_EQ(At(round, 50, 0).a, 255);  // the straight top edge is whole
    int soft = 0;                        // the arc is anti-aliased
    for (int x = 0; x < 20; ++x) soft += At(round, x, 0).a > 0 && At(round, x, 0).a < 255;
    EXPECT_GT(soft, 0);
    const eng::Bitmap circle = Draw({{"shape", "circle"}}, {64, 64});
    EXPECT_EQ(At(circle, 32, 32).a, 255);
    EXPECT_EQ(At(circle, 2, 2).a, 0);
    // Twice the scale: twice the pixels, same picture.
    const eng::Bitmap big = Draw({{"shape", "circle"}}, {64, 64}, 2);
    EXPECT_EQ(big.width, 128);
    EXPECT_EQ(At(big, 4, 4).a, 0);
    // Premultiplied: a half-transparent white is grey at half alpha.
    const eng::Bitmap glass = Draw({{"color", "#FFFFFF80"}}, {8, 8});
    EXPECT_EQ(At(glass, 4, 4).a, 128);
    EXPECT_EQ(At(glass, 4, 4).r, 128);
}

TEST(SpriteRasterTest, OutlineShadowStripesAndGradient) {
    const eng::Bitmap b = Draw({{"color", "#FFFFFF"},
                                {"outline", "#000000"},
                                {"outlineWidth", 4},
                                {"shadow", "#0000FF"},
                                {"shadowOffset", 10}},
                               {100, 100});
    // The face takes the top 90 rows: outline at its edge, white inside, the shadow below it.
    EXPECT_EQ(At(b, 50, 45).r, 255);
    EXPECT_EQ(At(b, 1, 45).r, 0);
    EXPECT_EQ(At(b, 1, 45).a, 255);
    EXPECT_EQ(At(b, 50, 97).b, 255);
    EXPECT_EQ(At(b, 50, 97).r, 0);

    const eng::Bitmap stripes =
        Draw({{"verticalStripes", {"#FF0000", "#00FF00", "#0000FF"}}}, {90, 10});
    EXPECT_EQ(At(stripes, 15, 5).r, 255);
    EXPECT_EQ(At(stripes, 45, 5).g, 255);
    EXPECT_EQ(At(stripes, 75, 5).b, 255);

    const eng::Bitmap grad = Draw({{"color", "#000000"}, {"bottomColor", "#FFFFFF"}}, {10, 100});
    EXPECT_LT(At(grad, 5, 5).r, 20);
    EXPECT_GT(At(grad, 5, 95).r, 235);
    EXPECT_NEAR(At(grad, 5, 50).r, 128, 4);
}

TEST(SpriteRasterTest, GlyphsAndLayersDrawOnTop) {
    BlockFont font;
    // A 0.5-high glyph on a 100 x 100 box: a 50 px block in the middle.
    const eng::Bitmap b =
        Draw({{"color", "#0000FF"}, {"glyph", "A"}, {"glyphScale", 0.5}, {"glyphColor", "#FF0000"}},
             {100, 100}, 1, nullptr, &font);
    EXPECT_EQ(At(b, 50, 50).r, 255);
    EXPECT_EQ(At(b, 50, 50).b, 0);
    EXPECT_EQ(At(b, 10, 50).b, 255);
    // Without a font the glyph is left out and the shape still draws.
    const eng::Bitmap noFont = Draw({{"color", "#0000FF"}, {"glyph", "A"}}, {100, 100});
    EXPECT_EQ(At(noFont, 50, 50).b, 255);

    const eng::Bitmap layered =
        Draw({{"shape", "none"}, {"layers", {{{"rect", {10, 10, 20, 20}}, {"color", "#00FF00"}}}}},
             {100, 100});
    EXPECT_EQ(At(layered, 20, 20).g, 255);
    EXPECT_EQ(At(layered, 50, 50).a, 0);
}

TEST(SpriteRasterTest, WrongFieldsAreNamedAndKeepTheirDefaults) {
    std::string problems;
    const eng::Bitmap b = Draw({{"shape", "blob"}, {"color", 7}, {"radius", "big"}, {"layers", 3}},
                               {10, 10}, 1, &problems);
    EXPECT_NE(problems.find("shape"), std::string::npos);
    EXPECT_NE(problems.find("color: expected a colour"), std::string::npos);
    EXPECT_NE(problems.find("radius: expected a number"), std::string::npos);
    EXPECT_NE(problems.find("layers"), std::string::npos);
    EXPECT_EQ(At(b, 5, 5).a, 255);  // a white rectangle, the defaults
    // Absurd sizes stay within bounds.
    const eng::Bitmap huge = Draw({{"shape", "rect"}}, {1e9f, -5}, 1);
    EXPECT_LE(huge.width, 4096);
    EXPECT_EQ(huge.height, 1);
}

TEST(SpriteRasterTest, PlainRoundShapesSliceThemselves) {
    using V = eng::Vec4;
    struct Case {
        const char* name;
        Json def;
        eng::Vec2 size;
        V border;
    } cases[] = {
        {"round corners", {{"shape", "roundrect"}, {"radius", 20}}, {100, 60}, {21, 21, 21, 21}},
        {"with a shadow below",
         {{"shape", "roundrect"}, {"radius", 20}, {"shadow", "#000000"}, {"shadowOffset", 8}},
         {100, 80},
         {21, 29, 21, 21}},
        {"pill", {{"shape", "pill"}}, {120, 40}, {21, 20, 21, 20}},
        {"outlined rectangle",
         {{"outline", "#000000"}, {"outlineWidth", 5}},
         {50, 50},
         {6, 6, 6, 6}},
        {"plain rectangle", Json::object(), {50, 50}, {0, 0, 0, 0}},
        {"circle", {{"shape", "circle"}}, {50, 50}, {0, 0, 0, 0}},
        {"with a glyph", {{"shape", "roundrect"}, {"glyph", "+"}}, {50, 50}, {0, 0, 0, 0}},
        {"own border", {{"shape", "roundrect"}, {"border", {1, 2, 3, 4}}}, {50, 50}, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const V b = eng::AutoSliceBorder(c.def, c.size);
        EXPECT_FLOAT_EQ(b.x, c.border.x);
        EXPECT_FLOAT_EQ(b.y, c.border.y);
        EXPECT_FLOAT_EQ(b.z, c.border.z);
        EXPECT_FLOAT_EQ(b.w, c.border.w);
    }
}

// A picture source holding one 4x2 picture: its left half red, its right half blue, opaque.
class TwoColourPictures : public eng::PictureSource {
  public:
    TwoColourPictures() : bmp_(4, 2) {
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x) {
                uint8_t* p = bmp_.at(x, y);
                p[0] = x < 2 ? 255 : 0, p[2] = x < 2 ? 0 : 255, p[3] = 255;
            }
    }
    const eng::Bitmap* Picture(const std::string& file) override {
        return file == "Atlas/Pictures.png" ? &bmp_ : nullptr;
    }

  private:
    eng::Bitmap bmp_;
};

TEST(SpriteRasterTest, PicturesFitTheirBoxAndCanBeSilhouettes) {
    TwoColourPictures pictures;
    auto draw = [&](const Json& def, std::string& problems) {
        eng::Bitmap b;
        eng::RasterizeSprite(def, {40, 40}, 1, nullptr, b, problems, &pictures);
        return b;
    };
    std::string problems;
    // The right half of the picture (2x2, blue) fills the square box.
    const Json blue = {{"shape", "none"},
                       {"picture", {{"file", "Atlas/Pictures.png"}, {"rect", {2, 0, 2, 2}}}}};
    eng::Bitmap b = draw(blue, problems);
    EXPECT_EQ(problems, "");
    EXPECT_EQ(At(b, 20, 20).b, 255);
    EXPECT_EQ(At(b, 20, 20).r, 0);
    EXPECT_EQ(At(b, 1, 1).a, 255);
    // The whole picture (4x2) keeps its aspect: a band across the middle, red then blue.
    Json whole = blue;
    whole["picture"]["rect"] = {0, 0, 4, 2};
    b = draw(whole, problems);
    EXPECT_EQ(At(b, 20, 2).a, 0);
    EXPECT_EQ(At(b, 5, 20).r, 255);
    EXPECT_EQ(At(b, 35, 20).b, 255);
    // A silhouette is the picture's shape in one colour.
    Json grey = whole;
    grey["silhouette"] = "#404040";
    b = draw(grey, problems);
    EXPECT_EQ(At(b, 5, 20).r, 0x40);
    EXPECT_EQ(At(b, 35, 20).b, 0x40);
    EXPECT_EQ(At(b, 20, 2).a, 0);
    // A file that cannot be read and a malformed field are named; the shape still draws.
    Json missing = {{"color", "#00FF00"},
                    {"picture", {{"file", "Atlas/None.png"}, {"rect", {0, 0, 2, 2}}}}};
    b = draw(missing, problems);
    EXPECT_NE(problems.find("picture"), std::string::npos);
    EXPECT_EQ(At(b, 20, 20).g, 255);
    b = draw({{"shape", "none"}, {"picture", "Atlas/Pictures.png"}}, problems);
    EXPECT_NE(problems.find("picture: expected"), std::string::npos);
}

}  // namespace

#endif
