// UI costs: a raycast through a screen full of panels (each tap and every gesture event with a
// subscriber makes one), the UI's share of a frame with a finger down, and rebuilding a grid of
// shop entries. A game screen has a few hundred graphics; the raycast should stay well under
// 0.1 ms there.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Gestures.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Layout.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace {

eng::EngineConfig Screen() {
    eng::EngineConfig c;
    c.screenWidth = 720;
    c.screenHeight = 1280;
    return c;
}

eng::RectTransform* Rect(eng::Transform* parent, float x, float y, float w, float h) {
    auto* rt = eng::GameObject::Create("E", parent, true)->rectTransform();
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetSizeDelta({w, h});
    rt->SetAnchoredPosition({x + w / 2, y + h / 2});
    return rt;
}

// `panels` canvases, each a full-screen backdrop with a 6x8 grid of buttons holding a label.
void BuildScreen(int panels) {
    for (int p = 0; p < panels; ++p) {
        auto* root = eng::GameObject::Create("Panel" + std::to_string(p), nullptr, true);
        auto* c = root->AddComponent<eng::Canvas>();
        c->SetRenderMode(eng::RenderMode::ScreenSpaceCamera);
        c->SetSortingOrder(p * 2);
        root->AddComponent<eng::GraphicRaycaster>();
        auto* back = Rect(root->transform(), 0, 0, 720, 1280);
        back->gameObject()->AddComponent<eng::Image>()->SetRaycastTarget(p == 0);
        for (int i = 0; i < 48; ++i) {
            auto* b = Rect(back, float(i % 6) * 120, float(i / 6) * 160, 110, 150);
            b->gameObject()->AddComponent<eng::Image>();
            b->gameObject()->AddComponent<eng::Button>();
            Rect(b, 10, 10, 90, 40)
                ->gameObject()
                ->AddComponent<eng::Image>()
                ->SetRaycastTarget(false);
        }
    }
}

void BM_RaycastAll(benchmark::State& state) {
    eng::Engine engine{Screen()};
    BuildScreen(int(state.range(0)));
    eng::EventSystem& es = engine.eventSystem();
    std::vector<eng::RaycastResult> hits;
    for (auto _ : state) {
        es.RaycastAll({365, 645}, hits);
        benchmark::DoNotOptimize(hits.data());
    }
    state.counters["graphics"] = double(state.range(0) * (1 + 48 * 2));
}
BENCHMARK(BM_RaycastAll)->Arg(1)->Arg(4)->Unit(benchmark::kMicrosecond);

// Stage 3 with one finger held down and moving: UI events and gestures.
void BM_InputStageWithAMovingFinger(benchmark::State& state) {
    eng::Engine engine{Screen()};
    BuildScreen(4);
    eng::Input& in = engine.input();
    in.QueuePointer(0, eng::PointerPhase::Down, {100, 100});
    engine.Tick(1 / 60.0);
    float x = 100;
    for (auto _ : state) {
        x = x > 600 ? 100 : x + 3;
        in.QueuePointer(0, eng::PointerPhase::Move, {x, 100});
        in.BeginFrame(0);
        engine.eventSystem().Process(in);
        engine.gestures().Process(in);
        in.EndFrame();
    }
}
BENCHMARK(BM_InputStageWithAMovingFinger)->Unit(benchmark::kMicrosecond);

// The food shop's grid: 54 entries, rebuilt after a change.
void BM_GridRebuild(benchmark::State& state) {
    eng::Engine engine{Screen()};
    auto* root = eng::GameObject::Create("Shop", nullptr, true);
    root->AddComponent<eng::Canvas>();
    auto* content = Rect(root->transform(), 0, 0, 3600, 900);
    auto* grid = content->gameObject()->AddComponent<eng::GridLayoutGroup>();
    grid->cellSize = {200, 280};
    grid->spacing = {20, 20};
    grid->startAxis = eng::GridLayoutGroup::StartAxis::Vertical;
    grid->constraint = eng::GridLayoutGroup::Constraint::FixedRowCount;
    grid->constraintCount = 3;
    for (int i = 0; i < 54; ++i) Rect(content, 0, 0, 10, 10);
    for (auto _ : state) {
        content->GetChild(0)->SetAsLastSibling();
        eng::LayoutRebuilder::ForceRebuildLayoutImmediate(content);
    }
}
BENCHMARK(BM_GridRebuild)->Unit(benchmark::kMicrosecond);

}  // namespace
