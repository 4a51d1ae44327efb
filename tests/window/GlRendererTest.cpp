// The renderer on Mesa's software OpenGL (SDL's offscreen driver, no display needed): what is
// drawn lands where the scene and the canvases put it, in the order their sorting says.
#if MUNCHORA_HAS_WINDOW

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/window/Fonts.h"
#include "engine/window/GlRenderer.h"
#include "engine/window/PngFile.h"
#include "engine/window/Window.h"
#include "tests/engine/ui/UiTestUtil.h"

namespace {

constexpr int kW = 200, kH = 160;

struct Rgb {
    int r, g, b;
};

class GlRendererTest : public uitest::UiTest {
  protected:
    GlRendererTest() : UiTest(kW, kH) {}

    // One window for the whole test process, never closed: closing the last one unloads Mesa's
    // driver, and what the driver keeps until then would read as leaked from an unknown module.
    static eng::Window* SharedWindow(std::string& error) {
        static std::string openError;
        static eng::Window* window = [&] {
            // Draw off screen: these tests need OpenGL, not a display.
            setenv("SDL_VIDEODRIVER", "offscreen", 0);
            eng::WindowConfig cfg;
            cfg.width = kW;
            cfg.height = kH;
            cfg.hidden = true;
            cfg.vsync = false;
            eng::Window::Failure failure;
            return eng::Window::Open(cfg, failure, openError).release();
        }();
        error = openError;
        return window;
    }

    void SetUp() override {
        std::string error;
        window_ = SharedWindow(error);
        if (!window_) GTEST_SKIP() << error;
        int w = 0, h = 0;
        window_->drawableSize(w, h);
        ASSERT_EQ(w, kW);
        ASSERT_EQ(h, kH);
        if (auto face = eng::FontLibrary::Locate("", error))
            fonts_ = eng::FontLibrary::Open(*face, error);
        renderer_ = std::make_unique<eng::GlRenderer>(fonts_.get(), engine.contentDir());
        ASSERT_TRUE(renderer_->Init(window_->gles(), error)) << error;
        engine.SetRenderer(renderer_.get());
    }
    void TearDown() override { engine.SetRenderer(nullptr); }

    // A procedural sprite of 64 x 64 pixels.
    static eng::SpritePtr DescribedSprite(nlohmann::json definition) {
        auto s = std::make_shared<eng::Sprite>();
        s->size = {64, 64};
        s->definition = std::move(definition);
        return s;
    }

    // Draws a frame and reads the pixel at (x, y), origin bottom-left.
    Rgb Pixel(int x, int y) {
        if (pixels_.empty() || dirty_) Draw();
        const uint8_t* p = &pixels_[(size_t(y) * kW + size_t(x)) * 4];
        return {p[0], p[1], p[2]};
    }
    void Draw() {
        Frame();
        ASSERT_TRUE(renderer_->ReadPixels(kW, kH, pixels_));
        dirty_ = false;
    }
    void Changed() { dirty_ = true; }

    eng::GameObject* Camera(eng::Camera::ClearFlags flags, eng::Color background) {
        eng::GameObject* go = eng::GameObject::Create("Main Camera");
        go->SetTag("MainCamera");
        go->transform()->SetPosition({0, 0, -10});
        auto* cam = go->AddComponent<eng::Camera>();
        cam->SetClearFlags(flags);
        cam->SetBackgroundColor(background);
        return go;
    }
    eng::GameObject* Cube(eng::Color color, int layer = 0) {
        eng::GameObject* go = eng::GameObject::Create("Cube");
        go->SetLayer(layer);
        go->AddComponent<eng::MeshFilter>()->SetMesh(
            std::make_shared<eng::Mesh>(eng::Mesh::Box({4, 4, 4})));
        auto m = std::make_shared<eng::Material>("Unlit/Color");
        m->color = color;
        go->AddComponent<eng::MeshRenderer>()->SetSharedMaterial(m);
        return go;
    }

