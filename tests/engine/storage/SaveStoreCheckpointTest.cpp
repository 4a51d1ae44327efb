// The journal is copied into the file by a worker thread: it stays bounded over many writes, and
// a process killed while checkpoints run all the time still leaves a whole record.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/SaveStore.h"
#include "tests/engine/storage/TempDir.h"

namespace {

using eng::Json;

Json Record(int64_t counter) {
    // Some 8 KB that differ from one record to the next, so every write adds pages to the log.
    std::string payload(8000, char('a' + counter % 26));
    return {{"counter", counter}, {"payload", payload}};
}

eng::SaveStoreOptions Checkpointing(int pages) {
    eng::SaveStoreOptions o;
    o.checkpointPages = pages;
    o.backupCount = 0;
    return o;
}

TEST(SaveStoreCheckpointTest, TheJournalStaysBoundedAndTheFileHoldsTheLastRecord) {
    test::TempDir dir;
    const auto wal = dir.path() / "save.db-wal";
    uintmax_t largest = 0;
    {
        eng::SaveStore store(dir.path(), Checkpointing(16));
        for (int64_t i = 0; i < 400; ++i) {
            ASSERT_TRUE(store.Write("PlayerData", Record(i)));
            std::error_code ec;
            largest = std::max(largest, std::filesystem::file_size(wal, ec));
        }
        // Some 3 MB were written; without checkpoints the journal would hold all of them.
        EXPECT_LT(largest, 1u << 20);
    }
    EXPECT_FALSE(std::filesystem::exists(wal));  // closing copied the rest and removed it
    eng::Log::Capture log;
    eng::SaveStore again(dir.path());
    std::optional<Json> rec = again.Read("PlayerData");
    ASSERT_TRUE(rec);
    EXPECT_EQ((*rec)["counter"], 399);
    EXPECT_TRUE(log.errors().empty());
}

// Saves a moment apart, as in play: the worker's copies keep the journal near its threshold, well
// below the four times at which a write copies the rest itself.
TEST(SaveStoreCheckpointTest, TheWorkerCopiesTheJournalBetweenSavesAMomentApart) {
    test::TempDir dir;
    const auto wal = dir.path() / "save.db-wal";
    uintmax_t largest = 0;
    eng::Log::Capture log;
    {
        eng::SaveStore store(dir.path(), Checkpointing(16));
        for (int64_t i = 0; i < 60; ++i) {
            ASSERT_TRUE(store.Write("PlayerData", Record(i)));
            std::error_code ec;
            largest = std::max(largest, std::filesystem::file_size(wal, ec));
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
    EXPECT_LT(largest, 40u * 4096) << "the journal reached " << largest / 4096 << " pages";
    EXPECT_TRUE(log.errors().empty());
}

[[noreturn]] void WriteForever(const std::filesystem::path& dir, int64_t counter, int fd) {
    eng::SaveStore store(dir, Checkpointing(2));  // a checkpoint after nearly every write
    for (;; ++counter) {
        if (!store.Write("PlayerData", Record(counter))) _exit(2);
        if (write(fd, &counter, sizeof counter) != sizeof counter) _exit(3);
    }
}

TEST(SaveStoreCheckpointTest, KilledWhileTheJournalIsCopiedLeavesThePreviousOrTheNewRecord) {
    test::TempDir dir;
    std::mt19937 rng(20270102);
    std::uniform_int_distribution<int> delayUs(0, 20000);
    int64_t verified = -1;
    for (int round = 0; round < 60; ++round) {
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
        const int64_t counter = rec->value("counter", int64_t(-2));
        ASSERT_TRUE(counter == lastDone || counter == lastDone + 1)
            << "round " << round << ": read " << counter << ", last finished " << lastDone;
        ASSERT_EQ(rec->value("payload", ""), Record(counter)["payload"]) << "round " << round;
        verified = counter;
    }
}

}  // namespace
