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
#include "engine/scene/Resources.h"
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
        const eng::Settings settings = Host::LoadSettings(options_);
        pace_ = settings.GetBool("window.pace", true);
        banner_ = settings.GetBool("window.banner", true);
        eng::WindowConfig cfg;
        cfg.title = settings.GetString("window.title", "Munchora");
        if (options_.screenWidth > 0) {
            cfg.width = options_.screenWidth;
            cfg.height = options_.screenHeight;
        }
        eng::Window::Failure failure;
        window_ = eng::Window::Open(cfg, failure, why);
        if (!window_) return false;
        UpdateSizes(nullptr);
        options_.screenWidth = screenW_;
        options_.screenHeight = screenH_;

        std::string error;
        if (auto face = eng::FontLibrary::Locate(settings.GetString("font.path"), error))
            fonts_ = eng::FontLibrary::Open(*face, error);
        if (!fonts_) {
            std::cerr << "munchora: no font (" << error << "): texts are not drawn\n";
        } else if (!fonts_->hasCjk()) {
            std::cerr << "munchora: the font " << fonts_->face().file.string()
                      << " has no Chinese characters; set font.path to a CJK font\n";
        }
        renderer_ = std::make_unique<eng::GlRenderer>(fonts_.get(), options_.contentDir);
        if (!renderer_->Init(window_->gles(), error)) {
            why = "no OpenGL (" + error + ")";
            renderer_.reset();
            return false;
        }
        renderer_->SetBanner(bannerPx_, false);
        error.clear();
        sound_ = eng::SoundDevice::Open(options_.contentDir / "audio" / "sounds.json", error);
        if (!sound_)
            std::cerr << "munchora: " << error << ": the game is silent\n";
        else if (!error.empty())
            std::cerr << "munchora: " << error << ": no sound effects or music\n";
        haptic_ = eng::HapticDevice::Open();
        return true;
    }

    // The engine's screen: the drawable less the banner strip kept at the bottom (about a
    // phone banner's height for the width: 50 of 360).
    void UpdateSizes(eng::Engine* e) {
        int ww, wh, pw, ph;
        window_->windowSize(ww, wh);
        window_->drawableSize(pw, ph);
        bannerPx_ = banner_ ? std::min(int(std::lround(pw * 50.0 / 360.0)), ph / 5) : 0;
        screenW_ = pw;
        screenH_ = std::max(1, ph - bannerPx_);
        mapper_.SetSizes(ww, wh, pw, ph, screenH_);
        if (renderer_) renderer_->SetBanner(bannerPx_, bannerShown_);
        if (e) e->SetScreenSize(screenW_, screenH_);
    }

    // Installs the window's services into a new engine, before the game boots on it.
    void Install(eng::Engine& e) {
        eng::Log::Debug("window: ", window_->description());
        // A new engine has a new Java bridge: its toasts and banner calls start from none.
        toastBridge_ = nullptr;
        callsBridge_ = nullptr;
        toastText_.clear();
        bannerShown_ = false;
        renderer_->SetToast("", 0);
        renderer_->SetBanner(bannerPx_, false);
        // The stand-ins' looks come from the new engine's content.
        renderer_->SetToastSprite(e.resources().LoadSprite("Ads/Toast"));
        renderer_->SetBannerLook({.card = e.resources().LoadSprite("Ads/Banner"),
                                  .text = "广告 · 横幅广告位",
                                  .corner = "AD",
                                  .textColor = eng::Color::RGB255(122, 74, 36),
                                  .cornerColor = eng::Color::RGB255(176, 120, 64)});
        e.SetScreenSize(screenW_, screenH_);
        e.SetRenderer(renderer_.get());
        e.SetAudio(std::make_unique<eng::SdlAudio>(sound_.get()));
        e.SetHaptics(std::make_unique<eng::SdlHaptics>(haptic_.get()));
    }

    // Delivers the window's events to the engine (closing the window asks it to quit).
    void Pump(eng::Engine& e) {
        SDL_Event ev;
        while (SDL_PollEvent(&ev)) {
            const eng::EventMapper::Result r = mapper_.Handle(ev, e);
            if (r.quit) e.Quit();
            if (r.resized) UpdateSizes(&e);
        }
    }

    // The banner strip shows a stand-in banner between the publisher SDK's calls that show (or
    // reload) a banner and the one that closes it. The calls made during a frame are read right
    // after it, before the console can take them.
    void UpdateBanner(eng::Engine& e) {
        auto* bridge = dynamic_cast<eng::RecordingJavaBridge*>(&e.javaBridge());
        if (!bridge || !renderer_ || !bannerPx_) return;
        const auto& calls = bridge->calls();
        // The console's "calls" takes the recorded calls: then the list starts again.
        if (!callsBridge_ || calls.size() < callsSeen_) {
            callsBridge_ = bridge;
            callsSeen_ = 0;
        }
        for (; callsSeen_ < calls.size(); ++callsSeen_) {
            const std::string& m = calls[callsSeen_].method;
            if (m == "showBannerAd" || m == "loadBannerAd") bannerShown_ = true;
            if (m == "closeBannerAd") bannerShown_ = false;
        }
        renderer_->SetBanner(bannerPx_, bannerShown_);
    }

    // Shows the newest toast the game asked the (simulated) Android side for, for 3.5 s like a
    // long toast, fading in and out.
    void UpdateToast(eng::Engine& e) {
        auto* bridge = dynamic_cast<eng::RecordingJavaBridge*>(&e.javaBridge());
        if (!bridge || !renderer_) return;
        const auto& toasts = bridge->toasts();
        if (!toastBridge_) {  // the first look at a new engine's bridge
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

    // One paced frame of the console's (1/60 s of game time): the window's events, the frame,
    // then the picture, at the wall clock's pace unless "window.pace" is false.
    void ScriptFrame(Host& host, Console& console) {
        if (!host.running()) return console.Frame();
        Pump(host.engine());
        UpdateToast(host.engine());
        console.Frame();
        if (host.running()) UpdateBanner(host.engine());
        Present();
        if (pace_) {
            next_ = std::max(next_ + std::chrono::duration_cast<Clock::duration>(
                                         std::chrono::duration<double>(Host::kHeadlessFrame)),
                             Clock::now() - std::chrono::milliseconds(100));
            std::this_thread::sleep_until(next_);
        }
    }

    int Run(GameHooks hooks) {
        auto boot = hooks.boot;
        hooks.boot = [this, boot](eng::Engine& e) {
            Install(e);
            if (boot) boot(e);
        };
        Host host(options_, std::move(hooks));
        host.Start();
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
            UpdateBanner(host.engine());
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
        const auto frame = [this, &host, &console] { ScriptFrame(host, console); };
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
        if (options_.script == "-") return console.Run(std::cin, frame);
        std::ifstream in(options_.script);
        if (!in) {
            std::cout << "{\"error\": \"cannot read script " << options_.script << "\"}\n";
            return 1;
        }
        return console.Run(in, frame);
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
    bool banner_ = true, bannerShown_ = false;
    int bannerPx_ = 0, screenW_ = 1, screenH_ = 1;
    const eng::RecordingJavaBridge* callsBridge_ = nullptr;
    size_t callsSeen_ = 0;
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
    return status;
}

}  // namespace app

// The window module's entry point, looked up by name by the executable (app/WindowModule.h):
// RunWindow's result in `status`, false when there was no window to be had.
extern "C" bool munchora_run_window(const app::Options* options, app::GameHooks* hooks,
                                    const std::chrono::steady_clock::time_point* processStart,
                                    int* status) {
    std::optional<int> result = app::RunWindow(*options, std::move(*hooks), *processStart);
    if (result) *status = *result;
    return result.has_value();
}

#else

namespace app {

std::optional<int> RunWindow(const Options&, GameHooks, std::chrono::steady_clock::time_point) {
    std::cerr << "munchora: this build has no window front end; running headless\n";
    return std::nullopt;
}

}  // namespace app

#endif
