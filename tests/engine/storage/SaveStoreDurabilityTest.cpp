// A process that is killed while it saves never leaves a broken record behind: a child writes
// records in a loop and is killed with SIGKILL at random moments; after every kill the store
// opens cleanly and holds either the last record the child finished or the one it was writing.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <random>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/SaveStore.h"
#include "tests/engine/storage/TempDir.h"

namespace {

using eng::Json;

std::string Checksum(const std::string& s) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a
    for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
    return std::to_string(h);
}

Json MakeRecord(int64_t counter) {
    std::mt19937_64 gen{uint64_t(counter)};
    std::string payload(2000 + gen() % 6000, ' ');
    for (char& c : payload) c = char('a' + gen() % 26);
    return {{"counter", counter}, {"payload", payload}, {"checksum", Checksum(payload)}};
}

// The child: saves records counter, counter + 1, ... and reports each finished save on `fd`.
[[noreturn]] void WriteForever(const std::filesystem::path& dir, int64_t counter, int fd) {
    eng::SaveStore store(dir);
    for (;; ++counter) {
        if (!store.Write("PlayerData", MakeRecord(counter))) _exit(2);
        if (write(fd, &counter, sizeof counter) != sizeof counter) _exit(3);
    }
}

TEST(SaveStoreDurabilityTest, KilledWhileSavingLeavesThePreviousOrTheNewRecord) {
    test::TempDir dir;
    std::mt19937 rng(20240611);
    std::uniform_int_distribution<int> delayUs(0, 15000);
    int64_t verified = -1;  // counter of the record read back after the previous kill
    int recordsSeen = 0;

    for (int round = 0; round < 200; ++round) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            WriteForever(dir.path(), verified + 1, fds[1]);
        }
        close(fds[1]);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;

        int64_t lastDone = verified, n;
        while (read(fds[0], &n, sizeof n) == sizeof n) lastDone = n;
        close(fds[0]);

        eng::Log::Capture log;
        eng::SaveStore store(dir.path());
        ASSERT_TRUE(store.available());
        std::optional<Json> rec = store.Read("PlayerData");
        ASSERT_TRUE(log.errors().empty()) << "round " << round << ": " << log.errors()[0];
        if (!rec) {
            ASSERT_EQ(lastDone, -1) << "round " << round << ": a finished record is gone";
            continue;
        }
        ++recordsSeen;
        ASSERT_TRUE(rec->is_object());
        const std::string payload = rec->value("payload", "");
        ASSERT_EQ(rec->value("checksum", ""), Checksum(payload)) << "round " << round;
        const int64_t counter = rec->value("counter", int64_t(-2));
        ASSERT_TRUE(counter == lastDone || counter == lastDone + 1)
            << "round " << round << ": read " << counter << ", last finished " << lastDone;
        verified = counter;
    }
    EXPECT_GT(recordsSeen, 150);
}

}  // namespace
