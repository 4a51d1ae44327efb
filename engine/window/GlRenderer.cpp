/*
 * Draws a whole frame with OpenGL: cameras that render into textures, then cameras on the screen,
 * then the canvases no camera claimed, the toast and the banner strip. Render gathers the passes
 * and canvas draw lists first, and a flag per list records which canvases a pass has dealt with.
 * One batch is refilled for each group of canvases and drawn at once, while render targets are
 * kept by name from frame to frame. Init has to succeed before Render does anything, and the GL
 * context must be current for drawing and for the destructor.
 */
#include "engine/window/GlRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <climits>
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
      ui_(std::make_unique<UiRenderer>(atlas_, glyphs, std::move(contentDir))) {
    // The callback captures `this`, so it holds only while this renderer stays at its address. It
    // lets the UI show a camera's picture by its name.
    ui_->SetTextureLookup([this](const std::string& name) { return TargetTexture(name); });
}

GlRenderer::~GlRenderer() {
    for (auto& [name, t] : targets_) {
        glDeleteFramebuffers(1, &t.framebuffer);
        glDeleteTextures(1, &t.color);
        glDeleteRenderbuffers(1, &t.depth);
    }
}

// Returns the named target at the given size, or null when the driver refuses the framebuffer. A
// change of size gives the same GL objects new storage, so the texture's id stays as it was. The
// framebuffer is left bound after a build but not after a reuse, so the caller binds it either
// way.
GlRenderer::RenderTarget* GlRenderer::Target(const std::string& name, int w, int h) {
    RenderTarget& t = targets_[name];
    t.usedFrame = frameNumber_;
    if (t.framebuffer && t.width == w && t.height == h) return &t;
    if (!t.framebuffer) {
        glGenFramebuffers(1, &t.framebuffer);
        glGenTextures(1, &t.color);
        glGenRenderbuffers(1, &t.depth);
    }
    t.width = w;
    t.height = h;
    glBindTexture(GL_TEXTURE_2D, t.color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // The texture has no mipmaps, and GL's default minifying filter expects them; without this
    // line it would be incomplete and could not be sampled.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, t.framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.color, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER,
                              t.depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        glDeleteFramebuffers(1, &t.framebuffer);
        glDeleteTextures(1, &t.color);
        glDeleteRenderbuffers(1, &t.depth);
        // Erasing the entry lets the next frame try again from the start, and keeps TargetTexture
        // from handing out a deleted texture.
        targets_.erase(name);
        return nullptr;
    }
    return &t;
}

// Finds targets from earlier frames as well, until Render drops them; 0 means there is no such
// texture.
unsigned GlRenderer::TargetTexture(const std::string& name) const {
    auto it = targets_.find(name);
    return it == targets_.end() || name.empty() ? 0 : it->second.color;
}

bool GlRenderer::Init(bool gles, std::string& error) {
    // The atlas gets its page only after the scene renderer has started.
    ready_ = scene_->Init(gles, error) && atlas_.EnsurePage();
    return ready_;
}

// Puts the chosen lists into one batch under a shared matrix and draws it before returning, so
// batch_ is free again afterwards. The lists draw in the order of their indices in `lists`.
void GlRenderer::DrawCanvases(Engine& engine, const std::vector<size_t>& lists, bool screenSpace,
                              const Mat4& worldToClip, bool ghosts) {
    if (lists.empty()) return;
    batch_.Clear();
    UiRenderer::CanvasContext ctx;
    ctx.screenSpace = screenSpace;
    ctx.worldToClip = worldToClip;
    ctx.matrix = batch_.AddMatrix(worldToClip);
    ctx.screenWidth = engine.screenWidth();
    ctx.screenHeight = engine.screenHeight();
    const double now = engine.time().unscaledTime();
    const Vec2 screen{float(ctx.screenWidth), float(ctx.screenHeight)};
    for (size_t i : lists) {
        // Ghosts are asked for before each canvas, by its sorting order, so they lie beneath it in
        // the batch. The closing call passes INT_MAX, which no sorting order can exceed.
        if (ghosts) transitions_.AddGhosts(lists_[i].sortingOrder, batch_, ctx.matrix, now, screen);
        // Marks where this canvas's vertices begin, so AfterCanvas can tell them from earlier
        // ones: with 600 in the batch and 120 added, they are 600 to 719.
        const size_t first = batch_.vertices.size();
        ui_->AddCanvas(lists_[i], ctx, batch_);
        if (screenSpace) transitions_.AfterCanvas(lists_[i], first, batch_, now, screen);
    }
    if (ghosts) transitions_.AddGhosts(INT_MAX, batch_, ctx.matrix, now, screen);
    if (screenSpace) glDisable(GL_DEPTH_TEST);
    // Scissors of screen canvases are in screen pixels, which start above the banner strip.
    scene_->DrawBatchNow(batch_, screenSpace ? bannerHeight_ : 0);
}

