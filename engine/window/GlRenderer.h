// GlRenderer: the window front end's renderer (stage 11 of the frame), drawing the engine's state
// with OpenGL ES 3.0 / OpenGL 3.3.
//
// A frame: the camera passes in drawing order (RenderFrame.h), each into its viewport with its
// clearing (a sky gradient for Skybox), its meshes and particles, then the world-space canvases
// on a layer it draws and the screen-space-camera canvases it is the camera of; then the overlay
// canvases (and camera canvases whose camera draws nothing) over everything, by sorting order.
// Without any camera the screen is cleared to a warm background and only canvases are drawn.
//
// The renderer draws into the current OpenGL context (the window's) at the engine's screen size;
// it never swaps. Screenshot() draws the current state again and reads it back.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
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
    // Draws the current state again and writes it as a PNG of the screen's size.
    bool Screenshot(Engine& engine, const std::filesystem::path& file, std::string& error);
    // Reads the pixels of the last drawn frame (RGBA rows from the bottom).
    bool ReadPixels(int width, int height, std::vector<uint8_t>& rgba);

    // The last frame's draw calls, and how many sprite and glyph pictures are cached.
    int drawCalls() const { return drawCalls_; }
    const UiRenderer& ui() const { return *ui_; }

  private:
    void DrawCanvases(Engine& engine, const std::vector<size_t>& lists, bool screenSpace,
                      const Mat4& worldToClip);

    TextureAtlas atlas_;
    std::unique_ptr<SceneRenderer> scene_;
    std::unique_ptr<UiRenderer> ui_;
    RenderFrame frame_;
    std::vector<EventSystem::CanvasDrawList> lists_;
    DrawBatch batch_;
    int drawCalls_ = 0;
    bool ready_ = false;
};

}  // namespace eng
