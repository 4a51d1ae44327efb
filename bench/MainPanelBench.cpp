// Main screen costs: the number and clock texts (a buff's timer badge is redrawn every frame, and
// every amount the player sees is printed through them), and a frame of the main screen with its
// layout, markers and offer routine, without the world.
#include <benchmark/benchmark.h>

#include <memory>

#include "data/DataContral.h"
#include "data/GameConfigurations.pb.h"
#include "data/PlayerData.h"
#include "data/PlayerModel.h"
#include "engine/core/Engine.h"
#include "engine/scene/Resources.h"
#include "ui/MainPanel.h"
#include "ui/UIRoot.h"

namespace {

void BM_GetNumStr(benchmark::State& state) {
    const double values[] = {7.6, 999.7, 56789, 123456789, 4.2e18};
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(UIRoot::GetNumStr(values[i++ % 5], 0));
}
BENCHMARK(BM_GetNumStr);

void BM_GetTimeStr(benchmark::State& state) {
    float s = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(UIRoot::GetTimeStr(s, false));
        s += 0.37f;
    }
}
BENCHMARK(BM_GetTimeStr);

// One frame of the open main panel, with its height markers placed each frame as the camera's
// moves do.
void BM_MainPanelFrame(benchmark::State& state) {
    eng::EngineConfig cfg;
    cfg.contentDir = MUNCHORA_CONTENT_DIR;
    eng::Engine engine(cfg);
    DataContral::ExcleData = std::make_unique<GameConfigurations>();
    for (int i = 0; i < 51; ++i) {
        auto* item = DataContral::ExcleData->add_m_newitemdata();
        item->set_id("Apple");
        item->set_name("Apple");
        item->set_value(float(i + 1));
        item->set_unlockcoin(100.0f * float(i));
    }
    DataContral::playerData = std::make_unique<PlayerData>();
    DataContral::playerData->InitDefault();
    DataContral::Player = std::make_unique<PlayerModel>(*DataContral::playerData);
    engine.resources().Instantiate("UIRoot");
    MainPanel* panel = UIRoot::Inst->Add<MainPanel>();
    float h = 8;
    for (auto _ : state) {
        panel->RefreshHightUI(h += 0.01f);
        engine.Tick(1.0 / 60);
    }
}
BENCHMARK(BM_MainPanelFrame);

}  // namespace
