// Raw pointer and key input: placeholder until the input system lands.
#pragma once

namespace eng {

class Input {
public:
    // Start of stage 3: the input queued since the last frame becomes this frame's input.
    void BeginFrame() {}
    // End of the frame: per-frame flags (went down / went up) are cleared.
    void EndFrame() {}
};

}  // namespace eng
