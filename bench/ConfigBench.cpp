// Decoding the shipped GameConfigurations.bin, as start-up does once. Budget: 2 ms.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/GameConfigurations.pb.h"
#include "tools/GameConfigurationsHelper.h"

namespace {

// The bytes the converter writes for content/tables (the same as the packaged file).
const std::string& ShippedBytes() {
    static const std::string bytes = [] {
        std::string error;
        const auto config = GameConfigurationsHelper::LoadDirectory(
            std::filesystem::path(MUNCHORA_CONTENT_DIR) / "tables", error);
        if (!config) {
            std::fprintf(stderr, "%s\n", error.c_str());
            std::abort();
        }
        return config->SerializeAsString();
    }();
    return bytes;
}

void BM_DecodeShippedTables(benchmark::State& state) {
    const std::string& bytes = ShippedBytes();
    for (auto _ : state) {
        GameConfigurations config;
        const bool ok = config.ParseFromString(bytes);
        benchmark::DoNotOptimize(ok);
        benchmark::DoNotOptimize(config.m_aidata_size());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
    state.counters["file_bytes"] = double(bytes.size());
}
BENCHMARK(BM_DecodeShippedTables)->Unit(benchmark::kMicrosecond);

}  // namespace
