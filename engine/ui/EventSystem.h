// UI pointer events: placeholder until the UI system lands.
#pragma once

namespace eng {

class Engine;
class Input;

class EventSystem {
public:
    explicit EventSystem(Engine& engine) : engine_(engine) {}
    // Stage 3 of the frame: turns this frame's pointer input into UI pointer events.
    void Process(Input& input);

private:
    [[maybe_unused]] Engine& engine_;
};

}  // namespace eng
