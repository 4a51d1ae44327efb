// Scene and render-walk costs: switching to a scene (destroy the old one, read, check, build and
// wake the new one), a pool round trip (what every bite sound and floating tip costs), and
// collecting one frame's draw lists.
#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderFrame.h"
#include "engine/scene/Pool.h"
#include "engine/scene/SceneManager.h"

namespace {

eng::EngineConfig DemoConfig() {
    eng::EngineConfig cfg;
    cfg.contentDir = MUNCHORA_CONTENT_DIR;
    return cfg;
}

// The first pass loads into an engine with no scene yet. Each later pass replaces the Demo scene
// left by the pass before, so tearing down the old scene is part of the measured time.
void BM_SceneSwitch_Demo(benchmark::State& state) {
    eng::Engine engine(DemoConfig());
    for (auto _ : state) benchmark::DoNotOptimize(engine.scenes().LoadSceneNow("Demo"));
}
BENCHMARK(BM_SceneSwitch_Demo)->Unit(benchmark::kMicrosecond);

void BM_PoolSpawnDespawn(benchmark::State& state) {
    eng::Engine engine(DemoConfig());
    engine.scenes().LoadSceneNow("Demo");
    // The pool belongs to the scene's own VFX object, so the scene has to be loaded before this
    // lookup.
    auto* pool = engine.FindRootObject("VFX")->GetComponent<eng::Pool>();
    eng::Transform* parent = eng::GameObject::Create("Canvas")->transform();
    for (auto _ : state) {
        // Each pass gives back the instance it took, so this loop has no more than one out at a
        // time.
        eng::Transform* t = pool->Spawn("Sparkle", parent);
        pool->Despawn(t);
    }
}
BENCHMARK(BM_PoolSpawnDespawn)->Unit(benchmark::kMicrosecond);

void BM_CollectRenderFrame(benchmark::State& state) {
    eng::Engine engine{eng::EngineConfig{}};
    auto* cam = eng::GameObject::Create("Main Camera")->AddComponent<eng::Camera>();
    cam->transform()->SetPosition({0, 10, -30});
    // One sphere is shared by all the items, so the setup builds its geometry once whatever n is.
    auto mesh = std::make_shared<const eng::Mesh>(eng::Mesh::Sphere());
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* go = eng::GameObject::Create("Item");
        // Rows of 50 along x, one unit apart, with each further row one unit deeper in z. The
        // integer division picks the row: item 123 stands at (23, 0, 2).
        go->transform()->SetPosition({float(i % 50), 0, float(i / 50)});
        go->AddComponent<eng::MeshFilter>()->SetMesh(mesh);
        go->AddComponent<eng::MeshRenderer>();
    }
    // The same frame object is refilled on every pass, as a running game would do.
    eng::RenderFrame frame;
    for (auto _ : state) {
        eng::CollectRenderFrame(engine, frame);
        benchmark::DoNotOptimize(frame.passes.data());
    }
    // Reports items per second, so the runs with 1000 and 5000 items can be compared directly.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CollectRenderFrame)->Arg(1000)->Arg(5000)->Unit(benchmark::kMicrosecond);

}  // namespace
