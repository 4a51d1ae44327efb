// Java bridge: placeholder until the bridge lands.
#pragma once

namespace eng {

class JavaBridge {
public:
    virtual ~JavaBridge() = default;
    // Stage 2 of the frame: delivers queued messages to their scene objects.
    virtual void Pump() {}
};

}  // namespace eng
