// Core engine costs: a frame of idle objects and child-path lookups.
#include <benchmark/benchmark.h>

#include <vector>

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

// Building N objects with a behaviour each (in groups of 50), their first frame, and destroying
// them one by one: the cost per object should not grow with N (a big scene or pool purged).
void BM_CreateStartDestroy(benchmark::State& state) {
    eng::Engine engine{eng::EngineConfig{}};
    const int n = int(state.range(0));
    std::vector<eng::Transform*> groups;
    for (int g = 0; g < n / 50; ++g)
        groups.push_back(eng::GameObject::Create("Group")->transform());
    std::vector<eng::GameObject*> objects(static_cast<size_t>(n));
    for (auto _ : state) {
        for (int i = 0; i < n; ++i) {
            objects[size_t(i)] = eng::GameObject::Create("Idle", groups[size_t(i) % groups.size()]);
            objects[size_t(i)]->AddComponent<Idle>();
        }
        engine.Tick(1.0 / 60);
        for (eng::GameObject* go : objects) eng::GameObject::Destroy(go);
        engine.FlushDestroyed();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CreateStartDestroy)->Arg(1000)->Arg(8000);

}  // namespace
