// The browser front end: the game on one canvas of a web page, drawn through WebGL 2 by the
// window front end's renderer, played with touches (or the mouse), driven by the browser's
// animation frames. It is a third driver of the same Host as the headless and window runs.
//
//   page address   ?seed=N&clock=YYYY-MM-DDTHH:MM:SS&set=key=value (set may repeat) do what the
//                  command-line options --seed, --clock and --set do
//   canvas         fills the page's portrait area (letterboxed on a wide screen: index.html);
//                  the engine's screen is its size in device pixels, at most
//                  "web.max_pixel_ratio" (2) of them per CSS pixel and at most
//                  "web.max_pixels" (921600, a 720x1280 screen's) in all; the browser scales
//                  the canvas up to the page
//   banner         a strip below the game's screen shows the stand-in banner while the publisher
//                  SDK shows one, as in the window ("window.banner": false leaves it out)
//   input          touches are fingers (each its own id), the mouse is finger 0, the wheel is a
//                  pinch; Escape and the browser's Back are the back key (the fingers are
//                  numbered as in the window: engine/input/PointerMapper.h)
//   sound          effects and music through Web Audio, vibration through navigator.vibrate
//                  (app/web/WebAudio.h)
//   focus          the page's visibility is the application's focus and pause (offline earnings,
//                  saves on losing focus, as on a phone)
//   saving         the save store's folder /data lives in IndexedDB: every write is flushed to it
//                  (app/web/pre.js); a storage that cannot be opened leaves the store unavailable,
//                  which the game reports as a store that cannot be written, and a flush that
//                  fails later is reported the same way (GameHooks::storageLost)
//   console        window.munchoraConsole(line) runs one automation console line (pre.js); a
//                  line that needs frames runs them (1/60 s of game time each) over the next
//                  animation frames, as many as fit in 25 ms of each, the last one drawn; "shot
//                  FILE" writes the frame as a PNG into the page's file system, which
//                  window.munchoraReadFile(FILE) reads back
#include <emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <sstream>
#include <string>

#include "app/Console.h"
#include "app/GameHooks.h"
#include "app/Host.h"
#include "app/Options.h"
#include "app/web/WebAudio.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/PointerMapper.h"
#include "engine/platform/Platform.h"
#include "engine/window/Fonts.h"
#include "engine/window/GlRenderer.h"
#include "engine/window/StandIns.h"
#include "ui/GameColors.h"

