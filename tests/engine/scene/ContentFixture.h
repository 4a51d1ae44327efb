// A throwaway content folder and an engine reading from it, for tests of data files.
#pragma once

#include <gtest/gtest.h>

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace testing_content {

class ContentFixture : public ::testing::Test {
  protected:
    ContentFixture() {
        static std::atomic<int> counter{0};
        dir_ =
            std::filesystem::path(::testing::TempDir()) /
            ("munchora-content-" + std::to_string(::getpid()) + "-" + std::to_string(counter++)) /
            "content";
        std::filesystem::create_directories(dir_);
    }
    ~ContentFixture() override {
        engine_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_.parent_path(), ec);
    }

    // Writes a file below the content folder (folders are created).
    void Write(const std::string& relative, const std::string& text) {
        std::filesystem::path p = dir_ / relative;
        std::filesystem::create_directories(p.parent_path());
        std::ofstream(p, std::ios::binary) << text;
    }

    // The engine, created on first use so that tests can write content and settings first.
    eng::Engine& engine() {
        if (!engine_) {
            eng::EngineConfig cfg;
            cfg.contentDir = dir_;
            cfg.dataDir = dir_.parent_path() / "data";
            cfg.settings = settings_;
            cfg.headless = headless_;
            engine_ = std::make_unique<eng::Engine>(cfg);
        }
        return *engine_;
    }
    void Frame() { engine().Tick(1.0 / 60.0); }

    eng::Log::Capture log_;  // before the engine: its teardown may still log
    eng::Settings settings_;
    bool headless_ = true;
    std::filesystem::path dir_;
    std::unique_ptr<eng::Engine> engine_;
};

}  // namespace testing_content
