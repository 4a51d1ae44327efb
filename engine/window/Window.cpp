/*
 * Opens an SDL window with an OpenGL context, reports its sizes and presents frames. Open() works
 * in a fixed order: display check, SDL hints, subsystem start, window and context attempts, then
 * the calls that need a current context. A failure returns null with its kind and a message. The
 * driver name read at the end of Open() decides how Swap() finishes a frame.
 */
#include "engine/window/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <string>

namespace eng {

namespace {
bool HasDisplay() {
    for (const char* v : {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"}) {
        // An empty variable counts as unset, so DISPLAY set to nothing does not pass. The value
        // itself is not tried here; SDL_InitSubSystem finds out whether it works.
        const char* s = std::getenv(v);
        if (s && *s) return true;
    }
    return false;
}
}  // namespace

std::unique_ptr<Window> Window::Open(const WindowConfig& cfg, Failure& failure,
                                     std::string& error) {
    failure = Failure::None;
    if (!HasDisplay()) {
        failure = Failure::NoDisplay;
        error = "no display (DISPLAY and WAYLAND_DISPLAY are not set)";
        return nullptr;
    }
    // SDL turns SIGINT and SIGTERM into a quit event, so Ctrl+C quits like closing the window
    // (and the game saves). The mouse is finger 0 and touches are fingers of their own: neither is
    // copied into the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        failure = Failure::NoDisplay;
        error = std::string("no display (") + SDL_GetError() + ")";
        return nullptr;
    }
    // Made only once the subsystems are up, since the destructor quits them; the earlier returns
    // leave no Window behind.
    std::unique_ptr<Window> w(new Window());
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (cfg.resizable) flags |= SDL_WINDOW_RESIZABLE;
    flags |= cfg.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;

    struct Attempt {
        bool es;
        int major, minor;
    };
    std::string lastError;
    for (Attempt a : {Attempt{true, 3, 0}, Attempt{false, 3, 3}}) {
        // SDL reads these attributes when it creates the window, so they come first and each
        // attempt makes a window of its own. The reset drops what the previous attempt asked for.
        SDL_GL_ResetAttributes();
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK,
                            a.es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, a.major);
        SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, a.minor);
        SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
        SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
        SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
        SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
        w->window_ = SDL_CreateWindow(cfg.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                      SDL_WINDOWPOS_CENTERED, cfg.width, cfg.height, flags);
        if (!w->window_) {
            lastError = SDL_GetError();
            continue;
        }
        w->context_ = SDL_GL_CreateContext(w->window_);
        if (w->context_) {
            w->gles_ = a.es;
            break;
        }
        lastError = SDL_GetError();
        SDL_DestroyWindow(w->window_);
        // Cleared so that the destructor does not destroy the same window again when the last
        // attempt fails.
        w->window_ = nullptr;
    }
    if (!w->context_) {
        failure = Failure::NoOpenGL;
        error = "no OpenGL (neither OpenGL ES 3.0 nor OpenGL 3.3: " + lastError + ")";
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_GL_MakeCurrent(w->window_, w->context_);
    // The swap interval applies to the current context, so this follows SDL_GL_MakeCurrent. vsync_
    // becomes true only when it was asked for and the driver accepted it.
    w->vsync_ = cfg.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!cfg.vsync) SDL_GL_SetSwapInterval(0);
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // glGetString may return null, which a std::string cannot be built from, so a question mark
    // takes its place.
    w->description_ =
        std::string(version ? version : "?") + " (" + (renderer ? renderer : "?") + ")";
    const char* driver = SDL_GetCurrentVideoDriver();
    w->offscreen_ = driver && std::string(driver) == "offscreen";
    SDL_StartTextInput();
    return w;
}

Window::~Window() {
    // The context goes before the window it was made for; both are null when every attempt in
    // Open() failed.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

void Window::windowSize(int& w, int& h) const {
    SDL_GetWindowSize(window_, &w, &h);
}

void Window::drawableSize(int& w, int& h) const {
    SDL_GL_GetDrawableSize(window_, &w, &h);
}

void Window::Swap() {
    // Nothing shows an off-screen window; its driver's buffer swap also keeps a little memory
    // each time, so such runs only wait for the frame to be drawn.
    if (offscreen_) {
        glFinish();
        return;
    }
    SDL_GL_SwapWindow(window_);
}

}  // namespace eng
