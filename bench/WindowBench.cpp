// The window front end's frame cost under Mesa's software OpenGL, at the phone's 720 x 1280:
// a whole frame (the engine's stages and the drawing, finished on the GPU side) of the game's
// main screen (the world scene with its characters under the main panel) and of the renderer's
// showcase screen, and the drawing alone; and the main screen's frames while the bursts of a
// purchase and of an upgrade play, one after the other without a pause. Counters give the median
// and the 95th percentile in milliseconds. The window is drawn off screen (SDL's offscreen driver):
// no display is needed.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/GameHooks.h"
#include "app/Host.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Selectable.h"
#include "engine/window/Fonts.h"
#include "engine/window/GlRenderer.h"
#include "engine/window/Window.h"
#include "ui/Feedback.h"
#include "ui/MainPanel.h"
#include "ui/UIRoot.h"

namespace {

struct WindowFixture {
    std::unique_ptr<eng::Window> window;
    std::unique_ptr<eng::FontLibrary> fonts;
    std::unique_ptr<eng::GlRenderer> renderer;
    std::unique_ptr<eng::Engine> engine;
    std::unique_ptr<app::Host> host;
    std::filesystem::path dataDir;

    eng::Engine& running() { return host ? host->engine() : *engine; }

    // The game from a fresh data folder, run (deterministically, as headless runs are) until its
    // main panel is open.
    bool OpenGame(benchmark::State& state) {
        if (!OpenWindow(state)) return false;
        dataDir = std::filesystem::temp_directory_path() /
                  ("munchora-window-bench-" + std::to_string(reinterpret_cast<uintptr_t>(this)));
        std::filesystem::remove_all(dataDir);
        app::Options o;
        o.headless = true;
        o.contentDir = MUNCHORA_CONTENT_DIR;
        o.dataDir = dataDir;
        o.screenWidth = 720;
        o.screenHeight = 1280;
        app::GameHooks hooks = app::CreateGameHooks();
        auto boot = hooks.boot;
        hooks.boot = [this, boot](eng::Engine& e) {
            e.SetRenderer(renderer.get());
            if (boot) boot(e);
        };
        auto panels = hooks.openPanels;
        host = std::make_unique<app::Host>(o, std::move(hooks));
        host->Start();
        for (int i = 0; i < 60 * 60; ++i) {
            host->Frame();
            AcceptAgreement();
            if (!panels) break;
            const auto open = panels();
            if (std::find(open.begin(), open.end(), "MainPanel") != open.end()) {
                for (int k = 0; k < 120; ++k) host->Frame();  // past the opening animations
                glFinish();
                return true;
            }
        }
        state.SkipWithError("the game's main panel did not open within a minute");
        return false;
    }

    // A first launch shows the user agreement: accept it, as the player would.
    void AcceptAgreement() {
        eng::GameObject* info = host->engine().FindRootObject("UserInfo");
        eng::Transform* accept = info ? info->transform()->Find("UserPanel/Accept") : nullptr;
        if (!accept || !accept->gameObject()->activeInHierarchy()) return;
        if (auto* button = accept->gameObject()->GetComponent<eng::Button>()) button->Press();
    }

    bool OpenShowcase(benchmark::State& state) {
        if (!OpenWindow(state)) return false;
        eng::EngineConfig ec;
        ec.contentDir = MUNCHORA_CONTENT_DIR;
        ec.screenWidth = 720;
        ec.screenHeight = 1280;
        engine = std::make_unique<eng::Engine>(ec);
        engine->SetRenderer(renderer.get());
        engine->scenes().LoadSceneNow("WindowDemo");
        // Warm up: sprites and glyphs are rasterised on first use.
        for (int i = 0; i < 30; ++i) engine->Tick(1.0 / 60);
        glFinish();
        return true;
    }

    bool OpenWindow(benchmark::State& state) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        eng::WindowConfig cfg;
        cfg.width = 720;
        cfg.height = 1280;
        cfg.hidden = true;
        cfg.vsync = false;
        eng::Window::Failure failure;
        std::string error;
        window = eng::Window::Open(cfg, failure, error);
        if (!window) {
            state.SkipWithError(error.c_str());
            return false;
        }
        if (auto face = eng::FontLibrary::Locate("", error))
            fonts = eng::FontLibrary::Open(*face, error);
        renderer = std::make_unique<eng::GlRenderer>(fonts.get(), MUNCHORA_CONTENT_DIR);
        if (!renderer->Init(window->gles(), error)) {
            state.SkipWithError(error.c_str());
            return false;
        }
        return true;
    }
    ~WindowFixture() {
        if (engine) engine->SetRenderer(nullptr);
        engine.reset();
        host.reset();
        renderer.reset();
        if (!dataDir.empty()) std::filesystem::remove_all(dataDir);
    }
};

void Report(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
}

// Whole frames of an opened fixture: the engine's stages with the drawing, finished.
// `each(frame)` runs at the start of every timed frame (nothing by default).
template <class Each = void (*)(long)>
void Frames(
    benchmark::State& state, WindowFixture& f, Each each = [](long) {}) {
    std::vector<double> ms;
    long frame = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        each(frame++);
        if (f.host) {
            f.host->Frame();
        } else {
            f.engine->Tick(1.0 / 60);
        }
        glFinish();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    Report(state, ms);
    state.counters["draw_calls"] = f.renderer->drawCalls();
    state.counters["culled"] = f.renderer->culled();
    state.counters["triangles"] = f.renderer->triangles();
}

void BM_WindowFrame_MainScreen720x1280(benchmark::State& state) {
    WindowFixture f;
    if (f.OpenGame(state)) Frames(state, f);
}
BENCHMARK(BM_WindowFrame_MainScreen720x1280)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_WindowFrame_Showcase720x1280(benchmark::State& state) {
    WindowFixture f;
    if (f.OpenShowcase(state)) Frames(state, f);
}
BENCHMARK(BM_WindowFrame_Showcase720x1280)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Whole frames of the main screen while it celebrates: a food item bought (the eating card's
// burst, punch and sound) and, a quarter of a second later, an upgrade level (the upgrade
// button's burst), again every half second, so two or three bursts are always in flight.
void BM_WindowFrame_MainScreenBurst720x1280(benchmark::State& state) {
    WindowFixture f;
    if (!f.OpenGame(state)) return;
    MainPanel* main = UIRoot::Inst ? UIRoot::Inst->Get<MainPanel>() : nullptr;
    if (!main || !main->HighBtn) {
        state.SkipWithError("the main panel has no upgrade button");
        return;
    }
    Frames(state, f, [main](long frame) {
        if (frame % 30 == 0) main->OnItemBought();
        if (frame % 30 == 15) Feedback::Burst(main->HighBtn->transform());
    });
    // The bursts in flight at the end, to show the frames had them to draw.
    int bursts = 0;
    if (eng::Canvas* canvas = eng::Canvas::DrawingCanvasOf(main->HighBtn->gameObject()))
        for (int i = 0; i < canvas->transform()->childCount(); ++i)
            bursts += canvas->transform()->GetChild(i)->gameObject()->name() == "Burst";
    state.counters["bursts"] = bursts;
}
BENCHMARK(BM_WindowFrame_MainScreenBurst720x1280)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The drawing alone, of the main screen.
void BM_WindowDrawOnly_MainScreen720x1280(benchmark::State& state) {
    WindowFixture f;
    if (!f.OpenGame(state)) return;
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        f.renderer->Render(f.running());
        glFinish();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    Report(state, ms);
}
BENCHMARK(BM_WindowDrawOnly_MainScreen720x1280)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
