// GlRenderer: the window front end's renderer (stage 11 of the frame), drawing the engine's state
// with OpenGL ES 3.0 / OpenGL 3.3.
//
// A frame: first the passes of cameras that draw into textures (each texture a framebuffer of the
// camera's target size, kept while it is drawn; RawImages naming it show it), then the screen's
// camera passes in drawing order (RenderFrame.h), each into its viewport with its clearing (a sky
// gradient for Skybox), its meshes and particles, then the world-space canvases on a layer it draws
// and the screen-space-camera canvases it is the camera of; then the overlay canvases (and camera
// canvases whose camera draws nothing) over everything, by sorting order. Without any camera the
// screen is cleared to a warm background and only canvases are drawn.
//
// The renderer draws into the current OpenGL context (the window's) at the engine's screen size;
// it never swaps. Screenshot() draws the current state again and reads it back.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/window/CanvasTransitions.h"
#include "engine/window/DrawBatch.h"
#include "engine/window/SceneRenderer.h"
#include "engine/window/TextureAtlas.h"
#include "engine/window/UiRenderer.h"

namespace eng {

class GlyphSource;

class GlRenderer : public Renderer {
  public:
    // `glyphs` draws the texts (null: texts are not drawn). `contentDir` holds the PNG sprites.
    GlRenderer(GlyphSource* glyphs, std::filesystem::path contentDir);
    ~GlRenderer() override;
    // Compiles the shaders (the context must be current). False with `error`.
    bool Init(bool gles, std::string& error);

    void Render(Engine& engine) override;
    // Draws the current state again and writes it as a PNG of the window's size (the screen and
    // the banner strip).
    bool Screenshot(Engine& engine, const std::filesystem::path& file, std::string& error);
    // Reads the pixels of the last drawn frame (RGBA rows from the bottom).
    bool ReadPixels(int width, int height, std::vector<uint8_t>& rgba);

    // The last frame's draw calls, and how many sprite and glyph pictures are cached.
    int drawCalls() const { return drawCalls_; }
    int culled() const { return scene_->culled(); }
    int triangles() const { return scene_->triangles(); }
    const UiRenderer& ui() const { return *ui_; }

    // A strip of `height` pixels below the screen kept for the banner advertisement (0: none),
    // and whether a banner shows in it. The engine's screen is the drawable above the strip.
    void SetBanner(int height, bool shown) {
        bannerHeight_ = height > 0 ? height : 0;
        bannerShown_ = shown;
    }

    // How a shown banner and a toast look (the front end names them; UiRenderer.h).
    void SetBannerLook(UiRenderer::BannerLook look) { ui_->SetBannerLook(std::move(look)); }
    void SetToastSprite(SpritePtr sprite) { ui_->SetToastSprite(std::move(sprite)); }

    // A toast shown over the frame (empty: none); `alpha` fades it in and out.
    void SetToast(std::string message, float alpha) {
        toast_ = std::move(message);
        toastAlpha_ = alpha;
    }

    // The colour texture a camera draws into under `name` (0 when none does).
    unsigned TargetTexture(const std::string& name) const;

  private:
    struct RenderTarget {
        unsigned framebuffer = 0, color = 0, depth = 0;
        int width = 0, height = 0;
        uint64_t usedFrame = 0;
    };
    RenderTarget* Target(const std::string& name, int width, int height);
    void DrawPassCanvases(Engine& engine, const CameraPass& pass, std::vector<bool>& drawn);
    // `ghosts`: the pass of the interface camera, which also draws the closing canvases.
    void DrawCanvases(Engine& engine, const std::vector<size_t>& lists, bool screenSpace,
                      const Mat4& worldToClip, bool ghosts = false);

    TextureAtlas atlas_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    RenderFrame frame_;
    std::vector<EventSystem::CanvasDrawList> lists_;
    DrawBatch batch_;
    CanvasTransitions transitions_;
    std::map<std::string, RenderTarget> targets_;
    uint64_t frameNumber_ = 0;
    std::string toast_;
    float toastAlpha_ = 0;
    int bannerHeight_ = 0;
    bool bannerShown_ = false;
    int drawCalls_ = 0;
    bool ready_ = false;
};

}  // namespace eng
