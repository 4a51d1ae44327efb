// Tween stage cost: one frame's update of many running tweens. The budget is 10 000 tweens in at
// most 1 ms per frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace {

namespace tween = eng::tween;

// Transform moves on separate objects (what the game's effects and panels do).
void BM_TweenUpdate_LocalMove(benchmark::State& state) {
    eng::Engine engine{eng::EngineConfig{}};
    const int n = int(state.range(0));
    for (int i = 0; i < n; ++i) {
        auto* go = eng::GameObject::Create("T");
        tween::LocalMove(go->transform(), {float(i), 1, 2}, 2.0f)
            .SetLoops(-1, eng::LoopType::Yoyo)
            .SetEase(eng::Ease::OutQuart);
    }
    eng::TweenManager& tweens = engine.tweens();
    for (auto _ : state) tweens.Update(1 / 60.0f, 1 / 60.0f);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenUpdate_LocalMove)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Value tweens with an update callback each (fills, fades, fields).
void BM_TweenUpdate_ValueWithCallback(benchmark::State& state) {
    eng::Engine engine{eng::EngineConfig{}};
    const int n = int(state.range(0));
    auto* owner = eng::GameObject::Create("Owner");
    std::vector<float> values(size_t(n), 0.0f);
    float sum = 0;
    for (int i = 0; i < n; ++i) {
        float* v = &values[size_t(i)];
        tween::To(
            owner, [v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 3.0f)
            .SetLoops(-1)
            .OnUpdate([&sum, v] { sum += *v; });
    }
    eng::TweenManager& tweens = engine.tweens();
    for (auto _ : state) tweens.Update(1 / 60.0f, 1 / 60.0f);
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenUpdate_ValueWithCallback)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Short tweens that end and are replaced every frame: the recycling path.
void BM_TweenChurn(benchmark::State& state) {
    eng::Engine engine{eng::EngineConfig{}};
    const int n = int(state.range(0));
    std::vector<eng::Transform*> targets;
    for (int i = 0; i < n; ++i) targets.push_back(eng::GameObject::Create("T")->transform());
    eng::TweenManager& tweens = engine.tweens();
    for (auto _ : state) {
        for (eng::Transform* t : targets) tween::Scale(t, 1.5f, 0.001f);
        tweens.Update(1 / 60.0f, 1 / 60.0f);
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TweenChurn)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
