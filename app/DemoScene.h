// The engine demo: a small scene that exercises every console command without the game
// ("--set boot.scene=ConsoleDemo"). Its DemoCounter component counts button clicks, echoes
// publisher-SDK messages into a text and makes a recorded Java call per click.
#pragma once

#include "app/GameHooks.h"

namespace app {

// Registers the demo's component types (the app library is not linked as a whole archive).
void RegisterDemoComponents();
// Hooks that boot the named scene and answer the console's game queries for the demo.
GameHooks CreateDemoHooks(const std::string& sceneName);

}  // namespace app
