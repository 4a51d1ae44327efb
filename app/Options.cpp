/*
 * Turns the command line into an Options value and supplies the usage text and the default data
 * folder. Parsing is one left-to-right pass that stops at the first bad argument with a message in
 * `error`. Folders not named on the command line stay empty in the result, because ParseOptions
 * does not call DefaultDataDir itself.
 */
#include "app/Options.h"

#include <cstdio>
#include <cstdlib>

#include "engine/core/Clock.h"

namespace app {

std::string UsageText() {
    return "usage: munchora [--headless] [--script FILE|-] [--data-dir DIR] [--content DIR]\n"
           "                [--seed N] [--clock YYYY-MM-DDTHH:MM:SS] [--set key=value]...\n"
           "                [--screen WxH]\n";
}

// A variable that is set but empty counts as unset; joining onto an empty path would give a folder
// relative to the working directory.
std::filesystem::path DefaultDataDir() {
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x)
        return std::filesystem::path(x) / "munchora";
    if (const char* h = std::getenv("HOME"); h && *h)
        return std::filesystem::path(h) / ".local" / "share" / "munchora";
    return std::filesystem::path("munchora-data");
}

std::optional<Options> ParseOptions(int argc, char** argv, std::string& error) {
    Options o;
    // Takes the argument after the flag and moves the loop index past it, so the value is not read
    // again as an option. With nothing left it sets `error` and returns nullptr.
    auto need = [&](int& i, const char* flag) -> const char* {
        if (i + 1 >= argc) {
            error = std::string(flag) + " needs a value";
            return nullptr;
        }
        return argv[++i];
    };
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        const char* v = nullptr;
        if (a == "--headless") {
            o.headless = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on after this, so a bad option later on the line still fails.
            o.help = true;
        } else if (a == "--script") {
            if (!(v = need(i, "--script"))) return std::nullopt;
            o.script = v;
        } else if (a == "--data-dir") {
            if (!(v = need(i, "--data-dir"))) return std::nullopt;
            o.dataDir = v;
        } else if (a == "--content") {
            if (!(v = need(i, "--content"))) return std::nullopt;
            o.contentDir = v;
        } else if (a == "--seed") {
            if (!(v = need(i, "--seed"))) return std::nullopt;
            char* end = nullptr;
            unsigned long long s = std::strtoull(v, &end, 10);
            // The number must reach the end of the text: "12x" stops at the x and is refused.
            if (!end || *end) {
                error = "--seed needs a whole number";
                return std::nullopt;
            }
            o.seed = s;
        } else if (a == "--clock") {
            if (!(v = need(i, "--clock"))) return std::nullopt;
            // Checked here so that a bad time is reported as an option error; the text itself is
            // what gets stored.
            if (!eng::Clock::ParseLocal(v)) {
                error = "--clock needs YYYY-MM-DDTHH:MM:SS";
                return std::nullopt;
            }
            o.clock = v;
        } else if (a == "--set") {
            if (!(v = need(i, "--set"))) return std::nullopt;
            std::string s = v;
            // The key must not be empty, but the value may be: "a=" passes, "=b" does not.
            if (s.find('=') == std::string::npos || s[0] == '=') {
                error = "--set needs key=value";
                return std::nullopt;
            }
            o.sets.push_back(s);
        } else if (a == "--screen") {
            if (!(v = need(i, "--screen"))) return std::nullopt;
            int w = 0, h = 0;
            if (std::sscanf(v, "%dx%d", &w, &h) != 2 || w < 64 || h < 64 || w > 8192 || h > 8192) {
                error = "--screen needs WxH (64 to 8192 each)";
                return std::nullopt;
            }
            o.screenWidth = w;
            o.screenHeight = h;
        } else {
            error = "unknown option " + a;
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace app
