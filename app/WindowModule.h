// The window front end lives in a module beside the executable (munchora-window.so, built from
// app/WindowFrontEnd.cpp and engine/window/), loaded only when a window is wanted: a headless run
// never maps SDL, OpenGL, the fonts and the audio codecs, which start-up time and memory show.
#pragma once

#include <chrono>
#include <optional>

#include "app/GameHooks.h"
#include "app/Options.h"

namespace app {

// Loads the module and runs the game in a window (app/WindowFrontEnd.h): the exit status, or
// nullopt after one line on standard error when the module or a window cannot be had, so that the
// caller runs headless instead.
std::optional<int> RunWindowModule(const Options& options, GameHooks hooks,
                                   std::chrono::steady_clock::time_point processStart);

}  // namespace app
