// ConsoleDriver: the real game (`munchora --headless --script -`) driven through its automation
// console from a test. Commands are written to the game's input one a line and logged, in order,
// to a file in the run's folder; queries return their one-line JSON answer. A broken run (an
// error answer, the game gone, an answer that is not JSON, no answer in time) throws
// ConsoleFailure, whose message carries the command and the answer; Tail() gives the last
// commands sent, for the report.
#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "tests/GameProcess.h"

namespace test {

struct ConsoleFailure : std::runtime_error {
    using std::runtime_error::runtime_error;
};

class ConsoleDriver {
  public:
    // The game's save store and log live in `dataDir`; the command log and the game's standard
    // error are written to `logDir`.
    ConsoleDriver(std::filesystem::path dataDir, std::filesystem::path logDir);

    // Starts the game with the console on its standard input.
    void Start(uint64_t seed, const std::vector<std::string>& extraArgs = {});
    // Sends a command that prints nothing (tap, wait, click ...). Its failure shows as the
    // answer of the next query.
    void Send(const std::string& command);
    // Sends a query (state, get, calls, events) and returns its answer.
    nlohmann::json Query(const std::string& command);
    // Ends the run with "quit"; returns the game's exit status.
    int Quit();

    // The last `n` commands sent, one a line.
    std::string Tail(size_t n = 40) const;
    const std::filesystem::path& commandLog() const { return commandLogPath_; }
    const std::filesystem::path& errorLog() const { return errorLogPath_; }
    size_t commandsSent() const { return sent_; }

  private:
    std::filesystem::path dataDir_, commandLogPath_, errorLogPath_;
    std::ofstream commandLog_;
    std::deque<std::string> recent_;
    size_t sent_ = 0;
    GameProcess game_;
};

}  // namespace test
