// Resources by path: placeholder until the resource loader lands.
#pragma once

namespace eng {

class Engine;

class Resources {
public:
    explicit Resources(Engine& engine) : engine_(engine) {}

private:
    [[maybe_unused]] Engine& engine_;
};

}  // namespace eng