// Draws the canvases that belong to one camera pass and marks them in `drawn`, which runs parallel
// to lists_. A camera-space canvas is taken only by a screen pass of its own camera; if none
// comes, it stays unmarked and Render draws it with the overlays.
void GlRenderer::DrawPassCanvases(Engine& engine, const CameraPass& pass,
                                  std::vector<bool>& drawn) {
    const int w = engine.screenWidth(), h = engine.screenHeight();
    const GameObject* camObject = pass.camera ? pass.camera->gameObject() : nullptr;
    std::vector<size_t> world, cameraLists;
    for (size_t i = 0; i < lists_.size(); ++i) {
        const Canvas* c = lists_[i].canvas;
        if (!c) continue;
        if (lists_[i].worldSpace) {
            if (pass.camera && pass.camera->DrawsLayer(c->gameObject()->layer()))
                world.push_back(i);
            // Marked even when this camera leaves the layer out; otherwise a world canvas that no
            // camera shows would turn up flat among the overlays. The mark does not stop other
            // passes from drawing it.
            drawn[i] = true;
        } else if (Canvas* root = const_cast<Canvas*>(c)->rootCanvas();
                   pass.targetTexture.empty() &&
                   root->renderMode() == RenderMode::ScreenSpaceCamera && root->worldCamera() &&
                   root->worldCamera() == camObject) {
            cameraLists.push_back(i);
            drawn[i] = true;
        }
    }
    // World canvases need the viewport the caller set for this pass, so they come before the
    // change below.
    DrawCanvases(engine, world, false, pass.projection * pass.view);
    if (!cameraLists.empty()) {
        // Camera-space canvases span the whole screen even when their camera covers only part of
        // it.
        glViewport(0, bannerHeight_, w, h);
        DrawCanvases(engine, cameraLists, true, Mat4::Ortho(0, float(w), 0, float(h), -1000, 1000),
                     true);
    }
}

