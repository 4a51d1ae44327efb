// Core engine costs: a frame of idle objects and child-path lookups.
#include <benchmark/benchmark.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"

namespace {

struct Idle : eng::Behaviour {
    int ticks = 0;
    void Update() override { ++ticks; }
};

// One frame of a scene with 100 active objects, each with an updating behaviour.
void BM_FrameWith100IdleObjects(benchmark::State& state) {
    eng::Engine engine{eng::EngineConfig{}};
    for (int i = 0; i < 100; ++i) {
        auto* parent = eng::GameObject::Create("Group" + std::to_string(i / 10));
        eng::GameObject::Create("Idle" + std::to_string(i), parent->transform())
            ->AddComponent<Idle>();
    }
    engine.Tick(1.0 / 60);  // starts
    for (auto _ : state) engine.Tick(1.0 / 60);
}
BENCHMARK(BM_FrameWith100IdleObjects);

// Find("A/B/C/D/E") through five levels with a few siblings at each.
void BM_FindFiveSegments(benchmark::State& state) {
    eng::Engine engine{eng::EngineConfig{}};
    auto* root = eng::GameObject::Create("Root");
    eng::Transform* t = root->transform();
    const char* names[] = {"Model", "Model", "骨架", "Spine", "Head"};
    for (const char* n : names) {
        for (int s = 0; s < 4; ++s) eng::GameObject::Create("Other" + std::to_string(s), t);
        t = eng::GameObject::Create(n, t)->transform();
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(root->transform()->Find("Model/Model/骨架/Spine/Head"));
}
BENCHMARK(BM_FindFiveSegments);

}  // namespace
