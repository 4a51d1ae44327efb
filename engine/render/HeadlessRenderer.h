// HeadlessRenderer: the renderer of a run without a window. It draws nothing and counts frames;
// with `collect` it also gathers each frame's draw lists (RenderFrame.h), for tests and
// benchmarks of the walk.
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
