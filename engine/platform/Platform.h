// Platform: what a front end's platform provides to an engine, given to it at construction
// (EngineConfig::platform). The defaults are the desktop's; the browser front end sets its own.
//
//   threads        background work (scene read-aheads, sprite parsing, save-store backups, the
//                  web layer's transfers) runs on threads of its own; false: the same work runs
//                  inline where it is asked for (or is completed by the browser's event loop), with
//                  the same results
//   writeAheadLog  the save store's journal: WAL where shared memory between file handles
//                  exists, a rollback journal where it does not (the browser's file system)
//   storageWritten called after every write that reached the save store's file; a platform whose
//                  files live in memory until flushed (the browser's IndexedDB) persists them here
//   openUrl        opens a web page; empty: the desktop's browser launcher
//   executableDir  the folder of the running program (the packaged assets sit beside it); empty:
//                  found from the process itself
//
// What differs in code rather than in policy is chosen by the build: the web layer's transport
// (libcurl, or the browser's fetch: engine/net/Web.cpp) and the font library (SDL2_ttf in
// engine/window/Fonts.cpp, stb_truetype in engine/web/StbFonts.cpp).
#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <string>

namespace eng {

struct Platform {
    bool threads = true;
    bool writeAheadLog = true;
    std::function<void()> storageWritten;
    std::function<bool(const std::string& url)> openUrl;
    std::filesystem::path executableDir;

    // How std::async work is started: on a thread of its own, or deferred to the moment its
    // result is first asked for (inline).
    std::launch launch() const { return threads ? std::launch::async : std::launch::deferred; }

    // The browser's bundle when built for it, else the desktop's.
    static Platform Default();
};

}  // namespace eng
