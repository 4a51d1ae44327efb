/*
 * Translates one SDL event at a time into queued input, focus and pause changes on the Engine, or
 * flags in the returned Result. Pointer positions pass through FromWindow, which uses the sizes
 * last given to SetSizes, and then through the PointerMapper that tracks fingers; keys, text and
 * the wheel go straight to Input's queue. The sizes start at 1, so SetSizes has to run before
 * positions mean anything, and again after a result with `resized` set.
 */
#include "engine/window/EventMapper.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"

namespace eng {

namespace {

// False leaves `out` unwritten, so it may be read only after a true result.
bool MapKey(SDL_Keycode k, Key& out) {
    switch (k) {
        case SDLK_ESCAPE:
        case SDLK_AC_BACK:
            out = Key::Escape;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            out = Key::Return;
            return true;
        case SDLK_BACKSPACE:
            out = Key::Backspace;
            return true;
        case SDLK_DELETE:
            out = Key::Delete;
            return true;
        case SDLK_TAB:
            out = Key::Tab;
            return true;
        case SDLK_SPACE:
            out = Key::Space;
            return true;
        case SDLK_LEFT:
            out = Key::LeftArrow;
            return true;
        case SDLK_RIGHT:
            out = Key::RightArrow;
            return true;
        case SDLK_UP:
            out = Key::UpArrow;
            return true;
        case SDLK_DOWN:
            out = Key::DownArrow;
            return true;
        default:
            return false;
    }
}

}  // namespace

// The sizes are kept at 1 or more because FromWindow divides by the window's. A `screenHeight`
// above the pixel height is cut to it.
void EventMapper::SetSizes(int ww, int wh, int pw, int ph, int screenHeight) {
    windowW_ = std::max(1, ww);
    windowH_ = std::max(1, wh);
    pixelW_ = std::max(1, pw);
    pixelH_ = std::max(1, ph);
    screenH_ = screenHeight < 0 ? pixelH_ : std::min(screenHeight, pixelH_);
}

// SDL's y grows downwards from the window's top, so it is subtracted from the screen height rather
// than the pixel height. With a 400x800 window, 800x1600 pixels and a screen height of 1500, (100,
// 50) becomes (200, 1400), and y = 780, inside the strip, becomes -60.
Vec2 EventMapper::FromWindow(float x, float y) const {
    const float sx = float(pixelW_) / float(windowW_), sy = float(pixelH_) / float(windowH_);
    return {x * sx, float(screenH_) - y * sy};
}

// Several SDL events can report one loss of focus, for example FOCUS_LOST and MINIMIZED; the early
// return lets the first through and swallows the rest.
void EventMapper::SetFocus(Engine& engine, bool focused) {
    if (focused == focused_) return;
    focused_ = focused;
    if (!focused) {
        // Fingers held when the window lost focus will never be seen going up.
        pointers_.CancelAll(engine.input());
    }
    engine.SetFocus(focused);
}

void EventMapper::SetPaused(Engine& engine, bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    engine.SetPaused(paused);
}

EventMapper::Result EventMapper::Handle(const SDL_Event& e, Engine& engine) {
    Result r;
    Input& in = engine.input();
    switch (e.type) {
        case SDL_QUIT:
        case SDL_APP_TERMINATING:
            r.quit = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            // SDL also makes mouse events out of touches. They are dropped here because the finger
            // events below already deliver the same touch.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            pointers_.MouseDown(in, FromWindow(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            pointers_.MouseUp(in, FromWindow(float(e.button.x), float(e.button.y)));
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID) break;
            pointers_.MouseMove(in, FromWindow(float(e.motion.x), float(e.motion.y)));
            break;
        case SDL_MOUSEWHEEL: {
            // The precise value keeps fractions of a notch, so 0.25 queues 10 pixels. A flipped
            // wheel is negated to give up the same sign on either setting.
            float y = e.wheel.preciseY;
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) y = -y;
            if (y != 0) in.QueueWheel(y * kWheelPixels);
            break;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const int64_t id = int64_t(e.tfinger.fingerId);
            // SDL gives finger positions as fractions of the window, so 0.5 in a window 400 wide
            // is first turned into 200 for FromWindow.
            const Vec2 p = FromWindow(e.tfinger.x * float(windowW_), e.tfinger.y * float(windowH_));
            if (e.type == SDL_FINGERDOWN)
                pointers_.TouchDown(in, id, p);
            else if (e.type == SDL_FINGERMOTION)
                pointers_.TouchMove(in, id, p);
            else
                pointers_.TouchEnd(in, id, p);
            break;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            Key k;
            // A held key gives one down and one up; its repeated characters still arrive as
            // SDL_TEXTINPUT.
            if (e.key.repeat || !MapKey(e.key.keysym.sym, k)) break;
            in.QueueKey(k, e.type == SDL_KEYDOWN);
            break;
        }
        case SDL_TEXTINPUT:
            in.QueueText(e.text.text);
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            SetFocus(engine, false);
            SetPaused(engine, true);
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            SetPaused(engine, false);
            SetFocus(engine, true);
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_CLOSE:
                    r.quit = true;
                    break;
                case SDL_WINDOWEVENT_FOCUS_GAINED:
                    SetFocus(engine, true);
                    break;
                case SDL_WINDOWEVENT_FOCUS_LOST:
                    SetFocus(engine, false);
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    SetFocus(engine, false);
                    SetPaused(engine, true);
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                    // Only the pause ends here; focus returns with its own FOCUS_GAINED event.
                    SetPaused(engine, false);
                    break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    r.resized = true;
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
    return r;
}

}  // namespace eng
