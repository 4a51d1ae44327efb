/*
 * Runs the game as a child process and trades text lines with it. Start comes first, then Send and
 * Query, then Quit. Query is a Send that reads one line back, so answers are matched to queries
 * only by their order.
 */
#include "tests/playthrough/ConsoleDriver.h"

#include <chrono>

namespace test {

namespace {
// An answer may follow hours of simulated play in the sanitizer build.
constexpr std::chrono::seconds kAnswerTimeout{300};
constexpr size_t kRecentKept = 200;
}  // namespace

ConsoleDriver::ConsoleDriver(std::filesystem::path dataDir, std::filesystem::path logDir)
    : dataDir_(std::move(dataDir)),
      commandLogPath_(logDir / "commands.txt"),
      errorLogPath_(logDir / "stderr.txt"),
      commandLog_(commandLogPath_) {}

void ConsoleDriver::Start(uint64_t seed, const std::vector<std::string>& extraArgs) {
    std::vector<std::string> args = {"--headless",        "--script",        "-",
                                     "--data-dir",        dataDir_.string(), "--seed",
                                     std::to_string(seed)};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    std::string line = "#! munchora";
    for (const auto& a : args) line += " " + a;
    commandLog_ << line << '\n';
    if (!game_.Start(args, errorLogPath_))
        throw ConsoleFailure(std::string("could not start ") + MUNCHORA_BINARY);
}

void ConsoleDriver::Send(const std::string& command) {
    // Recorded before the write, so the log and Tail include a command the game did not take.
    commandLog_ << command << '\n';
    // One call is one entry, even when its text joins several commands with newlines.
    recent_.push_back(command);
    if (recent_.size() > kRecentKept) recent_.pop_front();
    ++sent_;
    if (!game_.WriteLine(command))
        throw ConsoleFailure("the game stopped reading commands at: " + command);
}

nlohmann::json ConsoleDriver::Query(const std::string& command) {
    Send(command);
    std::optional<std::string> line = game_.ReadLine(kAnswerTimeout);
    // Flushed before the checks, so the log holds this command even if one throws.
    commandLog_.flush();
    if (!line) throw ConsoleFailure("no answer to: " + command);
    // With exceptions off, bad JSON comes back as a discarded value instead of a parse error.
    nlohmann::json answer = nlohmann::json::parse(*line, nullptr, false);
    if (answer.is_discarded()) throw ConsoleFailure("not JSON: " + *line);
    if (answer.is_object() && answer.contains("error"))
        throw ConsoleFailure("the game answered " + *line);
    return answer;
}

int ConsoleDriver::Quit() {
    Send("quit");
    commandLog_.flush();
    return game_.Wait();
}

std::string ConsoleDriver::Tail(size_t n) const {
    std::string out;
    // With 200 held and n = 40 this is 160; with 10 held, 0, where plain unsigned subtraction
    // would wrap.
    size_t from = recent_.size() > n ? recent_.size() - n : 0;
    for (size_t i = from; i < recent_.size(); ++i) out += recent_[i] + '\n';
    return out;
}

}  // namespace test
