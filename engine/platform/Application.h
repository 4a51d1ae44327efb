// Application: what the game asks of the system about itself and around it: the version text,
// the platform, opening a web page in the system browser, internet reachability, quitting.
#pragma once

#include <string>
#include <vector>

namespace eng {

class Engine;

enum class RuntimePlatform { Linux, Android };

enum class NetworkReachability {
    NotReachable,
    ReachableViaCarrierDataNetwork,
    ReachableViaLocalAreaNetwork,
};

class Application {
  public:
    explicit Application(Engine& engine);

    // The build's version text (e.g. "0.1.0").
    static std::string version();
    static RuntimePlatform platform();
    static std::string platformName();  // "Linux", "Android"

    // Opens `url` in the system browser. Only http and https addresses without spaces or
    // control characters are opened; others are refused with one log line (a browser launcher
    // also opens local files and programs). Every opened address is recorded. A headless run
    // only records it; on the desktop `xdg-open` is started directly (no shell; the address is
    // its single argument) and the call returns at once. A missing launcher logs one line;
    // false then, and for refused addresses.
    bool OpenURL(const std::string& url);
    const std::vector<std::string>& openedUrls() const { return openedUrls_; }

    // The setting "net.reachability" decides when present: "none", "carrier" or "lan"
    // ("auto" or absent: detected). Headless runs default to "lan", so a scripted run does not
    // depend on the machine's network; the window detects a network interface that is up.
    NetworkReachability internetReachability() const;

    // Asks the engine to end the run (Engine::Quit).
    void Quit();

  private:
    bool Launch(const std::string& url);
    Engine& engine_;
    std::vector<std::string> openedUrls_;
    mutable bool reportedBadReachability_ = false;
};

}  // namespace eng