void GlRenderer::Render(Engine& engine) {
    if (!ready_) return;
    ++frameNumber_;
    const int w = engine.screenWidth(), h = engine.screenHeight();
    CollectRenderFrame(engine, frame_);
    engine.eventSystem().CollectDrawLists(lists_);
    transitions_.BeginFrame(lists_, engine.time().unscaledTime());
    ui_->SetPressed(engine.eventSystem().pressedButton.get());
    ui_->BeginFrame(engine.time().frameCount());
    scene_->Simulate(engine, frame_);
    scene_->ResetStats();
    // The framebuffer bound on entry is taken as the screen, because its id is not 0 on every
    // platform.
    GLint screenFramebuffer = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &screenFramebuffer);
    std::vector<bool> drawn(lists_.size(), false);

    // Cameras that draw into textures go first, so that this frame's screen shows this frame's
    // pictures.
    for (const CameraPass& pass : frame_.passes) {
        if (pass.targetTexture.empty()) continue;
        RenderTarget* t =
            Target(pass.targetTexture, pass.camera->targetWidth(), pass.camera->targetHeight());
        if (!t) continue;
        glBindFramebuffer(GL_FRAMEBUFFER, t->framebuffer);
        glViewport(0, 0, t->width, t->height);
        // glClear obeys the scissor and the depth mask, so state left over from earlier drawing
        // could leave parts of the target uncleared.
        glDisable(GL_SCISSOR_TEST);
        glDepthMask(GL_TRUE);
        const Color c =
            pass.clearFlags == Camera::ClearFlags::SolidColor ? pass.clearColor : Color::Clear();
        // Targets hold premultiplied colour like the batch's vertices: red 0.8 at alpha 0.5 is
        // cleared to 0.4.
        glClearColor(c.r * c.a, c.g * c.a, c.b * c.a, c.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        const Rect r = pass.pixelRect;
        glViewport(int(std::lround(r.x)), int(std::lround(r.y)),
                   std::max(1, int(std::lround(r.width))), std::max(1, int(std::lround(r.height))));
        scene_->DrawPass(frame_, pass);
        DrawPassCanvases(engine, pass, drawn);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, GLuint(screenFramebuffer));
    // Textures no camera drew for a while are let go.
    for (auto it = targets_.begin(); it != targets_.end();) {
        // A target last used in frame 100 survives frame 400 and is freed in frame 401.
        if (it->second.usedFrame + 300 < frameNumber_) {
            glDeleteFramebuffers(1, &it->second.framebuffer);
            glDeleteTextures(1, &it->second.color);
            glDeleteRenderbuffers(1, &it->second.depth);
            it = targets_.erase(it);
        } else {
            ++it;
        }
    }

    // The screen is the drawable above the banner strip (all of it without one).
    const int oy = bannerHeight_;
    glViewport(0, 0, w, h + oy);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_TRUE);
    glClearColor(kBackground.r, kBackground.g, kBackground.b, 1);
    glClearDepthf(1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    const Mat4 screenToClip = Mat4::Ortho(0, float(w), 0, float(h), -1000, 1000);
    for (const CameraPass& pass : frame_.passes) {
        if (!pass.targetTexture.empty()) continue;
        const Rect r = pass.pixelRect;
        const int vx = int(std::lround(r.x)), vy = int(std::lround(r.y));
        const int vw = std::max(1, int(std::lround(r.width)));
        const int vh = std::max(1, int(std::lround(r.height)));
        glViewport(vx, vy + oy, vw, vh);
        const bool partial = vx != 0 || vy != 0 || vw != w || vh != h;
        if (partial || oy > 0) {
            // glClear ignores the viewport, so without the scissor a camera covering part of the
            // screen would wipe its neighbours, and a full one the banner strip.
            glEnable(GL_SCISSOR_TEST);
            glScissor(vx, vy + oy, vw, vh);
        }
        glDepthMask(GL_TRUE);
        if (pass.clearFlags == Camera::ClearFlags::SolidColor) {
            const Color c = pass.clearColor;
            // The screen is cleared opaque, so the colour is not multiplied by its alpha as it is
            // for textures.
            glClearColor(c.r, c.g, c.b, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (pass.clearFlags != Camera::ClearFlags::Nothing) {
            // The colour stays, so this camera draws over the picture of the ones before it
            // without being hidden by their depth.
            glClear(GL_DEPTH_BUFFER_BIT);
        }
        if (partial || oy > 0) glDisable(GL_SCISSOR_TEST);
        scene_->DrawPass(frame_, pass);
        DrawPassCanvases(engine, pass, drawn);
    }
    glViewport(0, oy, w, h);
    std::vector<size_t> overlay;
    // Whatever no pass marked is drawn over the cameras' pictures, in the order of lists_.
    for (size_t i = 0; i < lists_.size(); ++i)
        if (!drawn[i]) overlay.push_back(i);
    DrawCanvases(engine, overlay, true, screenToClip);
    if (!toast_.empty() && toastAlpha_ > 0) {
        batch_.Clear();
        ui_->AddToast(toast_, toastAlpha_, w, h, batch_);
        glDisable(GL_DEPTH_TEST);
        scene_->DrawBatchNow(batch_, oy);
    }
    if (oy > 0) {
        // The strip has a viewport of its own, so the banner is laid out from 0 to `oy` in height.
        glViewport(0, 0, w, oy);
        batch_.Clear();
        ui_->AddBanner(bannerShown_, w, oy, batch_);
        glDisable(GL_DEPTH_TEST);
        scene_->DrawBatchNow(batch_);
    }
    glViewport(0, 0, w, h + oy);
    drawCalls_ = scene_->drawCalls();
}

// Reads from the bottom-left corner, bottom row first, four bytes a pixel: 1080x1920 fills
// 8,294,400 bytes. Sizes of zero or less are refused before the cast to size_t could make them
// huge.
bool GlRenderer::ReadPixels(int width, int height, std::vector<uint8_t>& rgba) {
    if (width <= 0 || height <= 0) return false;
    rgba.resize(size_t(width) * size_t(height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return glGetError() == GL_NO_ERROR;
}

// Renders a new frame instead of reading the last one, so the frame counter moves on. The picture
// includes the banner strip, hence the added height.
bool GlRenderer::Screenshot(Engine& engine, const std::filesystem::path& file, std::string& error) {
    if (!ready_) {
        error = "the renderer is not ready";
        return false;
    }
    Render(engine);
    glFinish();
    const int w = engine.screenWidth(), h = engine.screenHeight() + bannerHeight_;
    std::vector<uint8_t> rgba;
    if (!ReadPixels(w, h, rgba)) {
        error = "cannot read the frame back";
        return false;
    }
    return WritePng(file, w, h, rgba.data(), true, error);
}

}  // namespace eng
