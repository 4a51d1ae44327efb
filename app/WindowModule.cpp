/*
 * Finds the shared library on disk, resolves its C entry point by name and calls it with pointers
 * to the caller's arguments; a failure at any of these steps becomes nullopt.
 */
#include "app/WindowModule.h"

#include <dlfcn.h>

#include <filesystem>
#include <iostream>

namespace app {
namespace {

using RunWindowEntry = bool (*)(const Options*, GameHooks*,
                                const std::chrono::steady_clock::time_point*, int*);

// Follows the link to the running binary, so the result doesn't depend on the working directory:
// /opt/m/munchora gives /opt/m/munchora-window.so. The current directory serves only if the link
// can't be read.
std::filesystem::path ModulePath() {
    std::error_code ec;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    return (ec ? std::filesystem::current_path() : exe.parent_path()) / "munchora-window.so";
}

}  // namespace

std::optional<int> RunWindowModule(const Options& options, GameHooks hooks,
                                   std::chrono::steady_clock::time_point processStart) {
    const std::filesystem::path path = ModulePath();
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        std::cerr << "munchora: this build has no window front end; running headless\n";
        return std::nullopt;
    }
    // Never unloaded: SDL and the drivers it starts may leave handlers behind.
    void* module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    // A failed dlopen and a missing symbol both leave this null, so one dlerror report covers
    // both.
    auto entry =
        module ? reinterpret_cast<RunWindowEntry>(dlsym(module, "munchora_run_window")) : nullptr;
    if (!entry) {
        const char* why = dlerror();
        std::cerr << "munchora: the window front end cannot be loaded (" << (why ? why : "?")
                  << "); running headless\n";
        return std::nullopt;
    }
    int status = 0;
    // False leaves status at 0, which returned as is would read as a successful run.
    if (!entry(&options, &hooks, &processStart, &status)) return std::nullopt;
    return status;
}

}  // namespace app
