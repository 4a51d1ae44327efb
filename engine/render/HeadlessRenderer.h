// HeadlessRenderer: a renderer that draws nothing, for tests of the render walk:
// it counts frames and, with `collect`, gathers each frame's draw lists (RenderFrame.h). A
// headless run of the game installs no renderer at all, so its frames skip the render stage.
#pragma once

#include <cstdint>

#include "engine/render/RenderFrame.h"
#include "engine/render/Renderer.h"

namespace eng {

class HeadlessRenderer : public Renderer {
  public:
    explicit HeadlessRenderer(bool collect = false) : collect_(collect) {}
    void Render(Engine& engine) override;

    uint64_t frames() const { return frames_; }
    // The last collected frame (empty unless `collect`).
    const RenderFrame& lastFrame() const { return frame_; }

  private:
    bool collect_;
    uint64_t frames_ = 0;
    RenderFrame frame_;
};

}  // namespace eng
