// The host's restart keeps the simulated device clock going: a phone's clock does not jump back
// to the moment the game was first launched when the game is started again.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/Host.h"
#include "engine/core/Clock.h"

namespace {

TEST(HostTest, ARestartedHeadlessRunGoesOnFromTheClockItReached) {
    auto dir =
        std::filesystem::temp_directory_path() /
        ("munchora-host-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    app::Options options;
    options.headless = true;
    options.dataDir = dir;
    options.clock = "2026-03-01T10:00:00";
    app::Host host(options, {});
    host.Start();
    const double start = host.engine().clock().NowUtcSeconds();
    for (int i = 0; i < 600; ++i) host.Frame();  // ten seconds
    host.engine().clock().Shift(3600);           // and the player moved the clock an hour on
    const double reached = host.engine().clock().NowUtcSeconds();
    EXPECT_NEAR(reached - start, 3610, 0.01);

    host.Restart();
    EXPECT_NEAR(host.engine().clock().NowUtcSeconds(), reached, 0.01);
    host.Frame();
    EXPECT_GT(host.engine().clock().NowUtcSeconds(), reached);
    host.Stop();
    std::filesystem::remove_all(dir);
}

}  // namespace
