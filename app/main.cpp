#include <cstdio>

#include "engine/core/Engine.h"

int main() {
    eng::EngineConfig cfg;
    eng::Engine engine(cfg);
    for (int i = 0; i < 60; ++i) engine.Tick(1.0 / 60.0);
    std::printf("{\"frames\": %llu}\n", (unsigned long long)engine.time().frameCount());
    return 0;
}
