#include "app/WindowFrontEnd.h"

#include <iostream>

#if MUNCHORA_HAS_WINDOW

#include <SDL.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <thread>

#include "app/Console.h"
#include "app/Host.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/JavaBridge.h"
#include "engine/window/EventMapper.h"
#include "engine/window/Fonts.h"
#include "engine/window/GlRenderer.h"
#include "engine/window/SdlAudio.h"
#include "engine/window/Window.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

// The peak resident memory of this process in megabytes (0 when unknown).
long PeakMemoryMb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::atol(line.c_str() + 6) / 1024;
    return 0;
}

class WindowRunner {
  public:
    WindowRunner(const Options& options, Clock::time_point start)
        : options_(options), processStart_(start) {}

    // False (after one line on standard error) when there is no window to be had.
    bool Open(std::string& why) {
        eng::WindowConfig cfg;
        if (options_.screenWidth > 0) {
            cfg.width = options_.screenWidth;
            cfg.height = options_.screenHeight;
        }
        eng::Window::Failure failure;
        window_ = eng::Window::Open(cfg, failure, why);
        if (!window_) return false;
        int ww, wh, pw, ph;
        window_->windowSize(ww, wh);
        window_->drawableSize(pw, ph);
        mapper_.SetSizes(ww, wh, pw, ph);
        options_.screenWidth = pw;
        options_.screenHeight = ph;
        std::string error;
        sound_ = eng::SoundDevice::Open(error);
        if (!sound_) std::cerr << "munchora: " << error << ": the game is silent\n";
        haptic_ = eng::HapticDevice::Open();
        return true;
    }

    // Installs the window's services into a new engine, before the game boots on it.
    bool Install(eng::Engine& e) {
        if (!renderer_) {
            // The font comes from the settings, which exist once the first engine does.
            std::string error;
            const std::string configured = e.settings().GetString("font.path");
            if (auto face = eng::FontLibrary::Locate(configured, error))
                fonts_ = eng::FontLibrary::Open(*face, error);
            if (!fonts_) {
                std::cerr << "munchora: no font (" << error << "): texts are not drawn\n";
            } else if (!fonts_->hasCjk()) {
                std::cerr << "munchora: the font " << fonts_->face().file.string()
                          << " has no Chinese characters; set font.path to a CJK font\n";
            }
            renderer_ = std::make_unique<eng::GlRenderer>(fonts_.get(), e.contentDir());
            if (!renderer_->Init(window_->gles(), error)) {
                std::cerr << "munchora: no OpenGL (" << error << ")\n";
                renderer_.reset();
                return false;
            }
            eng::Log::Debug("window: ", window_->description());
        }
        int pw, ph;
        window_->drawableSize(pw, ph);
        e.SetScreenSize(pw, ph);
        e.SetRenderer(renderer_.get());
        e.SetAudio(std::make_unique<eng::SdlAudio>(sound_.get()));
        e.SetHaptics(std::make_unique<eng::SdlHaptics>(haptic_.get()));
        pace_ = e.settings().GetBool("window.pace", true);
        return true;
    }

