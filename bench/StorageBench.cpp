// Save store speed on a record of the size of a game save: about 30 KB of JSON (999 floats and a
// few dozen fields), written to and read from a store file in a temporary folder.
// Targets: write <= 1 ms median, read <= 2 ms median.
//   munchora_bench --benchmark_filter=SaveStore --benchmark_repetitions=10
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <random>

#include <nlohmann/json.hpp>

#include "engine/storage/SaveStore.h"

namespace {

using eng::Json;

// The fixed seed makes each call build the same record with a given standard library, so results
// from different runs can be compared.
Json GameSizedRecord() {
    std::mt19937 gen(7);
    std::uniform_real_distribution<float> times(0.0f, 900.0f);
    Json rivals = Json::array();
    // The floats are stored as doubles, so the JSON text carries the digits of the widened value,
    // which makes it longer than the float alone would need.
    for (int i = 0; i < 999; ++i) rivals.push_back(times(gen));
    // A brace list whose elements are all pairs starting with a string becomes an object, and
    // other non-empty lists become arrays. Json::array states the array outright for the single
    // position and for the empty list, where plain braces could be read otherwise.
    Json world = {{"IncomeLV", 1},
                  {"NumLV", 1},
                  {"SpeedLV", 1},
                  {"ItemIndex", 17},
                  {"CurrentItemIndex", 16},
                  {"MoneyPileNum", 0},
                  {"LockAreas", {false, false, false}},
                  {"GearPoss", Json::array({{{"x", 1.5}, {"y", 0}, {"z", -2.25}}})},
                  {"GearLvs", Json::array()}};
    Json skin = {{"SkinStates", {true, false, true, false, false, false, false, false, false}},
                 {"CurrentSkinIndex", 2}};
    Json r = {{"CurrentWorldId", 1},
              {"WorldDatas", {world, world}},
              {"Money", 123456.78f},
              {"Power", 4321.5f},
              {"Coin", 0.0f},
              {"Score", 98765432.125},
              {"ShowNewPlayerTutorial", false},
              {"ShowBattleTutorial", false},
              {"AIActiveTimes", rivals},
              {"OfflineTime", 638500000000000000LL},
              {"OffineItemLV", 12},
              {"MachineItemLV", 30},
              {"UpPowerItemLV", 25},
              {"OffineItemRank", 1},
              {"MachineItemRank", 2},
              {"UpPowerItemRank", 2},
              {"WallsLV", 3},
              {"FloorsLV", 2},
              {"FurnituresLV", 4},
              {"IsFristOrder", true},
              {"MaxPlayerHight", 3.75f},
              {"MaxPlayerPower", 9876.5f},
              {"IsFristBattle", false},
              {"ItemNums", Json::array()},
              {"EventNum", {{"Battle", 4}, {"Sell", 120}}},
              {"XWeightValue", 0.42f},
              {"YWeightValue", 0.37f},
              {"IsTutorialBattle", false},
              {"HasMusic", true},
              {"HasVibrations", true},
              {"IsBattle", false},
              {"EatNum", 5123},
              {"HasReceived", false},
              {"HightTaskIndex", 9},
              {"KeyNum", 14},
              {"HasToTable", false},
              {"Color", skin},
              {"Hat", skin},
              {"Glass", skin}};
    // Fill the world's position list until the record has the size of a long-played save.
    std::uniform_real_distribution<float> coord(-50.0f, 50.0f);
    // The compact text is measured again after each added position, so the loop stops at the first
    // size of at least 30720 bytes. Only the first world grows, because both entries are separate
    // copies of world.
    while (r.dump().size() < 30 * 1024)
        r["WorldDatas"][0]["GearPoss"].push_back(
            {{"x", coord(gen)}, {"y", coord(gen)}, {"z", coord(gen)}});
    return r;
}

// Owns a uniquely named folder for one benchmark. Declare it before the store that uses it: locals
// are destroyed in reverse order, so the folder is removed after the store is gone.
struct BenchDir {
    std::filesystem::path path;
    BenchDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "munchora-bench-XXXXXX").string();
        // mkdtemp writes the chosen name over the six X characters in place, which is why it gets
        // the string's writable buffer and why pattern holds the real path afterwards.
        if (mkdtemp(pattern.data())) path = pattern;
    }
    ~BenchDir() {
        // With an error code, remove_all reports a failed removal there instead of throwing out of
        // the destructor.
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

void BM_SaveStoreWriteGameRecord(benchmark::State& state) {
    BenchDir dir;
    eng::SaveStore store(dir.path);
    // Built once ahead of the loop, so the timing covers the writes and not the making of the
    // record.
    const Json record = GameSizedRecord();
    for (auto _ : state) {
        if (!store.Write("PlayerData", record)) state.SkipWithError("write failed");
    }
    // The size of the compact JSON text, not of the file the store writes.
    state.counters["json_bytes"] = double(record.dump().size());
}
BENCHMARK(BM_SaveStoreWriteGameRecord)->Unit(benchmark::kMicrosecond);

void BM_SaveStoreReadGameRecord(benchmark::State& state) {
    BenchDir dir;
    eng::SaveStore store(dir.path);
    // A single untimed write gives every pass the same record to read.
    if (!store.Write("PlayerData", GameSizedRecord())) state.SkipWithError("write failed");
    for (auto _ : state) {
        auto r = store.Read("PlayerData");
        if (!r) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(r);
    }
}
BENCHMARK(BM_SaveStoreReadGameRecord)->Unit(benchmark::kMicrosecond);

}  // namespace
