// The game in its window, end to end: the munchora executable runs console scripts in a window
// on a virtual X display (Xvfb, software OpenGL) and its screenshots are checked: each is the
// window's size, shows more than one colour, and changes where the script's taps should change it.
#if MUNCHORA_HAS_WINDOW

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/window/PngFile.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

bool OnPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string p = path ? path : "";
    size_t start = 0;
    while (start <= p.size()) {
        const size_t end = p.find(':', start);
        const std::string dir =
            p.substr(start, end == std::string::npos ? std::string::npos : end - start);
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return false;
}

// A virtual X display for the duration of a test.
class Xvfb {
  public:
    // The display name (":N"), or "" when the server did not start.
    std::string Start() {
        int fds[2];
        if (pipe(fds) != 0) return "";
        const std::string fd = std::to_string(fds[1]);
        const char* argv[] = {"Xvfb",        "-displayfd", fd.c_str(), "-screen", "0",
                              "800x1400x24", "-nolisten",  "tcp",      nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
        const int rc =
            posix_spawnp(&pid_, "Xvfb", &actions, nullptr, const_cast<char**>(argv), environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        std::string number;
        if (rc == 0) {
            pollfd p{fds[0], POLLIN, 0};
            char c;
            while (poll(&p, 1, 20000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
        } else {
            pid_ = 0;
        }
        close(fds[0]);
        return number.empty() ? "" : ":" + number;
    }
    ~Xvfb() {
        if (pid_ > 0) {
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }

  private:
    pid_t pid_ = 0;
};

// Runs the game binary with `args` and extra environment; returns its exit status (-1 when it
// had to be killed after `timeout`).
int RunGame(const std::vector<std::string>& args, const std::vector<std::string>& env,
            const fs::path& output, std::chrono::seconds timeout, const fs::path& errors = {},
            const std::vector<std::string>& unset = {}) {
    std::vector<std::string> all = {MUNCHORA_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    for (auto& a : all) argv.push_back(a.data());
    argv.push_back(nullptr);
    std::vector<std::string> envStrings = env;
    for (char** e = environ; *e; ++e) {  // earlier entries win
        const std::string entry = *e;
        bool dropped = false;
        for (const std::string& name : unset) dropped = dropped || entry.rfind(name + "=", 0) == 0;
        if (!dropped) envStrings.push_back(entry);
    }
    std::vector<char*> envp;
    for (auto& e : envStrings) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (!errors.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (rc != 0) return -2;
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    int status = 0;
    while (waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -3;
}

std::string ReadFile(const fs::path& p) {
    std::ifstream in(p);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A picture's pixels, checked to be the window's size and not a single colour.
eng::Bitmap Shot(const fs::path& file, int w, int h) {
    eng::Bitmap b;
    std::string error;
    EXPECT_TRUE(eng::ReadPng(file, b, error)) << error;
    EXPECT_EQ(b.width, w) << file;
    EXPECT_EQ(b.height, h) << file;
    std::set<uint32_t> colours;
    for (size_t i = 0; i < b.pixels.size() && colours.size() < 64; i += 4 * 97)
        colours.insert(uint32_t(b.pixels[i]) << 16 | uint32_t(b.pixels[i + 1]) << 8 |
                       b.pixels[i + 2]);
    EXPECT_GT(colours.size(), 8u) << file << " is (nearly) a single colour";
    return b;
}

// How many pixels of the region (x, y, w, h; from the top-left) differ between two pictures.
int Changed(const eng::Bitmap& a, const eng::Bitmap& b, int x, int y, int w, int h) {
    int n = 0;
    for (int yy = y; yy < y + h && yy < a.height && yy < b.height; ++yy)
        for (int xx = x; xx < x + w && xx < a.width && xx < b.width; ++xx) {
            const uint8_t *p = a.at(xx, yy), *q = b.at(xx, yy);
            n += std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 24;
        }
    return n;
}

class WindowRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!OnPath("Xvfb")) GTEST_SKIP() << "Xvfb is not installed (scripts/install-deps)";
        display_ = xvfb_.Start();
        ASSERT_FALSE(display_.empty()) << "Xvfb did not start";
        dir_ = fs::temp_directory_path() /
               ("munchora-window-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "data");
    }
    void TearDown() override {
        if (!HasFailure() && !dir_.empty()) fs::remove_all(dir_);
    }

    // Runs `script` (lines; "DIR" stands for the test's folder) in a 720 x 1280 window.
    int Run(const std::string& script, std::vector<std::string> extra = {}) {
        std::string text = script;
        for (size_t at; (at = text.find("DIR")) != std::string::npos;)
            text.replace(at, 3, dir_.string());
        std::ofstream(dir_ / "script.txt") << text;
        std::vector<std::string> args = {
            "--data-dir", (dir_ / "data").string(), "--screen", "720x1280",
            "--set",      "window.pace=false",      "--script", (dir_ / "script.txt").string()};
        args.insert(args.end(), extra.begin(), extra.end());
        // The system's X11, D-Bus and OpenGL libraries keep a few hundred bytes to the end of the
        // process, some in modules unloaded by then, which leak suppressions cannot name. The
        // game's own code is leak-checked by the in-process renderer tests and the headless
        // scenarios; this run still checks it for every other memory error.
        const int status = RunGame(
            args, {"DISPLAY=" + display_, "SDL_AUDIODRIVER=dummy", "LSAN_OPTIONS=detect_leaks=0"},
            dir_ / "out.txt", std::chrono::seconds(240));
        output_ = ReadFile(dir_ / "out.txt");
        return status;
    }

    Xvfb xvfb_;
    std::string display_;
    fs::path dir_;
    std::string output_;
};

TEST_F(WindowRunTest, TheDemoScreenDrawsTapsAndShoots) {
    ASSERT_EQ(Run(R"(frames 20
shot DIR/before.png
click Canvas/Button
frames 5
shot DIR/after.png
expect get Canvas/Count text == "Clicks: 1"
quit
)",
                  {"--set", "boot.scene=ConsoleDemo"}),
              0)
        << output_;
    const eng::Bitmap before = Shot(dir_ / "before.png", 720, 1280);
    const eng::Bitmap after = Shot(dir_ / "after.png", 720, 1280);
    // The counter's text (the middle of the screen) changed; the top corner did not.
    EXPECT_GT(Changed(before, after, 60, 600, 600, 80), 50);
    EXPECT_EQ(Changed(before, after, 0, 0, 100, 100), 0);
}

TEST_F(WindowRunTest, WhatIsMissingIsSaidInOneLineAndTheGameGoesOn) {
    std::ofstream(dir_ / "script.txt") << "frames 3\nexpect state frame >= 3\nquit\n";
    struct Case {
        const char* name;
        std::vector<std::string> env, unset, args;
        const char* line;
    } cases[] = {
        {"no display",
         {},
         {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"},
         {},
         "munchora: no display (DISPLAY and WAYLAND_DISPLAY are not set); running headless"},
        {"no OpenGL", {"SDL_VIDEODRIVER=dummy"}, {}, {}, "munchora: no OpenGL ("},
        {"no font",
         {"DISPLAY=" + display_},
         {},
         {"--set", "font.path=no/such/font.ttf"},
         "munchora: no font (the font file no/such/font.ttf (setting font.path) does not exist)"},
        {"no audio device",
         {"DISPLAY=" + display_, "SDL_AUDIODRIVER=none-here"},
         {},
         {},
         "munchora: no audio device ("},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> args = {"--data-dir", (dir_ / "data").string(),
                                         "--set",      "window.pace=false",
                                         "--script",   (dir_ / "script.txt").string()};
        args.insert(args.end(), c.args.begin(), c.args.end());
        std::vector<std::string> env = c.env;
        env.push_back("LSAN_OPTIONS=detect_leaks=0");
        if (std::none_of(env.begin(), env.end(),
                         [](const std::string& e) { return e.rfind("SDL_AUDIODRIVER=", 0) == 0; }))
            env.push_back("SDL_AUDIODRIVER=dummy");
        EXPECT_EQ(RunGame(args, env, dir_ / "out.txt", std::chrono::seconds(120), dir_ / "err.txt",
                          c.unset),
                  0);
        const std::string err = ReadFile(dir_ / "err.txt");
        size_t lines = 0;
        for (size_t at = 0; (at = err.find("munchora: ", at)) != std::string::npos; ++at) ++lines;
        EXPECT_NE(err.find(c.line), std::string::npos) << err;
        EXPECT_EQ(lines, 1u) << err;
        EXPECT_EQ(ReadFile(dir_ / "out.txt").find("error"), std::string::npos);
    }
}

TEST_F(WindowRunTest, TheMainScreenTapsSellsAndShoots) {
    // The main panel opens in the world scene, once the game controller there is ready.
    if (!fs::exists(fs::path(MUNCHORA_CONTENT_DIR) / "scenes" / "S1.json"))
        GTEST_SKIP() << "the world scene S1 is not in the content yet";
    // A first launch: the entry scene's agreement is accepted first.
    ASSERT_EQ(Run(R"(wait 1.2
shot DIR/entry.png
click UserInfo/UserPanel/Accept
wait_panel MainPanel 60
wait 2
shot DIR/main.png
tap 360 640
wait 0.3
tap 360 640
wait 0.3
tap 360 640
wait 0.3
tap 360 640
wait 3
expect state weight > 0
shot DIR/fed.png
click MainPanel/Buttom/Sell
wait 3
shot DIR/sold.png
expect state player.Money > 0
quit
)",
                  // A fresh start keeps the sell button hidden until the tutorial shows it.
                  {"--set", "debug.prefab=Debug/TutorialsDone"}),
              0)
        << output_;
    Shot(dir_ / "entry.png", 720, 1280);
    Shot(dir_ / "main.png", 720, 1280);
    const eng::Bitmap fed = Shot(dir_ / "fed.png", 720, 1280);
    const eng::Bitmap sold = Shot(dir_ / "sold.png", 720, 1280);
    // The money bar sits in the top bar: it shows the new money after the sale.
    EXPECT_GT(Changed(fed, sold, 0, 0, 720, 200), 20);
}

}  // namespace

#endif