    // Delivers the window's events to the engine (closing the window asks it to quit).
    void Pump(eng::Engine& e) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            const eng::EventMapper::Result r = mapper_.Handle(ev, e);
            if (r.quit) e.Quit();
            if (r.resized) {
                int ww, wh, pw, ph;
                window_->windowSize(ww, wh);
                window_->drawableSize(pw, ph);
                mapper_.SetSizes(ww, wh, pw, ph);
                e.SetScreenSize(pw, ph);
            }
        }
    }

    // Shows the newest toast the game asked the (simulated) Android side for, for 3.5 s like a
    // long toast, fading in and out.
    void UpdateToast(eng::Engine& e) {
        auto* bridge = dynamic_cast<eng::RecordingJavaBridge*>(&e.javaBridge());
        if (!bridge || !renderer_) return;
        const auto& toasts = bridge->toasts();
        if (bridge != toastBridge_) {  // a new engine: its toasts start from none
            toastBridge_ = bridge;
            toastsSeen_ = toasts.size();
        }
        if (toasts.size() > toastsSeen_) {
            toastsSeen_ = toasts.size();
            toastText_ = toasts.back();
            toastStart_ = Clock::now();
        }
        if (toastText_.empty()) return;
        const double t = std::chrono::duration<double>(Clock::now() - toastStart_).count();
        constexpr double kLong = 3.5;
        if (t >= kLong) {
            toastText_.clear();
            renderer_->SetToast("", 0);
            return;
        }
        renderer_->SetToast(toastText_, float(std::min({1.0, t / 0.15, (kLong - t) / 0.3})));
    }

    void Present() {
        window_->Swap();
        if (!firstFrameLogged_) {
            firstFrameLogged_ = true;
            const auto ms =
                std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - processStart_)
                    .count();
            eng::Log::Debug("window: first frame drawn ", ms, " ms after start");
        }
    }

    // One paced frame of `dt` seconds (the console's frames).
    void ScriptFrame(Host& host, double dt) {
        if (!host.running()) return;
        Pump(host.engine());
        UpdateToast(host.engine());
        host.Frame(dt);
        Present();
        if (pace_) {
            next_ = std::max(next_ + std::chrono::duration_cast<Clock::duration>(
                                         std::chrono::duration<double>(dt)),
                             Clock::now() - std::chrono::milliseconds(100));
            std::this_thread::sleep_until(next_);
        }
    }

    int Run(GameHooks hooks) {
        auto boot = hooks.boot;
        bool installed = true;
        hooks.boot = [this, boot, &installed](eng::Engine& e) {
            installed = Install(e);
            if (installed && boot) boot(e);
        };
        Host host(options_, std::move(hooks));
        host.Start();
        if (!installed) return -1;
        int status = 0;
        if (options_.script.empty()) {
            status = Interactive(host);
        } else {
            status = Scripted(host);
        }
        host.Stop();
        eng::Log::Debug("window: peak memory ", PeakMemoryMb(), " MB");
        return status;
    }

  private:
    int Interactive(Host& host) {
        auto last = Clock::now();
        while (host.running() && !host.engine().quitRequested()) {
            Pump(host.engine());
            if (host.engine().quitRequested()) break;
            const auto now = Clock::now();
            double dt = std::chrono::duration<double>(now - last).count();
            last = now;
            dt = std::clamp(dt, 0.001, 0.1);
            UpdateToast(host.engine());
            host.Frame(dt);
            Present();
            if (!window_->vsync()) {
                // No vertical sync to wait for: about 60 frames a second.
                std::this_thread::sleep_until(now + std::chrono::microseconds(16667));
            }
        }
        return 0;
    }

    int Scripted(Host& host) {
        Console console(host, std::cout);
        console.frame = [this, &host](double dt) { ScriptFrame(host, dt); };
        console.screenshot = [this, &host](const std::string& file, std::string& error) {
            if (!renderer_ || !host.running()) {
                error = "shot: the game is not running";
                return false;
            }
            if (!renderer_->Screenshot(host.engine(), file, error)) {
                error = "shot: " + error;
                return false;
            }
            return true;
        };
        next_ = Clock::now();
        if (options_.script == "-") return console.Run(std::cin);
        std::ifstream in(options_.script);
        if (!in) {
            std::cout << "{\"error\": \"cannot read script " << options_.script << "\"}\n";
            return 1;
        }
        return console.Run(in);
    }

    Options options_;
    Clock::time_point processStart_;
    // Declared first, destroyed last: everything below draws into its context.
    std::unique_ptr<eng::Window> window_;
    std::unique_ptr<eng::FontLibrary> fonts_;
    std::unique_ptr<eng::GlRenderer> renderer_;
    std::unique_ptr<eng::SoundDevice> sound_;
    std::unique_ptr<eng::HapticDevice> haptic_;
    eng::EventMapper mapper_;
    bool pace_ = true;
    bool firstFrameLogged_ = false;
    Clock::time_point next_;
    const eng::RecordingJavaBridge* toastBridge_ = nullptr;
    size_t toastsSeen_ = 0;
    std::string toastText_;
    Clock::time_point toastStart_;
};

}  // namespace

std::optional<int> RunWindow(const Options& options, GameHooks hooks,
                             std::chrono::steady_clock::time_point processStart) {
    int status = 0;
    {
        WindowRunner runner(options, processStart);
        std::string why;
        if (!runner.Open(why)) {
            std::cerr << "munchora: " << why << "; running headless\n";
            SDL_Quit();
            return std::nullopt;
        }
        status = runner.Run(std::move(hooks));
    }
    // Everything SDL started for the window (its system connections included) ends here.
    SDL_Quit();
    if (status < 0) {
        std::cerr << "munchora: running headless\n";
        return std::nullopt;
    }
    return status;
}

}  // namespace app

#else

namespace app {

std::optional<int> RunWindow(const Options&, GameHooks, std::chrono::steady_clock::time_point) {
    std::cerr << "munchora: this build has no window front end; running headless\n";
    return std::nullopt;
}

}  // namespace app

#endif
