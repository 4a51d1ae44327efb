/*
 * Answers the game's questions about the platform and network and passes its requests on to the
 * system. An address given to OpenURL is checked, then recorded, and then a headless run stops
 * there, the platform's own opener takes it if one is set, or Launch starts xdg-open. Launch forks
 * twice and learns through a pipe whether the launcher's exec worked. Reachability follows a
 * setting first and looks at the machine's interfaces only when the setting leaves it open.
 */
#include "engine/platform/Application.h"

#include <errno.h>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <string.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

#ifndef MUNCHORA_VERSION
#define MUNCHORA_VERSION "0.0.0"
#endif

namespace eng {
namespace {

bool StartsWithNoCase(const std::string& s, const char* prefix) {
    size_t n = strlen(prefix);
    return s.size() > n && strncasecmp(s.c_str(), prefix, n) == 0;
}

bool IsWebAddress(const std::string& url) {
    if (!StartsWithNoCase(url, "http://") && !StartsWithNoCase(url, "https://")) return false;
    // Unsigned, because bytes from 0x80 up would be negative in a signed char and the test below
    // would refuse UTF-8 text as control characters.
    for (unsigned char c : url)
        if (c <= 0x20 || c == 0x7F) return false;
    return true;
}

// The address as it may appear in a log line.
std::string Printable(const std::string& url) {
    std::string out = url.substr(0, 200);
    for (char& c : out)
        if ((unsigned char)c < 0x20 || c == 0x7F) c = '?';
    return out;
}

// The launcher's full path, searched in PATH; empty when there is none.
std::string FindProgram(const char* name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    size_t start = 0;
    // For "/a:/b" (size 5) start goes 0, 3, 6 and the loop ends; the last entry needs no colon
    // after it.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        // Shells read an empty PATH entry as the current directory; here it is skipped, so a
        // launcher is not picked up from wherever the game was started.
        if (!dir.empty()) {
            std::string candidate = dir + "/" + name;
            if (access(candidate.c_str(), X_OK) == 0) return candidate;
        }
        start = end + 1;
    }
    return {};
}

bool HasNetworkInterface() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool found = false;
    for (ifaddrs* a = list; a && !found; a = a->ifa_next) {
        // getifaddrs lists interfaces without an address with a null ifa_addr, so this test must
        // come before sa_family is read.
        if (!a->ifa_addr || (a->ifa_flags & IFF_LOOPBACK)) continue;
        if (!(a->ifa_flags & IFF_UP) || !(a->ifa_flags & IFF_RUNNING)) continue;
        // An interface can also be listed with a link-layer entry; only an IPv4 or IPv6 address
        // counts.
        found = a->ifa_addr->sa_family == AF_INET || a->ifa_addr->sa_family == AF_INET6;
    }
    freeifaddrs(list);
    return found;
}

}  // namespace

Application::Application(Engine& engine) : engine_(engine) {}

std::string Application::version() {
    return MUNCHORA_VERSION;
}

RuntimePlatform Application::platform() {
#ifdef __ANDROID__
    return RuntimePlatform::Android;
#else
    return RuntimePlatform::Linux;
#endif
}

std::string Application::platformName() {
    return platform() == RuntimePlatform::Android ? "Android" : "Linux";
}

bool Application::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Error("OpenURL: refused \"", Printable(url),
                   "\": only http and https addresses open in the browser");
        return false;
    }
    // Recorded before the launch is tried, so an address whose launcher fails to start is in the
    // list too.
    openedUrls_.push_back(url);
    if (engine_.headless()) {
        Log::Debug("OpenURL (headless, not opened): ", url);
        return true;
    }
    if (engine_.platform().openUrl) return engine_.platform().openUrl(url);
    return Launch(url);
}

bool Application::Launch(const std::string& url) {
    const std::string program = FindProgram("xdg-open");
    if (program.empty()) {
        Log::Error("OpenURL: no browser launcher (xdg-open) found; ", Printable(url),
                   " not opened");
        return false;
    }
    // Everything the children need is prepared here: between fork and exec only
    // async-signal-safe calls are made.
    const char* argv[] = {program.c_str(), url.c_str(), nullptr};
    int report[2];  // the grandchild writes errno here when exec fails; closed on exec
    if (pipe2(report, O_CLOEXEC) != 0) {
        Log::Error("OpenURL: ", strerror(errno));
        return false;
    }
    pid_t child = fork();
    if (child == 0) {
        // The child starts the launcher in a grandchild and exits at once, so the launcher is
        // never left as a zombie of the game and may outlive it.
        pid_t grandchild = fork();
        if (grandchild != 0) _exit(grandchild < 0 ? 1 : 0);
        // A session of its own keeps terminal signals such as Ctrl+C for the game from reaching
        // the launcher.
        setsid();
        int devnull = open("/dev/null", O_RDWR);
        if (devnull >= 0) {  // keep the console's standard output clean
            dup2(devnull, STDIN_FILENO);
            dup2(devnull, STDOUT_FILENO);
        }
        execv(argv[0], const_cast<char* const*>(argv));
        // Reached only when execv failed; errno is saved before write can change it.
        int err = errno;
        [[maybe_unused]] ssize_t n = write(report[1], &err, sizeof err);
        // _exit skips the exit handlers and stdio buffers copied from the game, which would
        // otherwise run or be flushed twice.
        _exit(127);
    }
    // The parent must drop its copy of the write end before reading, or the read below would never
    // see end of file.
    close(report[1]);
    if (child < 0) {
        close(report[0]);
        Log::Error("OpenURL: ", strerror(errno));
        return false;
    }
    int status = 0;
    // Reaps the short-lived child; a signal that interrupts the wait only repeats it.
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    int err = 0;
    ssize_t n;
    // Waits until the grandchild execs or exits. A successful exec closes the write end and gives
    // 0 bytes; a failed one gives the errno value.
    while ((n = read(report[0], &err, sizeof err)) < 0 && errno == EINTR) {
    }
    close(report[0]);
    if (n > 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        Log::Error("OpenURL: could not start ", program, ": ",
                   n > 0 ? strerror(err) : "fork failed");
        return false;
    }
    // True means that the launcher was started, not that a page was shown.
    return true;
}

NetworkReachability Application::internetReachability() const {
    const std::string mode = engine_.settings().GetString("net.reachability", "auto");
    if (mode == "none") return NetworkReachability::NotReachable;
    if (mode == "carrier") return NetworkReachability::ReachableViaCarrierDataNetwork;
    if (mode == "lan") return NetworkReachability::ReachableViaLocalAreaNetwork;
    // An unknown value is reported once per Application, then treated as a request to detect. That
    // holds in a headless run too, since the shortcut below needs exactly "auto".
    if (mode != "auto" && !reportedBadReachability_) {
        reportedBadReachability_ = true;
        Log::Error("Setting net.reachability: unknown value \"", mode,
                   "\" (none, carrier, lan or auto); detecting");
    }
    if (engine_.headless() && mode == "auto")
        return NetworkReachability::ReachableViaLocalAreaNetwork;
    // Detection does not tell a carrier network from a local one: a usable interface of either
    // kind is reported as the local area network.
    return HasNetworkInterface() ? NetworkReachability::ReachableViaLocalAreaNetwork
                                 : NetworkReachability::NotReachable;
}

void Application::Quit() {
    engine_.Quit();
}

}  // namespace eng
