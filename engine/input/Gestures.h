// Touch gestures: placeholder until the gesture recogniser lands.
#pragma once

namespace eng {

class Input;

class Gestures {
public:
    // Stage 3 of the frame, after the UI: recognises gestures in this frame's input.
    void Process(Input&) {}
};

}  // namespace eng
