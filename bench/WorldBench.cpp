// The world's game logic: a frame of the world scene while the player is tapped (every 0.2 s),
// all 8 crowd rivals eat and the camera follows (the main panel re-sorts the ranking list on each
// height refresh), and the game clock saves the record every minute to a store in a temporary
// folder; and the ranking list's re-sort on its own. Counters: the median and 99th percentile
// frame, and the slowest frame that held a save point. Budgets: a frame 20 us (median), a frame
// with a save 16 ms;
// Reorder of an already sorted list 5 us (with only the player's score changed, the height
// refresh case, and with a full bubble-sort pass after a rival changed), of a reversed one 5 ms.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <vector>

#include "data/DataContral.h"
#include "data/GameConfigurations.pb.h"
#include "data/PlayerData.h"
#include "data/PlayerModel.h"
#include "data/ResourcesConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "gameplay/AIMember.h"
#include "gameplay/GameContral.h"
#include "gameplay/GameSupport.h"
#include "gameplay/OtherAI.h"
#include "gameplay/Player.h"
#include "gameplay/RankingListControl.h"
#include "tools/GameConfigurationsHelper.h"
#include "ui/MainPanel.h"
#include "ui/UIRoot.h"

namespace {

// The shipped tables, the default record and the player model, as loading leaves them.
void LoadData(float bestWeight) {
    std::string error;
    auto tables = GameConfigurationsHelper::LoadDirectory(
        std::filesystem::path(MUNCHORA_CONTENT_DIR) / "tables", error);
    if (!tables) {
        std::fprintf(stderr, "%s\n", error.c_str());
        std::abort();
    }
    DataContral::ExcleData = std::make_unique<GameConfigurations>(std::move(*tables));
    DataContral::playerData = std::make_unique<PlayerData>();
    DataContral::playerData->InitDefault();
    DataContral::playerData->MaxPlayerPower = bestWeight;
    DataContral::Player = std::make_unique<PlayerModel>(*DataContral::playerData);
    DataContral::Config = ResourcesConfig::Load("Config/ResourcesConfig");
}

eng::EngineConfig Config() {
    eng::EngineConfig cfg;
    cfg.contentDir = MUNCHORA_CONTENT_DIR;
    return cfg;
}

// A temporary data folder for a benchmark's save store, removed afterwards.
struct DataDir {
    std::filesystem::path path;
    DataDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "munchora-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~DataDir() {
        std::error_code ec;
        if (!path.empty()) std::filesystem::remove_all(path, ec);
    }
};

RankingListControl* BuildRanking(eng::Engine& engine) {
    eng::GameObject* go = engine.resources().Instantiate("Persistent/RankingListControl");
    eng::GameObject::DontDestroyOnLoad(go);
    auto* ranking = go->GetComponent<RankingListControl>();
    ranking->Init();
    return ranking;
}

void BM_WorldFrameTappedWithTheWholeCrowd(benchmark::State& state) {
    DataDir data;
    eng::EngineConfig cfg = Config();
    cfg.dataDir = data.path;
    eng::Engine engine{cfg};
    LoadData(1e9f);  // every crowd rival is shown
    for (const char* p : {"UIRoot", "Persistent/VFX", "Persistent/GameSupport"})
        eng::GameObject::DontDestroyOnLoad(engine.resources().Instantiate(p));
    BuildRanking(engine);
    if (!engine.scenes().LoadSceneNow("S1")) std::abort();
    for (int i = 0; i < 120; ++i) engine.Tick(1.0 / 60);  // the player and the main panel are up
    int shown = 0;
    for (auto& rival : GameContral::Inst->OtherAIList)
        shown += rival && rival->isActiveAndEnabled();
    if (shown != 8 || !UIRoot::Inst->Get<MainPanel>() || !GameSupport::Inst) std::abort();
    GameSupport::Inst->Init();

    std::vector<double> frames;
    frames.reserve(1 << 18);
    double saveFrameMax = 0;
    long saveFrames = 0;
    long frame = 0;
    eng::Input& input = engine.input();
    for (auto _ : state) {
        if (frame % 12 == 0) input.QueuePointer(0, eng::PointerPhase::Down, {360, 700});
        if (frame % 12 == 1) input.QueuePointer(0, eng::PointerPhase::Up, {360, 700});
        auto t0 = std::chrono::steady_clock::now();
        engine.Tick(1.0 / 60);
        auto t1 = std::chrono::steady_clock::now();
        const double us = std::chrono::duration<double, std::micro>(t1 - t0).count();
        if (frames.size() < frames.capacity()) frames.push_back(us);
        // The clock restarts its save accumulator in the frame that saves.
        if (GameSupport::Inst->SaveTimeValue == 0) {
            saveFrameMax = std::max(saveFrameMax, us);
            ++saveFrames;
        }
        ++frame;
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
        state.counters["median_us"] = frames[frames.size() / 2];
        state.counters["p99_us"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)];
    }
    state.counters["save_frames"] = double(saveFrames);
    state.counters["save_frame_max_us"] = saveFrameMax;
    state.counters["weight"] = GameContral::Inst->Player ? GameContral::Inst->Player->Weight() : 0;
}
BENCHMARK(BM_WorldFrameTappedWithTheWholeCrowd)->Unit(benchmark::kMicrosecond);

void BM_ReorderSorted(benchmark::State& state) {
    eng::Engine engine{Config()};
    LoadData(0);
    RankingListControl* ranking = BuildRanking(engine);
    for (auto _ : state) ranking->Reorder();
    state.counters["entries"] = double(ranking->Members.size());
}
BENCHMARK(BM_ReorderSorted)->Unit(benchmark::kMicrosecond);

// A rival's score changed (by nothing): the whole list goes through the bubble sort's pass.
void BM_ReorderSortedAfterARivalChange(benchmark::State& state) {
    eng::Engine engine{Config()};
    LoadData(0);
    RankingListControl* ranking = BuildRanking(engine);
    for (auto _ : state) {
        ranking->AIMembers[0]->SetTime(0);
        ranking->Reorder();
    }
}
BENCHMARK(BM_ReorderSortedAfterARivalChange)->Unit(benchmark::kMicrosecond);

void BM_ReorderReversed(benchmark::State& state) {
    eng::Engine engine{Config()};
    LoadData(0);
    RankingListControl* ranking = BuildRanking(engine);
    for (auto _ : state) {
        state.PauseTiming();
        std::reverse(ranking->Members.begin(), ranking->Members.end());
        ranking->AIMembers[0]->SetTime(0);
        state.ResumeTiming();
        ranking->Reorder();
    }
}
BENCHMARK(BM_ReorderReversed)->Unit(benchmark::kMillisecond);

}  // namespace
