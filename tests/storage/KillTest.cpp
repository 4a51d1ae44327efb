// The real game killed at random moments: `munchora --headless` plays on one data folder and
// saves all the time (every focus change saves), and is killed with SIGKILL after a random delay,
// 300 times after its first save (30 in the sanitizer build). After every kill the store opens
// without complaint and holds a whole player record: all its fields, merging without a bad field
// into the same record.
#include <gtest/gtest.h>
#include <signal.h>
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
#include "tests/GameProcess.h"
#include "tests/engine/storage/TempDir.h"

namespace {

using nlohmann::json;

// Starts the game on `dataDir` with `script`, its output thrown away.
pid_t StartGame(const std::filesystem::path& dataDir, const std::filesystem::path& script) {
    return test::SpawnGame(
        {"--headless", "--data-dir", dataDir.string(), "--script", script.string()});
}

// The stored player record's text ("" when there is none), read without changing anything.
std::string RecordText(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string text;
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(db, 100);
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(db, "SELECT value FROM records WHERE key = 'PlayerData'", -1, &s,
                               nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            text = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        sqlite3_finalize(s);
    }
    sqlite3_close(db);
    return text;
}

// Starts the game with `script` and kills it once the stored record differs from `before` (the
// game has saved), or after 20 s. The milliseconds that took.
int RunUntilSaved(const std::filesystem::path& data, const std::filesystem::path& script,
                  const std::string& before) {
    auto started = std::chrono::steady_clock::now();
    pid_t pid = StartGame(data, script);
    if (pid <= 0) return -1;
    while (RecordText(data / "save.db") == before &&
           std::chrono::steady_clock::now() - started < std::chrono::seconds(20))
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    int ms = int(std::chrono::duration_cast<std::chrono::milliseconds>(
                     std::chrono::steady_clock::now() - started)
                     .count());
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return ms;
}

// The sanitizer build's game starts ten times slower; the files it leaves are the same, so it
// is killed fewer times there to keep the test near a minute.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MUNCHORA_KILLS_SANITIZED
#endif
#endif
#ifdef MUNCHORA_KILLS_SANITIZED
constexpr int kKills = 30;
#else
constexpr int kKills = 300;
#endif

TEST(KillTest, EveryRestartAfterAKillFindsAWholeRecord) {
    test::TempDir dir;
    const std::filesystem::path data = dir / "data";
    // Play that saves twice a round once the record is loaded and changes it every time (the
    // clock moves the offline stamp), far longer than any delay before the kill. The first launch
    // accepts the user agreement; later ones go through the entry scene by themselves.
    auto writeScript = [&](const char* name, const char* opening) {
        std::ofstream script(dir / name);
        script << opening;
        for (int round = 0; round < 5000; ++round)
            script << "frames 3\nfocus off\nclock +1m\nfocus on\ntap 360 640\n";
    };
    writeScript("first.txt", "wait 1.1\nclick UserInfo/UserPanel/Accept\n");
    writeScript("play.txt", "");
    PlayerData defaults;
    defaults.InitDefault();
    const json fields = defaults.ToJson();

    // The first launch is killed once it has saved, and so is the second (a launch as every
    // later one is); how long the second took to save sets the range of the random delays
    // around it, so the kills fall on the loading and the saves in a slow build too.
    ASSERT_GE(RunUntilSaved(data, dir / "first.txt", ""), 0)
        << "could not start " << MUNCHORA_BINARY;
    const std::string firstRecord = RecordText(data / "save.db");
    ASSERT_FALSE(firstRecord.empty()) << "the game did not save within 20 s";
    const int toSave = RunUntilSaved(data, dir / "play.txt", firstRecord);
    ASSERT_NE(RecordText(data / "save.db"), firstRecord) << "a later launch did not save";

    std::mt19937 rng(20261223);
    std::uniform_int_distribution<int> delayMs(toSave / 2, toSave + toSave / 2 + 100);
    int kills = 0;
    for (int round = 0; round < kKills; ++round) {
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
    EXPECT_EQ(kills, kKills);
}

}  // namespace
