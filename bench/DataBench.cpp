// Saving and loading the player record the way the game does, on a store file in a temporary
// folder: DataContral::SaveData of a played record (999 rival times, both worlds, counters) and
// DataContral::Load<PlayerData> (read, parse and merge over the defaults).
// Targets: SaveData <= 1 ms median, Load<PlayerData> <= 2 ms median.
//   munchora_bench --benchmark_filter=DataContral --benchmark_repetitions=10
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <random>
#include <vector>

#include "data/DataContral.h"
#include "data/PlayerData.h"
#include "engine/core/Engine.h"

namespace {

// An engine whose save store lives in a fresh temporary folder, removed afterwards.
class StoreFixture {
  public:
    StoreFixture() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "munchora-bench-XXXXXX").string();
        if (mkdtemp(pattern.data())) dir_ = pattern;
        eng::EngineConfig cfg;
        cfg.dataDir = dir_;
        engine_ = std::make_unique<eng::Engine>(cfg);
        DataContral::playerData = std::make_unique<PlayerData>();
        PlayerData& p = *DataContral::playerData;
        p.InitDefault();
        std::mt19937 gen(11);
        std::uniform_real_distribution<float> times(0.0f, 5000.0f);
        for (float& t : p.AIActiveTimes) t = times(gen);
        p.Money = 123456.78f;
        p.Score = 98765432.125;
        p.MachineItemLV = 18;
        p.UpPowerItemLV = 21;
        p.WorldDatas[0].ItemIndex = 23;
        p.EventNum = std::map<std::string, int32_t>{{"battle_start", 14}, {"battle_finish", 13}};
        p.Hat.SkinStates[2] = true;
        DataContral::SaveData();
    }
    ~StoreFixture() {
        engine_.reset();
        std::error_code ec;
        if (!dir_.empty()) std::filesystem::remove_all(dir_, ec);
    }

  private:
    std::filesystem::path dir_;
    std::unique_ptr<eng::Engine> engine_;
};

// Counters: the median and the slowest save of the run, in microseconds.
void BM_DataContralSaveData(benchmark::State& state) {
    StoreFixture store;
    std::vector<double> us;
    us.reserve(1 << 16);
    for (auto _ : state) {
        DataContral::playerData->Money += 1;  // a changed record, as at every save point
        const auto t0 = std::chrono::steady_clock::now();
        DataContral::SaveData();
        const auto t1 = std::chrono::steady_clock::now();
        if (us.size() < us.capacity())
            us.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::sort(us.begin(), us.end());
    if (!us.empty()) {
        state.counters["median_us"] = us[us.size() / 2];
        state.counters["max_us"] = us.back();
    }
}
BENCHMARK(BM_DataContralSaveData)->Unit(benchmark::kMicrosecond);

void BM_DataContralLoadPlayerData(benchmark::State& state) {
    StoreFixture store;
    for (auto _ : state) {
        auto loaded = DataContral::Load<PlayerData>();
        benchmark::DoNotOptimize(loaded.get());
    }
}
BENCHMARK(BM_DataContralLoadPlayerData)->Unit(benchmark::kMicrosecond);

}  // namespace
