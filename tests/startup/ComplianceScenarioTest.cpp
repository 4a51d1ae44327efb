// Whole-game compliance scenarios: the console scripts of tests/scenarios/loopback/ run through
// `munchora --headless` on a fresh data folder, with the overlay pointed at a loopback
// ComplianceServer started here (status 1, the identity API, the holiday list, the date server).
// A script's first line "#! --flag value ..." adds options, as for the other scenarios.
#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/engine/storage/TempDir.h"
#include "tests/startup/ComplianceServer.h"
#include "tests/startup/OverlayFixture.h"

extern char** environ;

namespace compliance_test {
namespace {

struct RunResult {
    int status = -1;
    std::string out;
};

// Runs the game binary with `args`, standard output collected (standard error passed through).
RunResult RunGame(const std::vector<std::string>& args) {
    int fds[2];
    if (pipe(fds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, fds[0]);
    std::vector<char*> argv;
    for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    int rc = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    close(fds[1]);
    RunResult r;
    if (rc != 0) {
        close(fds[0]);
        return r;
    }
    char buf[4096];
    ssize_t n;
    while ((n = read(fds[0], buf, sizeof buf)) > 0) r.out.append(buf, size_t(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return r;
}

// The options of a script's "#!" first line.
std::vector<std::string> ScriptOptions(const std::string& script) {
    std::ifstream in(script);
    std::string first;
    std::getline(in, first);
    std::vector<std::string> out;
    if (first.rfind("#!", 0) != 0) return out;
    std::istringstream words(first.substr(2));
    for (std::string w; words >> w;) out.push_back(w);
    return out;
}

class ComplianceScenarioTest : public ::testing::TestWithParam<const char*> {
  protected:
    ComplianceScenarioTest() {
        server.Set(ComplianceServer::kStatusPath, {200, StatusBody(1)});
        server.Set(ComplianceServer::kFestivalPath, {200, R"({"festivals": ["2024-10-01"]})"});
        server.Set(ComplianceServer::kApiPath,
                   {200, R"({"code": "FP00000", "message": "一致", "reqNo": "R1"})"});
        // The server's date follows the scenario's device clock closely enough for the
        // holiday check: a Friday that is no holiday.
        server.SetDate("Fri, 08 Nov 2024 12:15:00 GMT");
    }
    ComplianceServer server;
    test::TempDir data;
};

TEST_P(ComplianceScenarioTest, Runs) {
    const std::string script =
        std::string(MUNCHORA_SOURCE_DIR) + "/tests/scenarios/loopback/" + GetParam() + ".txt";
    std::vector<std::string> args = {MUNCHORA_BINARY,      "--headless", "--data-dir",
                                     data.path().string(), "--script",   script};
    for (const auto& o : ScriptOptions(script)) args.push_back(o);
    for (const auto& [key, path] :
         {std::pair{"compliance.status_url", ComplianceServer::kStatusPath},
          std::pair{"compliance.festival_url", ComplianceServer::kFestivalPath},
          std::pair{"compliance.date_url", ComplianceServer::kDatePath}}) {
        args.push_back("--set");
        args.push_back(std::string(key) + "=" + server.Url(path));
    }
    args.push_back("--set");
    args.push_back("compliance.api_base=" + server.Url());

    RunResult r = RunGame(args);
    EXPECT_EQ(r.status, 0) << r.out;
    EXPECT_EQ(r.out.find("\"error\""), std::string::npos) << r.out;
    EXPECT_GE(server.Count(ComplianceServer::kApiPath), 1u);
    EXPECT_GE(server.Count(ComplianceServer::kFestivalPath), 1u);
}

INSTANTIATE_TEST_SUITE_P(Loopback, ComplianceScenarioTest,
                         ::testing::Values("minor_window", "adult_plays_on"));

}  // namespace
}  // namespace compliance_test
