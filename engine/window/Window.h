// Window: the desktop window the game is drawn in, with its OpenGL context.
//
// Open() asks for an OpenGL ES 3.0 context first (what phones have, and what Mesa's software
// renderer offers on machines without a GPU), then desktop OpenGL 3.3 core; the renderer's
// shaders are written for both. Without a display (no DISPLAY or WAYLAND_DISPLAY, and no video
// driver chosen through SDL_VIDEODRIVER) it fails at once with Failure::NoDisplay rather than
// fall back on an invisible driver.
//
// Sizes: the window's size is in window coordinates (what mouse events use); the drawable size is
// in pixels (what the renderer draws and the engine calls the screen). They differ on high-density
// displays.
#pragma once

#include <memory>
#include <string>

typedef struct SDL_Window SDL_Window;

namespace eng {

struct WindowConfig {
    int width = 540;  // window coordinates
    int height = 960;
    std::string title;    // the front end names its window
    bool hidden = false;  // benchmarks draw into a window nobody sees
    bool resizable = true;
    bool vsync = true;
};

class Window {
  public:
    enum class Failure { None, NoDisplay, NoOpenGL };

    // The window, or null with `failure` and a one-line `error`.
    static std::unique_ptr<Window> Open(const WindowConfig& config, Failure& failure,
                                        std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    SDL_Window* sdl() const { return window_; }
    bool gles() const { return gles_; }
    // "OpenGL ES 3.2 Mesa ... (llvmpipe ...)": version and renderer.
    const std::string& description() const { return description_; }
    bool vsync() const { return vsync_; }

    void windowSize(int& w, int& h) const;
    void drawableSize(int& w, int& h) const;
    // Shows the frame just drawn.
    void Swap();

  private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool gles_ = false;
    bool vsync_ = false;
    bool offscreen_ = false;
    std::string description_;
};

}  // namespace eng
