// The window front end: the game in a desktop window, drawn, heard and played with the mouse. It
// is a second driver of the same Host the headless runs use: every engine the host makes (the
// first and each console restart) gets the window's renderer, sound, haptics and screen size
// before the game boots.
//
// Frames: without a script, one frame per display refresh with the wall-clock time since the
// previous one (at most 0.1 s). With --script, the console runs its commands in frames of 1/60 s,
// each drawn and, unless the setting "window.pace" is false, shown at the wall clock's pace; its
// "shot FILE" writes the current frame as a PNG. The run ends when the window is closed (a quit:
// the game saves), when the game quits, or at the end of the script.
#pragma once

#include <chrono>
#include <optional>

#include "app/GameHooks.h"
#include "app/Options.h"

namespace app {

// Runs the game in a window and returns the exit status; nullopt when there is no window to be
// had (no display, no OpenGL), after one line on standard error saying why, so the caller can run
// headless instead. `processStart` is when the process started (for the start-up time in the log).
// This file is built into the window module (munchora-window.so), which the executable loads
// through app/WindowModule.h.
std::optional<int> RunWindow(const Options& options, GameHooks hooks,
                             std::chrono::steady_clock::time_point processStart);

}  // namespace app