namespace app {
namespace {

// The page's query string (without '?'), decoded by the page.
std::string QueryParam(const char* name, int index) {
    // The page's own heap copy of the value (freed below), or null.
    char* text = reinterpret_cast<char*>(EM_ASM_INT(
        {
            var values = new URLSearchParams(location.search).getAll(UTF8ToString($0));
            if ($1 >= values.length) return 0;
            var size = lengthBytesUTF8(values[$1]) + 1;
            var p = _malloc(size);
            stringToUTF8(values[$1], p, size);
            return p;
        },
        name, index));
    if (!text) return {};
    std::string out(text);
    free(text);
    return out;
}
bool HasQueryParam(const char* name) {
    return EM_ASM_INT({ return new URLSearchParams(location.search).has(UTF8ToString($0)); }, name);
}

class WebFrontEnd {
  public:
    bool Open(std::string& why) {
        options_.headless = false;
        options_.contentDir = "/content";
        options_.dataDir = "/data";
        // The date server is the page's own: a cross-origin server's Date header is hidden from
        // the page unless that server exposes it. A "set" in the address still wins.
        {
            char* origin = reinterpret_cast<char*>(EM_ASM_INT({
                var s = location.origin + '/';
                var size = lengthBytesUTF8(s) + 1;
                var p = _malloc(size);
                stringToUTF8(s, p, size);
                return p;
            }));
            options_.sets.push_back(std::string("compliance.date_url=") + origin);
            free(origin);
        }
        if (HasQueryParam("seed"))
            options_.seed = std::strtoull(QueryParam("seed", 0).c_str(), nullptr, 10);
        if (HasQueryParam("clock")) options_.clock = QueryParam("clock", 0);
        for (int i = 0;; ++i) {
            std::string s = QueryParam("set", i);
            if (s.empty()) break;
            options_.sets.push_back(s);
        }

        EmscriptenWebGLContextAttributes attrs;
        emscripten_webgl_init_context_attributes(&attrs);
        attrs.majorVersion = 2;
        attrs.minorVersion = 0;
        attrs.alpha = false;
        attrs.antialias =
            false;  // as the desktop window: multisampling is costly on software renderers
        attrs.depth = true;
        attrs.stencil = true;
        attrs.preserveDrawingBuffer = false;
        context_ = emscripten_webgl_create_context("#canvas", &attrs);
        if (context_ <= 0) {
            why = "no WebGL 2";
            return false;
        }
        emscripten_webgl_make_context_current(context_);
        const eng::Settings settings = Host::LoadSettings(options_);
        maxPixelRatio_ = std::max(0.5, settings.GetDouble("web.max_pixel_ratio", 2.0));
        maxPixels_ = std::max(64.0 * 64.0, settings.GetDouble("web.max_pixels", 720.0 * 1280.0));
        banner_ = settings.GetBool("window.banner", true);
        UpdateSize(nullptr);
        options_.screenWidth = width_;
        options_.screenHeight = screenH_;
        std::string error;
        if (auto face = eng::FontLibrary::Locate(settings.GetString("font.path"), error))
            fonts_ = eng::FontLibrary::Open(*face, error);
        if (!fonts_) std::cerr << "munchora: no font (" << error << "): texts are not drawn\n";
        renderer_ = std::make_unique<eng::GlRenderer>(fonts_.get(), options_.contentDir);
        if (!renderer_->Init(true, error)) {
            why = "no OpenGL ES 3 (" + error + ")";
            return false;
        }
        renderer_->SetBanner(bannerPx_, false);
        standIns_ = std::make_unique<eng::StandIns>(*renderer_);
        sound_ = std::make_unique<WebSound>(options_.contentDir / "audio" / "sounds.json");
        return true;
    }

    void Start(GameHooks hooks) {
        auto boot = hooks.boot;
        storageLost_ = hooks.storageLost;
        hooks.boot = [this, boot](eng::Engine& e) {
            e.SetScreenSize(width_, screenH_);
            e.SetRenderer(renderer_.get());
            e.SetAudio(std::make_unique<WebAudio>(*sound_));
            e.SetHaptics(std::make_unique<WebHaptics>());
            // A new engine has a new Java bridge: its toasts and banner calls start from none.
            standIns_->Install(
                e, bannerPx_,
                {.text = GameColor("Banner.Text"), .corner = GameColor("Banner.Corner")});
            e.SetFocus(!hidden_);
            if (boot) boot(e);
        };
        eng::Platform platform = eng::Platform::Default();
        platform.executableDir = "/";
        platform.storageWritten = [] { EM_ASM({ Module.munchoraFlushStorage(); }); };
        platform.openUrl = [](const std::string& url) {
            EM_ASM({ window.open(UTF8ToString($0), "_blank", "noopener"); }, url.c_str());
            return true;
        };
        host_ = std::make_unique<Host>(options_, std::move(hooks), std::move(platform));
        host_->Start();
        NewConsole();
        InstallEvents();
        last_ = emscripten_get_now();
    }

    // One animation frame.
    void Frame() {
        if (!host_ || !host_->running()) return;
        eng::Engine& e = host_->engine();
        if (e.quitRequested()) {
            host_->Stop();
            EM_ASM({ Module.munchoraQuit&& Module.munchoraQuit(); });
            return;
        }
        const double now = emscripten_get_now();
        const double dt = std::clamp((now - last_) / 1000.0, 0.001, 0.1);
        last_ = now;
        UpdateSize(&e);
        if (storageLostSeen_ != storageLostCount_) {
            storageLostSeen_ = storageLostCount_;
            if (storageLost_) storageLost_(e);
        }
        standIns_->UpdateToast(e, now / 1000.0);
        if (console_->busy()) {
            ConsoleFrames(now);
        } else {
            host_->Frame(dt);
            if (host_->running()) standIns_->UpdateBanner(host_->engine());
        }
        sound_->Frame(kMusicBudgetMs);
        // The frame's own cost (the page's benchmark reads the last ones).
        EM_ASM({ Module.munchoraFrameCost&& Module.munchoraFrameCost(performance.now() - $0); },
               now);
        if (!firstFrame_) {
            firstFrame_ = true;
            EM_ASM({ Module.munchoraFirstFrame&& Module.munchoraFirstFrame(); });
        }
    }

