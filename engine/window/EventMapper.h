// EventMapper: SDL's events turned into the engine's input and application events.
//
//   mouse, left button      finger 0 (down, move, up; moves without the button are hovers)
//   mouse wheel             pinch: kWheelPixels of finger distance a notch (up: spread, zoom in)
//   touch fingers           fingers of their own, numbered from the lowest free id (0 for the
//                           first finger of a touch screen): engine/input/PointerMapper.h
//   Escape, Android back    Key::Escape (the Android back key); Return, Backspace, Delete, Tab,
//                           Space and the arrows as themselves; typed text as text
//   focus gained / lost     Engine::SetFocus (losing focus also cancels the fingers down)
//   minimised / restored    focus lost and paused / unpaused (and Android's background and
//                           foreground events the same)
//   close, quit             a quit (the front end then stops the game, which saves)
// Positions are converted from window coordinates to the engine's screen pixels (origin at the
// bottom-left corner). Focus and pause changes are delivered only when they change.
#pragma once

#include "engine/core/Math.h"
#include "engine/input/PointerMapper.h"

union SDL_Event;

namespace eng {

class Engine;

class EventMapper {
  public:
    static constexpr float kWheelPixels = 40;

    struct Result {
        bool quit = false;
        bool resized = false;  // the window changed size: query it and call SetSizes
    };

    // The window's size in window coordinates and in pixels; the engine's screen is its top
    // `screenHeight` pixels (all of it when negative; a strip below it is reserved for a banner).
    void SetSizes(int windowWidth, int windowHeight, int pixelWidth, int pixelHeight,
                  int screenHeight = -1);
    Result Handle(const SDL_Event& event, Engine& engine);

    bool focused() const { return focused_; }
    bool paused() const { return paused_; }

  private:
    Vec2 FromWindow(float x, float y) const;
    void SetFocus(Engine& engine, bool focused);
    void SetPaused(Engine& engine, bool paused);

    int windowW_ = 1, windowH_ = 1, pixelW_ = 1, pixelH_ = 1, screenH_ = 1;
    PointerMapper pointers_;
    bool focused_ = true;
    bool paused_ = false;
};

}  // namespace eng
