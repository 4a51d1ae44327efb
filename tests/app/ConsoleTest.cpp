// The console against a running engine (no game booted): a line's frames run one at a time as
// the front end asks for them, and hostile lines end the run with one error line instead of
// crashing or hanging it.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

#include "app/Console.h"
#include "app/Host.h"

namespace {

class ConsoleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("munchora-console-" +
                std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        app::Options options;
        options.headless = true;
        options.dataDir = dir_;
        options.clock = "2026-03-01T10:00:00";
        host_ = std::make_unique<app::Host>(options, app::GameHooks{});
        host_->Start();
        console_ = std::make_unique<app::Console>(*host_, out_);
    }
    void TearDown() override {
        console_.reset();
        host_.reset();
        std::filesystem::remove_all(dir_);
    }

    long Lines() const {
        const std::string printed = out_.str();
        return long(std::count(printed.begin(), printed.end(), '\n'));
    }

    std::filesystem::path dir_;
    std::unique_ptr<app::Host> host_;
    std::ostringstream out_;
    std::unique_ptr<app::Console> console_;
};

TEST_F(ConsoleTest, ALineRunsItsFramesOneAtATimeAsTheFrontEndDrivesThem) {
    const auto frame = [&] { return long(host_->engine().time().frameCount()); };
    const long start = frame();
    console_->Begin("wait 1", 1);
    EXPECT_TRUE(console_->busy());
    EXPECT_EQ(frame(), start);  // nothing runs before the front end asks for a frame
    for (int i = 0; i < 59; ++i) console_->Frame();
    EXPECT_TRUE(console_->busy());
    console_->Frame();
    EXPECT_FALSE(console_->busy());
    EXPECT_EQ(frame(), start + 60);
    console_->Frame();  // not busy: no frame
    EXPECT_EQ(frame(), start + 60);

    // A repeated command runs its frames as often as it is repeated; queries print at once.
    console_->Begin("repeat 3 frames 2 # six frames", 2);
    int frames = 0;
    for (; console_->busy(); ++frames) console_->Frame();
    EXPECT_EQ(frames, 6);
    console_->Begin("repeat 2 state", 3);
    EXPECT_FALSE(console_->busy());
    EXPECT_EQ(Lines(), 2);
    EXPECT_FALSE(console_->ended());

    // The first failure of a repeated command ends the repeat and the run.
    out_.str("");
    EXPECT_FALSE(console_->RunLine("repeat 5 expect state scene == \"nowhere\"", 4));
    EXPECT_TRUE(console_->ended());
    EXPECT_EQ(console_->status(), 1);
    EXPECT_EQ(Lines(), 1) << out_.str();
    console_->Begin("frames 1", 5);  // the run is over
    EXPECT_FALSE(console_->busy());
}

TEST_F(ConsoleTest, HostileLinesEndTheRunWithOneErrorLine) {
    const std::string deep = std::string(100000, '[') + std::string(100000, ']');
    const std::string lines[] = {
        "expect state panels.99999999999999999999 == 1",
        "expect state panels.18446744073709551616 == 1",
        "expect state panels == " + deep,
        "expect state panels == " + std::string(100000, '['),
        "drag 0 0 100 100 1e9",
        "drag 0 0 1e300 100",
        "wait_panel NoSuchPanel 1e7",
        "clock +1e12d",
        "clock +1e300d",
        "clock -1e300d",
        "clock +3000000d",  // past the year 9999
        "tap 1e300 10",
        "pinch -1e39",
        "wait 1e300",
        "frames 1e300",
    };
    for (const std::string& line : lines) {
        SCOPED_TRACE(line.substr(0, 60));
        out_.str("");
        const double clockBefore = host_->engine().clock().NowUtcSeconds();
        const long framesBefore = long(host_->engine().time().frameCount());
        app::Console console(*host_, out_);
        EXPECT_FALSE(console.RunLine(line, 1));
        EXPECT_EQ(console.status(), 1);
        const std::string printed = out_.str();
        ASSERT_EQ(std::count(printed.begin(), printed.end(), '\n'), 1) << printed;
        auto j = app::Json::parse(printed, nullptr, false);
        ASSERT_TRUE(j.is_object() && j.contains("error")) << printed;
        EXPECT_EQ(host_->engine().clock().NowUtcSeconds(), clockBefore);
        EXPECT_EQ(long(host_->engine().time().frameCount()), framesBefore);
    }
}

}  // namespace
