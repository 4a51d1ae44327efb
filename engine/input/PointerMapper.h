// PointerMapper: a front end's touches and mouse turned into the engine's fingers, queued on its
// Input. The desktop window (SDL's fingers and mouse) and the browser page (touch and mouse
// events) share it, so both number fingers the same way:
//
//   mouse, primary button   finger 0 (a second press while it is down is dropped)
//   touches                 fingers of their own, each the lowest number free when it begins
//                           (0 for a first touch while the mouse is up)
//   a move or end of a touch never begun is dropped
//
// Positions are the engine's screen pixels (origin bottom-left); the front end converts them.
#pragma once

#include <cstdint>
#include <map>

#include "engine/core/Math.h"

namespace eng {

class Input;

class PointerMapper {
  public:
    // Each returns the finger the event went to, or -1 when it was dropped.
    int TouchDown(Input& in, int64_t touch, Vec2 position);
    int TouchMove(Input& in, int64_t touch, Vec2 position);
    int TouchEnd(Input& in, int64_t touch, Vec2 position, bool cancelled = false);
    int MouseDown(Input& in, Vec2 position);
    // A move of the mouse, with or without the button (without it, a hover).
    int MouseMove(Input& in, Vec2 position);
    int MouseUp(Input& in, Vec2 position);
    // Cancels every finger down: they will never be seen going up (the front end lost focus).
    void CancelAll(Input& in);

    bool mouseDown() const { return mouseDown_; }

  private:
    int FingerFor(int64_t touch, bool create);

    bool mouseDown_ = false;
    std::map<int64_t, int> fingers_;  // touch id -> finger
};

}  // namespace eng
