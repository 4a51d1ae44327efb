/*
 * Runs the game as a child process and talks to it line by line over two pipes. Start creates the
 * pipes and spawns the child, WriteLine and ReadLine exchange text with it, and Wait or Kill ends
 * the session. Wait is the common clean-up: it closes both pipe ends, reaps the child and resets
 * the members, so the object can be started again.
 */
#include "tests/GameProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

extern char** environ;

namespace test {

pid_t SpawnGame(const std::vector<std::string>& args, int in, int out, int err) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    const int given[3] = {in, out, err};
    for (int fd = 0; fd < 3; ++fd) {
        // A negative descriptor means none was given, and the child gets /dev/null there. The copy
        // made by dup2 does not inherit close-on-exec, so it stays open in the game.
        if (given[fd] >= 0) {
            posix_spawn_file_actions_adddup2(&files, given[fd], fd);
        } else {
            posix_spawn_file_actions_addopen(&files, fd, "/dev/null", fd == 0 ? O_RDONLY : O_WRONLY,
                                             0);
        }
    }
    std::string binary = MUNCHORA_BINARY;
    std::vector<std::string> copies = args;
    // argv points into `binary` and `copies`, so both must stay alive and unchanged until
    // posix_spawn returns.
    std::vector<char*> argv = {binary.data()};
    for (auto& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = -1;
    if (posix_spawn(&pid, binary.c_str(), &files, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

GameProcess::~GameProcess() {
    Kill();
}

bool GameProcess::Start(const std::vector<std::string>& args,
                        const std::filesystem::path& errFile) {
    Kill();
    // A write to a game that has ended must fail with EPIPE, not end the test binary.
    signal(SIGPIPE, SIG_IGN);
    int toGame[2], fromGame[2];
    // Close-on-exec keeps the test's own pipe ends out of the child. If the game inherited the
    // write end of its input, it would never see end of file.
    if (pipe2(toGame, O_CLOEXEC) != 0) return false;
    if (pipe2(fromGame, O_CLOEXEC) != 0) {
        close(toGame[0]);
        close(toGame[1]);
        return false;
    }
    int err = -1;
    if (!errFile.empty())
        err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    pid_ = SpawnGame(args, toGame[0], fromGame[1], err);
    // The child has its own copies; while this process kept fromGame[1] open, ReadLine could not
    // see the game's end.
    close(toGame[0]);
    close(fromGame[1]);
    if (err >= 0) close(err);
    in_ = toGame[1];
    out_ = fromGame[0];
    buffered_.clear();
    if (pid_ <= 0) {
        // No child exists here, so this only closes the two pipe ends.
        Kill();
        return false;
    }
    return true;
}

bool GameProcess::WriteLine(const std::string& line) {
    if (in_ < 0) return false;
    std::string data = line + '\n';
    size_t done = 0;
    while (done < data.size()) {
        // A pipe may take only part of the data, so the loop continues from the first unwritten
        // byte.
        ssize_t n = write(in_, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        done += size_t(n);
    }
    return true;
}

std::optional<std::string> GameProcess::ReadLine(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (true) {
        // Buffered text is searched before the deadline is checked, so a line already received is
        // returned even with a zero timeout. One read may bring several lines: "a\nb" returns "a"
        // and keeps "b" for the next call.
        if (size_t nl = buffered_.find('\n'); nl != std::string::npos) {
            std::string line = buffered_.substr(0, nl);
            buffered_.erase(0, nl + 1);
            return line;
        }
        if (out_ < 0) return std::nullopt;
        // Recomputed on each pass, so interruptions and partial lines do not extend the total
        // timeout.
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        pollfd p{out_, POLLIN, 0};
        int r = poll(&p, 1, int(left.count()));
        if (r < 0 && errno == EINTR) continue;
        if (r <= 0) return std::nullopt;
        char chunk[65536];
        ssize_t n = read(out_, chunk, sizeof chunk);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            close(out_);
            out_ = -1;
            continue;  // a last line without its newline is not a whole answer
        }
        buffered_.append(chunk, size_t(n));
    }
}

void GameProcess::CloseInput() {
    if (in_ >= 0) close(in_);
    in_ = -1;
}

int GameProcess::Wait() {
    // Closing the input first lets a game that reads to end of file finish; the wait below has no
    // time limit.
    CloseInput();
    int status = 0;
    if (pid_ > 0) {
        while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
        }
        pid_ = -1;
    }
    if (out_ >= 0) close(out_);
    out_ = -1;
    // Follows the shell's convention: a child ended by SIGKILL (9) gives 137. With no child,
    // status stays 0 and so does the result.
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void GameProcess::Kill() {
    // The test matters because kill() with pid -1 would signal every process the user may signal.
    if (pid_ > 0) kill(pid_, SIGKILL);
    Wait();
}

}  // namespace test