    // Begins one console line. It ends at once (a query) or in later animation frames (a wait,
    // an input); either way the page hears of it through Module.munchoraConsoleDone.
    void BeginConsole(const std::string& line) {
        if (console_->busy()) {
            ConsoleDone(false, "{\"error\": \"a console line is still running\"}");
            return;
        }
        consoleOut_.str("");
        consoleOut_.clear();
        console_->Begin(line, ++consoleLines_);
        if (!console_->busy()) FinishConsoleLine();
    }

  private:
    // A console over the host, whose "shot FILE" writes the frame into the page's file system.
    void NewConsole() {
        console_ = std::make_unique<Console>(*host_, consoleOut_);
        console_->screenshot = [this](const std::string& file, std::string& error) {
            if (!host_ || !host_->running()) {
                error = "shot: the game is not running";
                return false;
            }
            if (!renderer_->Screenshot(host_->engine(), file, error)) {
                error = "shot: " + error;
                return false;
            }
            return true;
        };
    }

    // While a console line is busy, each animation frame runs its frames (1/60 s of game time
    // each) for up to kConsoleBudgetMs and draws the last: a "wait 60" spans many animation
    // frames and never holds the page.
    static constexpr double kConsoleBudgetMs = 25;
    void ConsoleFrames(double start) {
        while (true) {
            host_->engine().SetRenderer(nullptr);
            console_->Frame();
            if (!host_->running()) break;
            standIns_->UpdateBanner(host_->engine());
            host_->engine().SetRenderer(renderer_.get());
            if (!console_->busy() || emscripten_get_now() - start >= kConsoleBudgetMs) break;
        }
        if (host_->running()) renderer_->Render(host_->engine());
        if (!console_->busy()) FinishConsoleLine();
    }

    void FinishConsoleLine() {
        std::string out = consoleOut_.str();
        while (!out.empty() && out.back() == '\n') out.pop_back();
        const bool ok = console_->status() == 0;
        // A run that ended (a failure, a quit) starts afresh for the next line, so one failing
        // command does not stop the hook.
        if (console_->ended()) NewConsole();
        ConsoleDone(ok, out);
    }

    static void ConsoleDone(bool ok, const std::string& out) {
        EM_ASM({ Module.munchoraConsoleDone($0, UTF8ToString($1)); }, ok, out.c_str());
    }

    void UpdateSize(eng::Engine* e) {
        double cssW = 0, cssH = 0;
        emscripten_get_element_css_size("#canvas", &cssW, &cssH);
        // Drawn at the device's pixels up to web.max_pixel_ratio and web.max_pixels (the browser
        // scales the canvas up): a phone's third pixel per CSS pixel costs more fill than it
        // shows, and the interface is made for a 720x1280 screen.
        double ratio = std::min(emscripten_get_device_pixel_ratio(), maxPixelRatio_);
        if (cssW > 0 && cssH > 0 && cssW * cssH * ratio * ratio > maxPixels_)
            ratio = std::sqrt(maxPixels_ / (cssW * cssH));
        const int w = std::max(1, int(std::lround(cssW * ratio)));
        const int h = std::max(1, int(std::lround(cssH * ratio)));
        cssW_ = cssW > 0 ? cssW : 1;
        cssH_ = cssH > 0 ? cssH : 1;
        if (w == width_ && h == height_) return;
        width_ = w;
        height_ = h;
        // The engine's screen is the canvas less the banner strip at its bottom.
        bannerPx_ = banner_ ? eng::StandIns::BannerHeight(w, h) : 0;
        screenH_ = std::max(1, h - bannerPx_);
        emscripten_set_canvas_element_size("#canvas", w, h);
        if (standIns_) standIns_->SetBannerHeight(bannerPx_);
        if (e) e->SetScreenSize(w, screenH_);
    }

