#include "app/GameHooks.h"

#include "engine/core/Engine.h"

namespace app {

GameHooks CreateGameHooks() {
    GameHooks h;
    h.boot = [](eng::Engine&) {};
    return h;
}

}  // namespace app
