// Scene loading: placeholder until the scene loader lands.
#pragma once

namespace eng {

class Engine;

class SceneManager {
public:
    explicit SceneManager(Engine& engine) : engine_(engine) {}
    // Stage 10 of the frame: activates scene loads that are ready and allowed.
    void ProcessPending();

private:
    Engine& engine_;
};

}  // namespace eng
