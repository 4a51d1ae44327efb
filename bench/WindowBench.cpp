// The window front end's frame cost under Mesa's software OpenGL, at the phone's 720 x 1280:
// a whole frame (the engine's stages and the drawing, finished on the GPU side) of the showcase
// screen (scene with characters, particles and a world-space label under a full interface), and
// the drawing alone. Counters give the median and the 95th percentile in milliseconds.
// The window is drawn off screen (SDL's offscreen driver) so no display is needed.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/scene/SceneManager.h"
#include "engine/window/Fonts.h"
#include "engine/window/GlRenderer.h"
#include "engine/window/Window.h"

namespace {

struct WindowFixture {
    std::unique_ptr<eng::Window> window;
    std::unique_ptr<eng::FontLibrary> fonts;
    std::unique_ptr<eng::GlRenderer> renderer;
    std::unique_ptr<eng::Engine> engine;

    bool Open(benchmark::State& state) {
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
        eng::EngineConfig ec;
        ec.contentDir = MUNCHORA_CONTENT_DIR;
        ec.screenWidth = 720;
        ec.screenHeight = 1280;
        engine = std::make_unique<eng::Engine>(ec);
        renderer = std::make_unique<eng::GlRenderer>(fonts.get(), engine->contentDir());
        if (!renderer->Init(window->gles(), error)) {
            state.SkipWithError(error.c_str());
            return false;
        }
        engine->SetRenderer(renderer.get());
        engine->scenes().LoadSceneNow("WindowDemo");
        // Warm up: sprites and glyphs are rasterised on first use.
        for (int i = 0; i < 30; ++i) engine->Tick(1.0 / 60);
        glFinish();
        return true;
    }
    ~WindowFixture() {
        if (engine) engine->SetRenderer(nullptr);
        engine.reset();
        renderer.reset();
    }
};

void Report(benchmark::State& state, std::vector<double>& ms) {
    if (ms.empty()) return;
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["p95_ms"] = ms[std::min(ms.size() - 1, ms.size() * 95 / 100)];
}

void BM_WindowFrame_Showcase720x1280(benchmark::State& state) {
    WindowFixture f;
    if (!f.Open(state)) return;
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        f.engine->Tick(1.0 / 60);
        glFinish();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    Report(state, ms);
    state.counters["draw_calls"] = f.renderer->drawCalls();
}
BENCHMARK(BM_WindowFrame_Showcase720x1280)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_WindowDrawOnly_Showcase720x1280(benchmark::State& state) {
    WindowFixture f;
    if (!f.Open(state)) return;
    std::vector<double> ms;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        f.renderer->Render(*f.engine);
        glFinish();
        ms.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0)
                .count());
    }
    Report(state, ms);
}
BENCHMARK(BM_WindowDrawOnly_Showcase720x1280)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
