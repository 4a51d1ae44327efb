// The renderer interface: the front end draws the current engine state each frame.
#pragma once

namespace eng {

class Engine;

class Renderer {
  public:
    virtual ~Renderer() = default;
    // Stage 11 of the frame.
    virtual void Render(Engine& engine) = 0;
};

}  // namespace eng
