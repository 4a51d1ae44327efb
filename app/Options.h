// Command-line options of the munchora executable.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;                  // --headless (also chosen when no display exists)
    std::string script;                     // --script FILE, or "-" for standard input
    std::filesystem::path dataDir;          // --data-dir DIR (default: the per-user data folder)
    std::filesystem::path contentDir;       // --content DIR (default: the built-in content folder)
    uint64_t seed = 1;                      // --seed N
    std::optional<std::string> clock;       // --clock YYYY-MM-DDTHH:MM:SS
    std::vector<std::string> sets;          // --set key=value (in order)
    int screenWidth = 0, screenHeight = 0;  // --screen WxH (0: the front end's default)
    bool help = false;
};

// Parses argv; on a bad option returns nullopt and sets `error`.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
std::string UsageText();

// The per-user data folder: $XDG_DATA_HOME/munchora, else ~/.local/share/munchora, else
// ./munchora-data.
std::filesystem::path DefaultDataDir();

}  // namespace app
