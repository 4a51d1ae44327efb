// What the fuzz targets share: a headless engine made once per process (an in-memory save store,
// the repository's content folder), the shipped designer tables, and a check that stops the
// run with a message when a property of the code under test does not hold.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "data/GameConfigurations.pb.h"
#include "engine/core/Engine.h"
#include "tools/GameConfigurationsHelper.h"

namespace fuzz {

inline eng::Engine& SharedEngine() {
    static std::unique_ptr<eng::Engine> engine = [] {
        eng::EngineConfig cfg;
        cfg.contentDir = MUNCHORA_CONTENT_DIR;
        return std::make_unique<eng::Engine>(cfg);
    }();
    return *engine;
}

inline const GameConfigurations& ShippedTables() {
    static const GameConfigurations tables = [] {
        std::string error;
        auto t = GameConfigurationsHelper::LoadDirectory(
            std::string(MUNCHORA_CONTENT_DIR) + "/tables", error);
        if (!t) {
            std::fprintf(stderr, "fuzz: the shipped tables do not load: %s\n", error.c_str());
            std::abort();
        }
        return *t;
    }();
    return tables;
}

// A property that must hold for every input: a violation is reported as a crash.
inline void Require(bool holds, const char* what, const std::string& detail = "") {
    if (holds) return;
    std::fprintf(stderr, "fuzz: property violated: %s %s\n", what, detail.c_str());
    std::abort();
}

inline std::string AsText(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
