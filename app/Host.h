// Host: builds an engine for the game from the options, runs its frames, and restarts or stops it.
// Both front ends (headless and window) and the console drive the game through it.
#pragma once

#include <memory>

#include "app/GameHooks.h"
#include "app/Options.h"
#include "engine/core/Engine.h"

namespace app {

class Host {
  public:
    // `platform`: what every engine of the run is given (the desktop's unless a front end says).
    Host(Options options, GameHooks hooks, eng::Platform platform = eng::Platform::Default());
    ~Host();

    // Creates the engine and boots the game.
    void Start();
    // Quits (the game saves) and starts again on the same data folder.
    void Restart();
    // Delivers the quit to the game (it saves) and destroys the engine.
    void Stop();

    bool running() const { return engine_ != nullptr; }
    eng::Engine& engine() { return *engine_; }
    GameHooks& hooks() { return hooks_; }
    const Options& options() const { return options_; }
    // One frame of `dt` seconds (headless: always 1/60).
    void Frame(double dt = 1.0 / 60.0);

    static constexpr double kHeadlessFrame = 1.0 / 60.0;

    // The deployment settings for these options: content/settings.json, then the MUNCHORA_*
    // environment variables, then --set (what every engine of the run is given).
    static eng::Settings LoadSettings(const Options& options);

  private:
    eng::EngineConfig MakeConfig() const;
    Options options_;
    GameHooks hooks_;
    eng::Platform platform_;
    std::unique_ptr<eng::Engine> engine_;
    std::optional<double> resumeClockUtc_;  // where a restarted simulated clock starts
    int starts_ = 0;
};

}  // namespace app