    // A page position (CSS pixels from the canvas's top-left corner) in screen pixels (origin
    // bottom-left).
    eng::Vec2 ToScreen(double x, double y) const {
        return {float(x * width_ / cssW_), float(screenH_ - y * height_ / cssH_)};
    }

    eng::Input* input() { return host_ && host_->running() ? &host_->engine().input() : nullptr; }

    static EM_BOOL OnTouch(int type, const EmscriptenTouchEvent* ev, void* self) {
        auto* fe = static_cast<WebFrontEnd*>(self);
        eng::Input* in = fe->input();
        if (!in) return EM_TRUE;
        EM_ASM({ Module.munchoraUnlockAudio&& Module.munchoraUnlockAudio(); });
        for (int i = 0; i < ev->numTouches; ++i) {
            const EmscriptenTouchPoint& t = ev->touches[i];
            if (!t.isChanged) continue;
            const eng::Vec2 p = fe->ToScreen(t.targetX, t.targetY);
            const int64_t id = int64_t(t.identifier);
            if (type == EMSCRIPTEN_EVENT_TOUCHSTART)
                fe->pointers_.TouchDown(*in, id, p);
            else if (type == EMSCRIPTEN_EVENT_TOUCHMOVE)
                fe->pointers_.TouchMove(*in, id, p);
            else
                fe->pointers_.TouchEnd(*in, id, p, type == EMSCRIPTEN_EVENT_TOUCHCANCEL);
        }
        return EM_TRUE;  // no mouse events are made up from the touches, no scrolling or zoom
    }

    static EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* ev, void* self) {
        auto* fe = static_cast<WebFrontEnd*>(self);
        eng::Input* in = fe->input();
        if (!in || ev->button != 0) return EM_FALSE;
        const eng::Vec2 p = fe->ToScreen(ev->targetX, ev->targetY);
        if (type == EMSCRIPTEN_EVENT_MOUSEDOWN) {
            EM_ASM({ Module.munchoraUnlockAudio&& Module.munchoraUnlockAudio(); });
            fe->pointers_.MouseDown(*in, p);
        } else if (type == EMSCRIPTEN_EVENT_MOUSEMOVE) {
            // Moves are followed over the whole page, but only while the button is down.
            if (fe->pointers_.mouseDown()) fe->pointers_.MouseMove(*in, p);
        } else {
            fe->pointers_.MouseUp(*in, p);
        }
        return EM_TRUE;
    }

    static EM_BOOL OnWheel(int, const EmscriptenWheelEvent* ev, void* self) {
        auto* fe = static_cast<WebFrontEnd*>(self);
        if (eng::Input* in = fe->input()) {
            // A wheel notch (about 100 pixels of scrolling) is a pinch of 40 pixels.
            in->QueueWheel(float(-ev->deltaY * 0.4));
        }
        return EM_TRUE;
    }

    static EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* ev, void* self) {
        auto* fe = static_cast<WebFrontEnd*>(self);
        eng::Input* in = fe->input();
        if (!in || std::string(ev->key) != "Escape") return EM_FALSE;
        in->QueueKey(eng::Key::Escape, type == EMSCRIPTEN_EVENT_KEYDOWN);
        return EM_TRUE;
    }