    eng::Window* window_ = nullptr;
    std::unique_ptr<eng::FontLibrary> fonts_;
    std::unique_ptr<eng::GlRenderer> renderer_;
    std::vector<uint8_t> pixels_;
    bool dirty_ = true;
};

void ExpectRgb(Rgb got, Rgb want, int tolerance = 3) {
    EXPECT_NEAR(got.r, want.r, tolerance);
    EXPECT_NEAR(got.g, want.g, tolerance);
    EXPECT_NEAR(got.b, want.b, tolerance);
}

TEST_F(GlRendererTest, MeshesDrawInTheirLayersOverTheClearColour) {
    eng::GameObject* cam =
        Camera(eng::Camera::ClearFlags::SolidColor, eng::Color::RGB255(0, 0, 255));
    Cube(eng::Color::RGB255(255, 0, 0));
    ExpectRgb(Pixel(kW / 2, kH / 2), {255, 0, 0});  // unlit red in the middle
    ExpectRgb(Pixel(2, 2), {0, 0, 255});            // the clear colour around it

    cam->GetComponent<eng::Camera>()->SetCullingMask(~(1u << 0));  // not the cube's layer
    Changed();
    ExpectRgb(Pixel(kW / 2, kH / 2), {0, 0, 255});
}

// A big merged mesh is culled in runs of its triangles: whichever of its parts is in view is
// drawn, wherever it lies in the index list, and the parts off screen leave no trace.
TEST_F(GlRendererTest, TheInViewPartOfABigMergedMeshIsDrawn) {
    Camera(eng::Camera::ClearFlags::SolidColor, eng::Color::RGB255(0, 0, 255));
    eng::GameObject* go = Cube(eng::Color::RGB255(255, 0, 0));
    for (int shown : {0, 30, 63}) {
        SCOPED_TRACE(shown);
        auto mesh = std::make_shared<eng::Mesh>();
        for (int i = 0; i < 64; ++i) {  // 768 triangles
            const float x = i == shown ? 0.0f : (i % 2 ? 200.0f : -200.0f) + float(i);
            mesh->Append(eng::Mesh::Box({2, 2, 2}),
                         eng::Mat4::TRS({x, 0, 0}, eng::Quat::Identity(), {1, 1, 1}));
        }
        go->GetComponent<eng::MeshFilter>()->SetMesh(mesh);
        Changed();
        ExpectRgb(Pixel(kW / 2, kH / 2), {255, 0, 0});
        ExpectRgb(Pixel(kW / 2 + 40, kH / 2), {0, 0, 255});
    }
}

TEST_F(GlRendererTest, CanvasesDrawBySortingOrderAndUpIsUp) {
    // A red square in the lower-left corner, and a green one over it on a higher canvas.
    eng::GameObject* low = MakeCanvas("Low", 5);
    eng::GameObject* high = MakeCanvas("High", 9);
    MakeImage("Red", low, 0, 0, 100, 80)->SetColor(eng::Color::RGB255(255, 0, 0));
    MakeImage("Green", high, 50, 40, 100, 80)->SetColor(eng::Color::RGB255(0, 255, 0));
    ExpectRgb(Pixel(20, 20), {255, 0, 0});       // bottom-left
    ExpectRgb(Pixel(75, 60), {0, 255, 0});       // the overlap: the higher canvas
    ExpectRgb(Pixel(20, 150), {252, 237, 209});  // nothing there: the warm background

    // Swapping the orders swaps what is on top.
    low->GetComponent<eng::Canvas>()->SetSortingOrder(10);
    Changed();
    ExpectRgb(Pixel(75, 60), {255, 0, 0});
}

TEST_F(GlRendererTest, MasksClipAndGroupsFade) {
    eng::GameObject* canvas = MakeCanvas("Canvas");
    eng::Image* viewport = MakeImage("Viewport", canvas, 0, 0, 100, 100);
    viewport->gameObject()->AddComponent<eng::Mask>()->SetShowMaskGraphic(false);
    // A blue child reaching past the mask's right edge.
    MakeImage("Wide", viewport->gameObject(), 20, 20, 160, 40)
        ->SetColor(eng::Color::RGB255(0, 0, 255));
    ExpectRgb(Pixel(60, 40), {0, 0, 255});
    ExpectRgb(Pixel(150, 40), {252, 237, 209});  // clipped
    ExpectRgb(Pixel(10, 10), {252, 237, 209});   // the mask's own graphic is hidden

    auto* group = canvas->AddComponent<eng::CanvasGroup>();
    group->SetAlpha(0.5f);
    Changed();
    // Half of blue over the background.
    ExpectRgb(Pixel(60, 40), {126, 118, 232}, 4);
}

TEST_F(GlRendererTest, TextsInkInsideTheirRectangle) {
    if (!fonts_) GTEST_SKIP() << "no system font";
    eng::GameObject* canvas = MakeCanvas("Canvas");
    eng::GameObject* box = MakeRect("Label", canvas, 10, 60, 180, 50);
    auto* text = box->AddComponent<eng::Text>();
    text->SetText("Hello 你好");
    text->SetFontSize(30);
    text->SetColor(eng::Color::Black());
    text->SetAlignment(eng::TextAnchor::MiddleCenter);
    Draw();
    int inside = 0, outside = 0;
    for (int y = 0; y < kH; ++y)
        for (int x = 0; x < kW; ++x) {
            const bool dark = Pixel(x, y).r < 128;
            const bool in = x >= 10 && x < 190 && y >= 60 && y < 110;
            (in ? inside : outside) += dark;
        }
    EXPECT_GT(inside, 200);
    EXPECT_EQ(outside, 0);
}

TEST_F(GlRendererTest, ARawImageShowsWhatItsCameraDrawsIntoATexture) {
    // A preview camera drawing a red cube on a clear background into "Preview"; no screen camera.
    eng::GameObject* cam = Camera(eng::Camera::ClearFlags::SolidColor, eng::Color::Clear());
    cam->SetTag("");
    cam->GetComponent<eng::Camera>()->SetTargetTexture("Preview", 64, 64);
    Cube(eng::Color::RGB255(255, 0, 0));
    eng::GameObject* canvas = MakeCanvas("Canvas");
    eng::GameObject* frame = MakeRect("Frame", canvas, 0, 0, 100, 100);
    frame->AddComponent<eng::RawImage>()->SetTexture("Preview");
    ExpectRgb(Pixel(50, 50), {255, 0, 0});       // the cube, in the middle of the picture
    ExpectRgb(Pixel(3, 3), {252, 237, 209});     // the clear background lets the screen through
    ExpectRgb(Pixel(150, 80), {252, 237, 209});  // and the camera draws nothing on the screen
    // A RawImage naming a texture no camera draws shows nothing.
    frame->GetComponent<eng::RawImage>()->SetTexture("Nothing");
    Changed();
    ExpectRgb(Pixel(50, 50), {252, 237, 209});
}

TEST_F(GlRendererTest, ToastsShowOverEverythingInTheLowerPart) {
    if (!fonts_) GTEST_SKIP() << "no system font";
    eng::GameObject* canvas = MakeCanvas("Canvas", 30000);
    MakeImage("Cover", canvas, 0, 0, kW, kH)->SetColor(eng::Color::White());
    renderer_->SetToastSprite(DescribedSprite({{"shape", "pill"}, {"color", "#2B2B2BE6"}}));
    renderer_->SetToast("暂无广告！", 1);
    Draw();
    int dark = 0;
    for (int x = 0; x < kW; ++x) dark += Pixel(x, int(kH * 0.16f) + 4).r < 100;
    EXPECT_GT(dark, kW / 4);                      // the pill, over the topmost canvas
    EXPECT_GT(Pixel(kW / 2, kH * 3 / 4).r, 250);  // nothing in the upper part
    renderer_->SetToast("", 0);
    Changed();
    EXPECT_GT(Pixel(kW / 2, int(kH * 0.16f) + 4).r, 250);
}

TEST_F(GlRendererTest, PngSpritesDrawTheirPicture) {
    // A 2 x 2 picture: green on top, red below (as read from the file, top row first).
    const auto file =
        std::filesystem::temp_directory_path() /
        ("munchora-sprite-" + std::to_string(reinterpret_cast<uintptr_t>(this)) + ".png");
    const uint8_t bottomUp[] = {255, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 255, 0, 255};
    std::string error;
    ASSERT_TRUE(eng::WritePng(file, 2, 2, bottomUp, true, error)) << error;
    auto sprite = std::make_shared<eng::Sprite>();
    sprite->name = "Test/Picture";
    sprite->size = {2, 2};
    sprite->texturePath = file.string();  // beside an empty content folder: the path as given
    eng::GameObject* canvas = MakeCanvas("Canvas");
    MakeImage("Picture", canvas, 0, 0, 100, 100)->SetSprite(eng::SpritePtr(sprite));
    Draw();
    std::filesystem::remove(file);
    ExpectRgb(Pixel(50, 90), {0, 255, 0});
    ExpectRgb(Pixel(50, 10), {255, 0, 0});
}

TEST_F(GlRendererTest, TheBannerStripLiesBelowTheScreen) {
    // 30 pixels kept for the banner: the engine's screen is the 130 above them.
    engine.SetScreenSize(kW, kH - 30);
    renderer_->SetBanner(30, false);
    eng::GameObject* canvas = MakeCanvas("Canvas");
    MakeImage("Full", canvas, 0, 0, kW, kH - 30)->SetColor(eng::Color::RGB255(0, 0, 255));
    ExpectRgb(Pixel(kW / 2, 31), {0, 0, 255});  // the screen's bottom row is above the strip
    ExpectRgb(Pixel(kW / 2, kH - 1), {0, 0, 255});
    ExpectRgb(Pixel(kW / 2, 15), {38, 34, 40});  // the empty strip
    renderer_->SetBanner(30, true);
    Changed();
    ExpectRgb(Pixel(kW / 3, 15), {38, 34, 40});  // no look given: nothing on the strip
    // The front end's look: its card fills the strip, its line is drawn in its colour.
    renderer_->SetBannerLook({.card = DescribedSprite({{"shape", "rect"}, {"color", "#FF0000"}}),
                              .text = fonts_ ? "广告 · 横幅" : "",
                              .textColor = eng::Color::RGB255(0, 255, 0)});
    Changed();
    ExpectRgb(Pixel(4, 4), {255, 0, 0});
    ExpectRgb(Pixel(kW / 2, 80), {0, 0, 255});
    if (!fonts_) return;
    int green = 0;
    for (int x = 0; x < kW; ++x) green += Pixel(x, 15).g > 200;
    EXPECT_GT(green, 4);
}

TEST_F(GlRendererTest, TheBannerLabelInksInsideTheCardWithAMargin) {
    if (!fonts_) GTEST_SKIP() << "no system font";
    // A strip of 100 pixels: the card spans 8..192 across and 8..92 up (its margin is 8).
    engine.SetScreenSize(kW, kH - 100);
    renderer_->SetBanner(100, true);
    renderer_->SetBannerLook({.card = DescribedSprite({{"shape", "rect"}, {"color", "#FF0000"}}),
                              .corner = "AD",
                              .cornerColor = eng::Color::RGB255(0, 0, 255)});
    int inside = 0, outside = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < kW; ++x) {
            const Rgb p = Pixel(x, y);
            if (p.b < 128 || p.r > 128) continue;
            // At least half the strip's margin clear of the card's edges, the top one included.
            const bool in = x >= 12 && x < 188 && y >= 12 && y < 88;
            (in ? inside : outside) += 1;
        }
    EXPECT_GT(inside, 10);
    EXPECT_EQ(outside, 0);
}

TEST_F(GlRendererTest, ScreenshotsAreTheScreensSize) {
    Camera(eng::Camera::ClearFlags::Skybox, eng::Color::Black());
    Frame();
    const auto file =
        std::filesystem::temp_directory_path() /
        ("munchora-shot-" + std::to_string(reinterpret_cast<uintptr_t>(this)) + ".png");
    std::string error;
    ASSERT_TRUE(renderer_->Screenshot(engine, file, error)) << error;
    eng::Bitmap b;
    ASSERT_TRUE(eng::ReadPng(file, b, error)) << error;
    std::filesystem::remove(file);
    EXPECT_EQ(b.width, kW);
    EXPECT_EQ(b.height, kH);
    // The sky is lighter at the horizon (the middle) than at the top.
    EXPECT_GT(b.at(kW / 2, kH / 2)[0], b.at(kW / 2, 0)[0]);
}

}  // namespace

#endif
