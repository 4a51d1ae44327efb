// The real game as a child process, for tests that drive `munchora` from outside: started with
// posix_spawn, its standard input and output either thrown away or connected to pipes the test
// writes and reads, its standard error sent to a file or thrown away.
//
// A GameProcess owns its child: the destructor kills it (SIGKILL) and reaps it if it still runs.
// Writing to a game that has ended fails instead of raising SIGPIPE.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace test {

// Starts the game binary with `args` (after the program name). Each of `in`, `out`, `err` is a
// descriptor the child gets as its standard stream, or -1 for /dev/null. Returns the child's pid,
// or -1 when it could not be started.
pid_t SpawnGame(const std::vector<std::string>& args, int in = -1, int out = -1, int err = -1);

class GameProcess {
  public:
    GameProcess() = default;
    ~GameProcess();
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Starts the game with pipes on its standard input and output; its standard error goes to
    // `errFile` (appended) when given. False when it could not be started.
    bool Start(const std::vector<std::string>& args, const std::filesystem::path& errFile = {});
    bool running() const { return pid_ > 0; }

    // Writes `line` and a newline to the game's input. False when the game no longer reads it.
    bool WriteLine(const std::string& line);
    // The next line of the game's output, without its newline. nullopt at the end of the output
    // or when no whole line came within `timeout`.
    std::optional<std::string> ReadLine(std::chrono::milliseconds timeout);
    // Closes the game's input (the console ends its script there).
    void CloseInput();
    // Waits for the game to end and returns its exit status (128 + signal when killed).
    int Wait();
    void Kill();

  private:
    pid_t pid_ = -1;
    int in_ = -1, out_ = -1;
    std::string buffered_;
};

}  // namespace test
