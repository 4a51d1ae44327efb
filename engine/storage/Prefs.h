// Preferences: placeholder until the SQLite store lands.
#pragma once

namespace eng {

class SaveStore;

class Prefs {
public:
    explicit Prefs(SaveStore& store) : store_(store) {}

private:
    [[maybe_unused]] SaveStore& store_;
};

}  // namespace eng
