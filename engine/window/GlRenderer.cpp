#include "engine/window/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/window/PngFile.h"

namespace eng {

namespace {
// The background when no camera clears the screen: a warm cream.
constexpr Color kBackground{0.99f, 0.93f, 0.82f, 1};
}  // namespace

GlRenderer::GlRenderer(GlyphSource* glyphs, std::filesystem::path contentDir)
    : scene_(std::make_unique<SceneRenderer>(atlas_)),
      ui_(std::make_unique<UiRenderer>(atlas_, glyphs, std::move(contentDir))) {}

GlRenderer::~GlRenderer() = default;

bool GlRenderer::Init(bool gles, std::string& error) {
    ready_ = scene_->Init(gles, error) && atlas_.EnsurePage();
    return ready_;
}

void GlRenderer::DrawCanvases(Engine& engine, const std::vector<size_t>& lists, bool screenSpace,
                              const Mat4& worldToClip) {
    if (lists.empty()) return;
    batch_.Clear();
    UiRenderer::CanvasContext ctx;
    ctx.screenSpace = screenSpace;
    ctx.worldToClip = worldToClip;
    ctx.matrix = batch_.AddMatrix(worldToClip);
    ctx.screenWidth = engine.screenWidth();
    ctx.screenHeight = engine.screenHeight();
    for (size_t i : lists) ui_->AddCanvas(lists_[i], ctx, batch_);
    if (screenSpace) glDisable(GL_DEPTH_TEST);
    scene_->DrawBatchNow(batch_);
}

void GlRenderer::Render(Engine& engine) {
    if (!ready_) return;
    const int w = engine.screenWidth(), h = engine.screenHeight();
    CollectRenderFrame(engine, frame_);
    engine.eventSystem().CollectDrawLists(lists_);
    ui_->BeginFrame(engine.time().frameCount());
    scene_->Simulate(engine, frame_);
    scene_->ResetStats();

    glViewport(0, 0, w, h);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(kBackground.r, kBackground.g, kBackground.b, 1);
    glClearDepthf(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    // Which canvases each pass draws; the rest go on top at the end.
    std::vector<bool> drawn(lists_.size(), false);
    const Mat4 screenToClip = Mat4::Ortho(0, float(w), 0, float(h), -1000, 1000);
    for (const CameraPass& pass : frame_.passes) {
        const Rect r = pass.pixelRect;
        const int vx = int(std::lround(r.x)), vy = int(std::lround(r.y));
        const int vw = std::max(1, int(std::lround(r.width))),
                  vh = std::max(1, int(std::lround(r.height)));
        glViewport(vx, vy, vw, vh);
        const bool partial = vx != 0 || vy != 0 || vw != w || vh != h;
        if (partial) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(vx, vy, vw, vh);
        }
        glDepthMask(GL_TRUE);
        if (pass.clearFlags == Camera::ClearFlags::SolidColor) {
            const Color c = pass.clearColor;
            glClearColor(c.r, c.g, c.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (pass.clearFlags != Camera::ClearFlags::Nothing) {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        if (partial) glDisable(GL_SCISSOR_TEST);
        scene_->DrawPass(frame_, pass);

        const GameObject* camObject = pass.camera ? pass.camera->gameObject() : nullptr;
        std::vector<size_t> world, cameraLists;
        for (size_t i = 0; i < lists_.size(); ++i) {
            const Canvas* c = lists_[i].canvas;
            if (!c) continue;
            if (lists_[i].worldSpace) {
                if (pass.camera && pass.camera->DrawsLayer(c->gameObject()->layer()))
                    world.push_back(i);
                drawn[i] = true;
            } else if (Canvas* root = const_cast<Canvas*>(c)->rootCanvas();
                       root->renderMode() == RenderMode::ScreenSpaceCamera && root->worldCamera() &&
                       root->worldCamera() == camObject) {
                cameraLists.push_back(i);
                drawn[i] = true;
            }
        }
        DrawCanvases(engine, world, false, pass.projection * pass.view);
        glViewport(0, 0, w, h);
        DrawCanvases(engine, cameraLists, true, screenToClip);
    }
    glViewport(0, 0, w, h);
    std::vector<size_t> overlay;
    for (size_t i = 0; i < lists_.size(); ++i)
        if (!drawn[i]) overlay.push_back(i);
    DrawCanvases(engine, overlay, true, screenToClip);
    drawCalls_ = scene_->drawCalls();
}

bool GlRenderer::ReadPixels(int width, int height, std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0) return false;
    rgba.resize(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return glGetError() == GL_NO_ERROR;
}

bool GlRenderer::Screenshot(Engine& engine, const std::filesystem::path& file, std::string& error) {
    if (!ready_) {
        error = "the renderer is not ready";
        return false;
    }
    Render(engine);
    glFinish();
    std::vector<uint8_t> rgba;
    if (!ReadPixels(engine.screenWidth(), engine.screenHeight(), rgba)) {
        error = "cannot read the frame back";
        return false;
    }
    return WritePng(file, engine.screenWidth(), engine.screenHeight(), rgba.data(), true, error);
}

}  // namespace eng
