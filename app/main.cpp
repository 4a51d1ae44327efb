// munchora: the game. With a display it opens the window; with --headless (or without a display)
// it runs the automation console over the game without a window.
#include <chrono>
#include <fstream>
#include <iostream>

#include "app/Console.h"
#include "app/DemoScene.h"
#include "app/GameHooks.h"
#include "app/Host.h"
#include "app/Options.h"
#include "app/WindowModule.h"
#include "engine/core/Log.h"

namespace {

// Where the demo left its files and how to go on from there.
std::string DemoFooter(const app::Options& options) {
    const std::string data = options.dataDir.string();
    return "The save is " + data + "/save.db and the log " + data +
           "/munchora.log.\n"
           "To play in a window, run scripts/run (or munchora without --headless) where there is a "
           "display.\n"
           "To script the game, run munchora --headless --script FILE: one console command a line "
           "(README.md, \"The automation console\"); `state` prints the whole game state as "
           "JSON.\n";
}

}  // namespace

int main(int argc, char** argv) {
    const auto processStart = std::chrono::steady_clock::now();
    std::string error;
    auto options = app::ParseOptions(argc, argv, error);
    if (!options) {
        std::cerr << error << "\n" << app::UsageText();
        return 2;
    }
    if (options->help) {
        std::cout << app::UsageText();
        return 0;
    }
    if (options->contentDir.empty()) {
        const char* env = std::getenv("MUNCHORA_CONTENT_DIR");
        options->contentDir = env && *env ? env : MUNCHORA_CONTENT_DIR;
    }
    if (options->dataDir.empty()) options->dataDir = app::DefaultDataDir();

    // "--set boot.scene=NAME" runs an engine demo scene instead of the game.
    std::string demoScene;
    for (const auto& s : options->sets)
        if (s.rfind("boot.scene=", 0) == 0) demoScene = s.substr(11);
    app::RegisterDemoComponents();
    auto hooks = [&] {
        return demoScene.empty() ? app::CreateGameHooks() : app::CreateDemoHooks(demoScene);
    };
    if (!options->headless) {
        // The window when there is one; otherwise (no display, no OpenGL) headless.
        if (auto status = app::RunWindowModule(*options, hooks(), processStart)) return *status;
        options->headless = true;
    }

    app::Host host(*options, hooks());
    host.Start();
    app::Console console(host, std::cout);
    int status = 0;
    if (options->script.empty()) {
        // No script: the demo (content/demo.txt), which tells what it did, then where things are.
        std::ifstream demo(options->contentDir / "demo.txt");
        status = console.Run(demo);
        if (status == 0) std::cout << DemoFooter(*options);
    } else if (options->script == "-") {
        status = console.Run(std::cin);
    } else {
        std::ifstream in(options->script);
        if (!in) {
            std::cout << "{\"error\": \"cannot read script " << options->script << "\"}\n";
            return 1;
        }
        status = console.Run(in);
    }
    host.Stop();
    return status;
}