    static EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* ev, void* self) {
        static_cast<WebFrontEnd*>(self)->SetHidden(ev->hidden);
        return EM_FALSE;
    }

  public:
    void SetHidden(bool hidden) {
        if (hidden == hidden_) return;
        hidden_ = hidden;
        if (!host_ || !host_->running()) return;
        eng::Engine& e = host_->engine();
        if (hidden) {
            // Fingers held when the page was hidden will never be seen going up.
            pointers_.CancelAll(e.input());
        }
        e.SetPaused(hidden);
        e.SetFocus(!hidden);
        // A hidden page gets no animation frames: the focus change is delivered now.
        if (hidden) host_->Frame(0.001);
    }

    // A flush of the save folder failed: the game is told in the next frame.
    void StorageLost() { ++storageLostCount_; }

    void Back() {
        if (eng::Input* in = input()) {
            in->QueueKey(eng::Key::Escape, true);
            in->QueueKey(eng::Key::Escape, false);
        }
    }

  private:
    void InstallEvents() {
        emscripten_set_touchstart_callback("#canvas", this, EM_TRUE, &OnTouch);
        emscripten_set_touchmove_callback("#canvas", this, EM_TRUE, &OnTouch);
        emscripten_set_touchend_callback("#canvas", this, EM_TRUE, &OnTouch);
        emscripten_set_touchcancel_callback("#canvas", this, EM_TRUE, &OnTouch);
        emscripten_set_mousedown_callback("#canvas", this, EM_TRUE, &OnMouse);
        emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &OnMouse);
        emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &OnMouse);
        emscripten_set_wheel_callback("#canvas", this, EM_TRUE, &OnWheel);
        emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &OnKey);
        emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, this, EM_TRUE, &OnKey);
        emscripten_set_visibilitychange_callback(this, EM_TRUE, &OnVisibility);
        EmscriptenVisibilityChangeEvent v;
        if (emscripten_get_visibility_status(&v) == EMSCRIPTEN_RESULT_SUCCESS) SetHidden(v.hidden);
    }

    Options options_;
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context_ = 0;
    std::unique_ptr<eng::FontLibrary> fonts_;
    std::unique_ptr<eng::GlRenderer> renderer_;
    std::unique_ptr<eng::StandIns> standIns_;
    std::unique_ptr<WebSound> sound_;
    std::unique_ptr<Host> host_;
    std::ostringstream consoleOut_;
    std::unique_ptr<Console> console_;
    int consoleLines_ = 0;
    // The music is made in the frames after start, this long of each.
    static constexpr double kMusicBudgetMs = 3;
    int width_ = 0, height_ = 0, screenH_ = 1, bannerPx_ = 0;
    bool banner_ = true;
    double cssW_ = 1, cssH_ = 1;
    double maxPixelRatio_ = 2;
    double maxPixels_ = 720.0 * 1280.0;
    double last_ = 0;
    bool firstFrame_ = false;
    bool hidden_ = false;
    eng::PointerMapper pointers_;
    std::function<void(eng::Engine&)> storageLost_;
    int storageLostCount_ = 0, storageLostSeen_ = 0;
};

WebFrontEnd* g_frontEnd = nullptr;

}  // namespace
}  // namespace app

extern "C" {

// Begins a console line (app/web/pre.js queues them, one at a time).
EMSCRIPTEN_KEEPALIVE void munchora_console_begin(const char* line) {
    if (!app::g_frontEnd) {
        EM_ASM({ Module.munchoraConsoleDone(0, '{"error": "the game is not running"}'); });
        return;
    }
    app::g_frontEnd->BeginConsole(line);
}
// A flush of the save folder to IndexedDB failed (pre.js).
EMSCRIPTEN_KEEPALIVE void munchora_storage_lost() {
    if (app::g_frontEnd) app::g_frontEnd->StorageLost();
}
// The browser's Back (pre.js turns the history's back step into this).
EMSCRIPTEN_KEEPALIVE void munchora_back() {
    if (app::g_frontEnd) app::g_frontEnd->Back();
}

}  // extern "C"

int main() {
    auto* fe = new app::WebFrontEnd();  // lives as long as the page
    std::string why;
    if (!fe->Open(why)) {
        std::cerr << "munchora: " << why << "\n";
        EM_ASM({ Module.munchoraFailed&& Module.munchoraFailed(UTF8ToString($0)); }, why.c_str());
        return 1;
    }
    app::g_frontEnd = fe;
    fe->Start(app::CreateGameHooks());
    emscripten_set_main_loop_arg([](void* p) { static_cast<app::WebFrontEnd*>(p)->Frame(); }, fe, 0,
                                 0);
    return 0;
}
