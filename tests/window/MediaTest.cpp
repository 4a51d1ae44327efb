// The window's media: synthesised sounds, PNG pictures in and out, and the system font.
#if MUNCHORA_HAS_WINDOW

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>

#include "engine/window/Fonts.h"
#include "engine/window/PngFile.h"
#include "engine/window/SoundSynth.h"

namespace {

namespace fs = std::filesystem;

// The game's shipped description: every effect audible, distinct, short and below full scale;
// the music a loop of at least a minute that plays under the effects.
TEST(SoundSynthTest, TheShippedSoundsAreAudibleDistinctAndBelowFullScale) {
    eng::SoundBank bank;
    std::string error;
    ASSERT_TRUE(
        eng::LoadSoundBank(fs::path(MUNCHORA_CONTENT_DIR) / "audio/sounds.json", bank, error))
        << error;
    ASSERT_GE(bank.sounds.size(), 18u);
    std::set<std::vector<int16_t>> seen;
    for (const eng::SoundRecipe& r : bank.sounds) {
        SCOPED_TRACE(r.name);
        const std::vector<int16_t> s = eng::SynthesizeSound(r, 44100);
        ASSERT_FALSE(s.empty());
        EXPECT_EQ(s.size() % 2, 0u);          // stereo pairs
        EXPECT_LT(s.size(), 44100u * 2 * 2);  // under two seconds
        int peak = 0;
        for (int16_t v : s) peak = std::max(peak, std::abs(int(v)));
        EXPECT_GT(peak, 3000);
        EXPECT_LE(peak, 26300);         // headroom below full scale
        EXPECT_EQ(s[s.size() - 2], 0);  // faded out: no click at the end
        EXPECT_TRUE(seen.insert(s).second);
    }
    ASSERT_EQ(bank.music.size(), 1u);
    EXPECT_GE(bank.music[0].seconds, 60);
    EXPECT_LT(bank.music[0].volume, 0.6f);
    EXPECT_TRUE(eng::SynthesizeSound(bank.sounds[0], 0).empty());
}

// The browser makes the music a slice at a time over its frames: the loop it ends with is the one
// made at once.
TEST(SoundSynthTest, MusicMadeASliceAtATimeIsTheMusicMadeAtOnce) {
    eng::SoundBank bank;
    std::string error;
    ASSERT_TRUE(
        eng::LoadSoundBank(fs::path(MUNCHORA_CONTENT_DIR) / "audio/sounds.json", bank, error))
        << error;
    ASSERT_FALSE(bank.music.empty());
    constexpr int kRate = 8000;  // enough to compare, quick to make
    eng::SoundSynthesis slices(bank.music[0], kRate);
    EXPECT_TRUE(slices.Take().empty());  // nothing before it is done
    int steps = 0;
    while (!slices.Advance(kRate)) ++steps;
    EXPECT_GT(steps, 10);
    EXPECT_EQ(slices.Take(), eng::SynthesizeSound(bank.music[0], kRate));
    EXPECT_TRUE(eng::SoundSynthesis(bank.music[0], 0).Take().empty());
}

TEST(SoundSynthTest, AFaultyDescriptionNamesItsEntry) {
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"[1]", "not a JSON object"},
        {R"({"sounds": [{"seconds": 1, "parts": []}]})", "has no name"},
        {R"({"sounds": [{"name": "Pop", "seconds": -1, "parts": []}]})", "\"Pop\": needs"},
        {R"({"music": [{"name": "Song", "seconds": 2, "parts": [["tone", 0, 1, 440]]}]})",
         "\"Song\": a part is neither"},
        {R"({"sounds": [{"name": "Hiss", "seconds": 1, "parts": [["noise", -1, 1, 1, 1, 1, 1]]}]})",
         "\"Hiss\": a part starts"},
    };
    for (const auto& c : cases) {
        eng::SoundBank bank;
        std::string error;
        EXPECT_FALSE(eng::ParseSoundBank(c.text, bank, error)) << c.text;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

class PngTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The fixture's address is part of the name, so two fixtures alive at once in a process
        // never share a folder.
        dir_ =
            fs::temp_directory_path() /
            ("munchora-png-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(PngTest, ScreenshotsRoundTripBottomUpAndOpaque) {
    // 2 x 2 pixels as OpenGL reads them: the bottom row first. Alpha is dropped.
    const uint8_t bottomUp[] = {255, 0, 0,   10,  0,   255, 0,   255,  // bottom: red, green
                                0,   0, 255, 255, 255, 255, 255, 0};   // top: blue, white
    std::string error;
    ASSERT_TRUE(eng::WritePng(dir_ / "shot.png", 2, 2, bottomUp, true, error)) << error;
    // No temporary file may stay beside the finished picture.
    EXPECT_FALSE(fs::exists(dir_ / "shot.png.tmp"));
    eng::Bitmap b;
    ASSERT_TRUE(eng::ReadPng(dir_ / "shot.png", b, error)) << error;
    ASSERT_EQ(b.width, 2);
    ASSERT_EQ(b.height, 2);
    const uint8_t* topLeft = b.at(0, 0);
    EXPECT_EQ(topLeft[2], 255);  // blue on top
    EXPECT_EQ(topLeft[3], 255);  // opaque
    // Row 1 counts from the top in the bitmap, so this is the first pixel passed in: red, with its
    // alpha of 10 replaced by 255.
    const uint8_t* bottomLeft = b.at(0, 1);
    EXPECT_EQ(bottomLeft[0], 255);
    EXPECT_EQ(bottomLeft[3], 255);
    EXPECT_EQ(b.at(1, 0)[0], 255);  // white stays white without its alpha
}

TEST_F(PngTest, BrokenFilesAreRefusedWithTheirName) {
    // The unnamed stream closes at the end of this statement, so the text is on disk before it is
    // read.
    std::ofstream(dir_ / "bad.png") << "not a picture";
    eng::Bitmap b;
    std::string error;
    EXPECT_FALSE(eng::ReadPng(dir_ / "bad.png", b, error));
    EXPECT_NE(error.find("bad.png"), std::string::npos);
    EXPECT_FALSE(eng::ReadPng(dir_ / "missing.png", b, error));
    // The parent folders do not exist, and writing must fail rather than create them.
    EXPECT_FALSE(eng::WritePng(dir_ / "no" / "such" / "dir.png", 1, 1,
                               std::vector<uint8_t>(4).data(), false, error));
    EXPECT_FALSE(error.empty());
}

TEST(FontLibraryTest, TheSystemFontDrawsChineseAndLatin) {
    std::string error;
    auto face = eng::FontLibrary::Locate("", error);
    if (!face) GTEST_SKIP() << "no system font: " << error;
    auto font = eng::FontLibrary::Open(*face, error);
    ASSERT_TRUE(font) << error;
    const eng::LineMetrics m = font->Line(32, false, false);
    EXPECT_GT(m.ascent, 16);
    EXPECT_GT(m.height, m.ascent);
    for (uint32_t cp : {uint32_t('A'), uint32_t(0x4E2D)}) {
        // A font without Chinese glyphs is still accepted; just that character is left out.
        if (cp > 0x7F && !font->hasCjk()) continue;
        eng::GlyphImage g;
        ASSERT_TRUE(font->Render(cp, 32, false, false, g)) << cp;
        EXPECT_GT(g.width, 5);
        EXPECT_GT(g.top, 10);  // above the baseline
        // Two pixels of slack, as the cast cuts off the ascent's fraction.
        EXPECT_LE(g.top, int(m.ascent) + 2);
        EXPECT_GT(font->Advance(cp, 32, false, false), 10);
    }
    eng::GlyphImage space;
    // A space has no ink, so there is nothing to render, but it must still move the pen.
    EXPECT_FALSE(font->Render(' ', 32, false, false, space));
    EXPECT_GT(font->Advance(' ', 32, false, false), 0);
    // Bold is wider than regular.
    eng::GlyphImage regular, bold;
    font->Render('W', 40, false, false, regular);
    font->Render('W', 40, true, false, bold);
    EXPECT_GE(bold.width, regular.width);

    EXPECT_FALSE(eng::FontLibrary::Locate("no/such/font.ttf", error));
    // The message has to name the setting, so that a user knows what to correct.
    EXPECT_NE(error.find("font.path"), std::string::npos);
}

// A family with a real bold face (Noto Sans CJK Bold) draws bold text from it: heavier strokes
// than the regular face, not the regular face smeared. A configured file has no bold face.
TEST(FontLibraryTest, BoldComesFromTheFamilysBoldFace) {
    std::string error;
    auto face = eng::FontLibrary::Locate("", error);
    if (!face) GTEST_SKIP() << "no system font: " << error;
    if (face->boldFile.empty()) GTEST_SKIP() << face->file << " has no bold face";
    EXPECT_NE(face->boldFile, face->file);
    auto font = eng::FontLibrary::Open(*face, error);
    ASSERT_TRUE(font) << error;
    EXPECT_TRUE(font->hasBoldFace());
    auto ink = [&](bool bold) {
        eng::GlyphImage g;
        EXPECT_TRUE(font->Render(0x4E2D, 48, bold, false, g));
        long sum = 0;
        for (uint8_t c : g.coverage) sum += c;
        return sum;
    };
    EXPECT_GT(ink(true), ink(false) * 11 / 10);
    // The regular face alone: bold is the synthetic style.
    eng::FontFace plain = *face;
    plain.boldFile.clear();
    auto synthetic = eng::FontLibrary::Open(plain, error);
    ASSERT_TRUE(synthetic) << error;
    EXPECT_FALSE(synthetic->hasBoldFace());
    auto configured = eng::FontLibrary::Locate(face->file.string(), error);
    ASSERT_TRUE(configured);
    EXPECT_TRUE(configured->boldFile.empty());
}

}  // namespace

#endif
