// Save store: placeholder until the SQLite store lands.
#pragma once

#include <filesystem>

namespace eng {

class SaveStore {
public:
    explicit SaveStore(const std::filesystem::path& dataDir) : dataDir_(dataDir) {}

private:
    std::filesystem::path dataDir_;
};

}  // namespace eng
