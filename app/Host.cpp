/*
 * Owns the engine across starts and restarts. Start builds a configuration from the options, the
 * layered settings and what the last run left behind, creates the engine and hands it to the boot
 * hook; Frame ticks it, and Stop shuts it down and frees it. Two values outlive an engine: the
 * start count, which shifts the seed, and in headless runs the clock reading that the next engine
 * resumes from.
 */
#include "app/Host.h"

#include <unistd.h>

#include <filesystem>

#include "engine/core/Log.h"

extern char** environ;

namespace app {
namespace {

std::filesystem::path ExecutableDir() {
    std::error_code ec;
    auto p = std::filesystem::read_symlink("/proc/self/exe", ec);
    return ec ? std::filesystem::current_path() : p.parent_path();
}

}  // namespace

Host::Host(Options options, GameHooks hooks, eng::Platform platform)
    : options_(std::move(options)), hooks_(std::move(hooks)), platform_(std::move(platform)) {}

Host::~Host() {
    Stop();
}

eng::Settings Host::LoadSettings(const Options& options) {
    eng::Settings settings;
    settings.LoadFile(options.contentDir / "settings.json");
    settings.ApplyEnvironment(environ);
    for (const auto& s : options.sets) settings.ApplyOverride(s);
    return settings;
}

eng::EngineConfig Host::MakeConfig() const {
    eng::EngineConfig cfg;
    cfg.platform = platform_;
    cfg.contentDir = options_.contentDir;
    cfg.dataDir = options_.dataDir;
    // With seed 1 the first engine gets 1, the next one 2: Start raises starts_ only after the
    // engine is built.
    cfg.seed = options_.seed + uint64_t(starts_);  // a restart draws new numbers, reproducibly
    cfg.headless = options_.headless;
    cfg.clockStart = options_.clock;
    cfg.clockStartUtc = resumeClockUtc_;
    if (options_.screenWidth > 0) {
        cfg.screenWidth = options_.screenWidth;
        cfg.screenHeight = options_.screenHeight;
    }
    cfg.settings = LoadSettings(options_);
    // An empty asset folder means the one next to the executable (the build puts it there).
    if (cfg.settings.GetString("assets_dir").empty()) {
        const std::filesystem::path dir =
            cfg.platform.executableDir.empty() ? ExecutableDir() : cfg.platform.executableDir;
        cfg.settings.Set("assets_dir", (dir / "assets").string());
    }
    // A delay from any settings layer wins. Otherwise headless gets -1, so that only GrantReward
    // grants, and the window a 3 second countdown.
    if (!cfg.settings.Has("sdk.reward_delay_s"))
        cfg.settings.Set("sdk.reward_delay_s", options_.headless ? -1.0 : 3.0);
    for (auto& [k, v] : cfg.settings.values().items())
        if (eng::Settings::IsSecretKey(k) && v.is_string())
            eng::Log::AddSecret(v.get<std::string>());
    return cfg;
}

void Host::Start() {
    if (engine_) return;
    std::error_code ec;
    // The log file lives in this folder, so the folder has to exist before SetFile.
    std::filesystem::create_directories(options_.dataDir, ec);
    eng::Log::SetFile(options_.dataDir / "munchora.log");
    engine_ = std::make_unique<eng::Engine>(MakeConfig());
    ++starts_;
    if (hooks_.boot) hooks_.boot(*engine_);
}

void Host::Stop() {
    if (!engine_) return;
    // The simulated device clock goes on from here when the game is started again, as a
    // phone's clock does while the game is closed.
    if (options_.headless) resumeClockUtc_ = engine_->clock().NowUtcSeconds();
    // The clock is read above because the engine is gone after these two lines.
    engine_->Shutdown();
    engine_.reset();
}

void Host::Restart() {
    Stop();
    Start();
}

void Host::Frame(double dt) {
    if (engine_) engine_->Tick(dt);
}

}  // namespace app
