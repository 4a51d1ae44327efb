// Web requests: placeholder until the web layer lands.
#pragma once

namespace eng {

class Web {
public:
    explicit Web(bool deterministic) : deterministic_(deterministic) {}
    ~Web();
    // Stage 2 of the frame: runs the completion callbacks of finished requests.
    void Pump();

private:
    [[maybe_unused]] bool deterministic_;
};

}  // namespace eng
