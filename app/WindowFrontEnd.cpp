/*
 * Runs the game in an SDL window, either played live or driven by a console script. RunWindow
 * opens the window, renderer, fonts, sound and haptics once, then runs a Host whose boot hook is
 * wrapped so that each new engine receives these services before the game boots. A frame then goes
 * through the window's events, the toast, the game's tick, the banner and the buffer swap. The
 * devices belong to the runner and outlive the engines, so a restart keeps the same window.
 * Without a window, RunWindow returns nullopt and the caller can go on headless.
 */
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
#include "engine/window/EventMapper.h"
#include "engine/window/Fonts.h"
#include "engine/window/GlRenderer.h"
#include "engine/window/SdlAudio.h"
#include "engine/window/StandIns.h"
#include "engine/window/Window.h"
#include "ui/GameColors.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

// Counts from the clock's own epoch, so only the difference between two results means anything.
double Seconds(Clock::time_point t) {
    return std::chrono::duration<double>(t.time_since_epoch()).count();
}

// The peak resident memory of this process in megabytes (0 when unknown).
long PeakMemoryMb() {
    std::ifstream in("/proc/self/status");
    std::string line;
    // The number follows the six characters of "VmHWM:" and is in kilobytes; atol skips the blanks
    // before it. A line with 204800 kB gives 200.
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
        // Read here separately from the engine's own copy, because the window is opened before an
        // engine exists.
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
        // Written back so that Host gives each engine the size the window really got, less the
        // banner, and not the size that was asked for.
        options_.screenWidth = screenW_;
        options_.screenHeight = screenH_;

        std::string error;
        // A missing font is not fatal: fonts_ stays null, the renderer is built with that null,
        // and the game runs without texts.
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
        standIns_ = std::make_unique<eng::StandIns>(*renderer_);
        // A failed font search may have left text here, and the test after the sound opens reads
        // any text as a sound problem.
        error.clear();
        sound_ = eng::SoundDevice::Open(options_.contentDir / "audio" / "sounds.json", error);
        if (!sound_)
            std::cerr << "munchora: " << error << ": the game is silent\n";
        else if (!error.empty())
            std::cerr << "munchora: " << error << ": no sound effects or music\n";
        haptic_ = eng::HapticDevice::Open();
        return true;
    }

    // The engine's screen: the drawable less the banner strip kept at the bottom.
    void UpdateSizes(eng::Engine* e) {
        // Window units and drawable pixels differ on a scaled display, so the mapper is given
        // both. For a 540x960 window with a 1080x1920 drawable and a 100 pixel banner, the
        // engine's screen is 1080x1820.
        int ww, wh, pw, ph;
        window_->windowSize(ww, wh);
        window_->drawableSize(pw, ph);
        bannerPx_ = banner_ ? eng::StandIns::BannerHeight(pw, ph) : 0;
        screenW_ = pw;
        // At least one pixel high, even when the banner takes up the whole drawable.
        screenH_ = std::max(1, ph - bannerPx_);
        mapper_.SetSizes(ww, wh, pw, ph, screenH_);
        if (standIns_) standIns_->SetBannerHeight(bannerPx_);
        if (e) e->SetScreenSize(screenW_, screenH_);
    }

    // Installs the window's services into a new engine, before the game boots on it.
    void Install(eng::Engine& e) {
        eng::Log::Debug("window: ", window_->description());
        // A new engine has a new Java bridge: its toasts and banner calls start from none.
        standIns_->Install(
            e, bannerPx_, {.text = GameColor("Banner.Text"), .corner = GameColor("Banner.Corner")});
        e.SetScreenSize(screenW_, screenH_);
        // The renderer is lent as a plain pointer and stays with the runner. The audio and haptics
        // adapters are new for each engine, over devices that are shared.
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
            // Applied inside the loop, so that events queued behind a resize are mapped with the
            // new sizes.
            if (r.resized) UpdateSizes(&e);
        }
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
        // With no engine there is nothing to pump, draw or pace; the console still gets its frame.
        if (!host.running()) return console.Frame();
        Pump(host.engine());
        standIns_->UpdateToast(host.engine(), Seconds(Clock::now()));
        console.Frame();
        // Asked again after the frame, because engine() may not be used once the host has stopped.
        if (host.running()) standIns_->UpdateBanner(host.engine());
        Present();
        if (pace_) {
            // Deadlines advance by 1/60 s from the previous deadline, not from now, so small
            // delays are made up. The lower bound limits that: after a 2 second stall the deadline
            // is 100 ms in the past, and about six frames run without sleeping instead of 120.
            next_ = std::max(next_ + std::chrono::duration_cast<Clock::duration>(
                                         std::chrono::duration<double>(Host::kHeadlessFrame)),
                             Clock::now() - std::chrono::milliseconds(100));
            std::this_thread::sleep_until(next_);
        }
    }

    int Run(GameHooks hooks) {
        // Copied out first, because the next statement replaces hooks.boot and the new function
        // has to call the old one.
        auto boot = hooks.boot;
        // Wrapping the hook, rather than calling Install once, covers restarts too: Host runs boot
        // for each engine it creates.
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
        // The engine must go while the renderer and devices it was lent still exist.
        host.Stop();
        eng::Log::Debug("window: peak memory ", PeakMemoryMb(), " MB");
        return status;
    }

  private:
    int Interactive(Host& host) {
        auto last = Clock::now();
        while (host.running() && !host.engine().quitRequested()) {
            Pump(host.engine());
            // Checked again after the events, so that closing the window does not run one more
            // frame.
            if (host.engine().quitRequested()) break;
            const auto now = Clock::now();
            double dt = std::chrono::duration<double>(now - last).count();
            last = now;
            // Limits the game's step: a 2 second stall while the window is dragged advances the
            // game by 0.1 s, and two frames at nearly the same instant still advance it by 1 ms.
            dt = std::clamp(dt, 0.001, 0.1);
            standIns_->UpdateToast(host.engine(), Seconds(Clock::now()));
            host.Frame(dt);
            standIns_->UpdateBanner(host.engine());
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
        // The console calls this for each frame it runs, which is how a script's frames reach the
        // window.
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
        // Pacing starts from here. Left at the clock's epoch, the first deadline would be 100 ms
        // in the past and the script would open with a burst of unpaced frames.
        next_ = Clock::now();
        if (options_.script == "-") return console.Run(std::cin, frame);
        std::ifstream in(options_.script);
        if (!in) {
            // Printed as JSON on standard output, where the console writes its own results.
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
    std::unique_ptr<eng::StandIns> standIns_;
    std::unique_ptr<eng::SoundDevice> sound_;
    std::unique_ptr<eng::HapticDevice> haptic_;
    eng::EventMapper mapper_;
    bool pace_ = true;
    bool banner_ = true;
    int bannerPx_ = 0, screenW_ = 1, screenH_ = 1;
    bool firstFrameLogged_ = false;
    Clock::time_point next_;
};

}  // namespace

std::optional<int> RunWindow(const Options& options, GameHooks hooks,
                             std::chrono::steady_clock::time_point processStart) {
    int status = 0;
    {
        // The inner scope destroys the runner, and with it the window and its devices, before the
        // SDL_Quit that follows the block.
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
    // Without a window the caller's status is left untouched; only the returned bool is to be read
    // then.
    if (result) *status = *result;
    return result.has_value();
}

#else

namespace app {

// Gives the same answer as a window that cannot be opened, so callers need no separate case for
// this build.
std::optional<int> RunWindow(const Options&, GameHooks, std::chrono::steady_clock::time_point) {
    std::cerr << "munchora: this build has no window front end; running headless\n";
    return std::nullopt;
}

}  // namespace app

#endif
