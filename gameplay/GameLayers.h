// The game's own object layers, named for its scene files ("layer": "Crowd") when the program
// starts (GameLayers.cpp). The engine's Default (0) and UI (5) are eng::Layers'.
#pragma once

struct GameLayers {
    // The crowd rivals of the world; the main camera shows or hides them.
    static constexpr int Crowd = 8;
};
