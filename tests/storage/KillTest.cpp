// The real game killed at random moments: `munchora --headless` plays on one data folder and
// saves all the time (every focus change saves), and is killed with SIGKILL after a random delay,
// 300 times after its first save. After every kill the store opens without complaint and holds a
// whole player record: all its fields, merging without a bad field into the same record.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <random>
#include <thread>

#include <nlohmann/json.hpp>

#include "data/PlayerData.h"
#include "engine/core/Log.h"
#include "engine/storage/SaveStore.h"
#include "tests/engine/storage/TempDir.h"

extern char** environ;

namespace {

using nlohmann::json;

// Starts the game on `dataDir` with `script`, its output thrown away.
pid_t StartGame(const std::filesystem::path& dataDir, const std::filesystem::path& script) {
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
    std::string binary = MUNCHORA_BINARY, data = dataDir.string(), file = script.string();
    std::vector<char*> argv = {
        binary.data(), const_cast<char*>("--headless"), const_cast<char*>("--data-dir"),
        data.data(),   const_cast<char*>("--script"),   file.data(),
        nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, binary.c_str(), &files, nullptr, argv.data(), environ) != 0) pid = -1;
    posix_spawn_file_actions_destroy(&files);
    return pid;
}

// Whether the store file holds a player record, read without changing anything.
bool HasRecord(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    bool found = false;
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 100);
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT 1 FROM records WHERE key = 'PlayerData'", -1, &s,
                               nullptr) == SQLITE_OK)
            found = sqlite3_step(s) == SQLITE_ROW;
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return found;
}

TEST(KillTest, EveryRestartAfterAKillFindsAWholeRecord) {
    test::TempDir dir;
    const std::filesystem::path data = dir / "data";
    // Play that saves twice a round and changes the record every time (the clock moves the
    // offline stamp), far longer than any delay before the kill.
    {
        std::ofstream script(dir / "play.txt");
        for (int round = 0; round < 5000; ++round)
            script << "frames 3\nfocus off\nclock +1m\nfocus on\ntap 360 640\n";
    }
    PlayerData defaults;
    defaults.InitDefault();
    const json fields = defaults.ToJson();

    // The first run is killed once it has saved; how long that took sets the range of the
    // random delays, so the kills fall on saves in a slow build too.
    auto started = std::chrono::steady_clock::now();
    pid_t first = StartGame(data, dir / "play.txt");
    ASSERT_GT(first, 0) << "could not start " << MUNCHORA_BINARY;
    while (!HasRecord(data / "save.db") &&
           std::chrono::steady_clock::now() - started < std::chrono::seconds(20))
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    const auto firstSave = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    kill(first, SIGKILL);
    waitpid(first, nullptr, 0);
    ASSERT_TRUE(HasRecord(data / "save.db")) << "the game did not save within 20 s";

    std::mt19937 rng(20261223);
    std::uniform_int_distribution<int> delayMs(0, std::max(200, int(firstSave.count()) * 3));
    int kills = 0;
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        pid_t pid = StartGame(data, dir / "play.txt");
        ASSERT_GT(pid, 0) << "could not start " << MUNCHORA_BINARY;
        std::this_thread::sleep_for(std::chrono::milliseconds(delayMs(rng)));
        kill(pid, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(pid, &status, 0), pid);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended by itself, status " << status;
        ++kills;

        eng::Log::Capture log;
        eng::SaveStoreOptions noBackups;  // the check itself changes nothing
        noBackups.backupCount = 0;
        eng::SaveStore store(data, noBackups);
        ASSERT_TRUE(store.available());
        std::optional<json> stored = store.Read(PlayerData::kSaveKey);
        ASSERT_TRUE(log.errors().empty()) << log.errors()[0];
        ASSERT_TRUE(stored) << "the saved record is gone";
        ASSERT_TRUE(stored->is_object()) << stored->dump();
        for (auto it = fields.begin(); it != fields.end(); ++it)
            ASSERT_TRUE(stored->contains(it.key())) << "no field " << it.key();
        PlayerData loaded;
        loaded.Fill(*stored);
        ASSERT_TRUE(log.errors().empty()) << log.errors()[0];
        ASSERT_EQ(loaded.ToJson(), *stored);
    }
    for (auto& e : std::filesystem::directory_iterator(data))
        EXPECT_NE(e.path().filename().string().rfind("save-corrupt-", 0), 0u) << e.path();
    EXPECT_EQ(kills, 300);
}

}  // namespace
