// Application services (opening web pages, reachability, quitting) and the recording haptics
// and audio the engine installs by default.
#include "engine/platform/Application.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <chrono>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Haptics.h"
#include "tests/engine/storage/TempDir.h"

namespace {

// Sets PATH for the life of the object.
class ScopedPath {
  public:
    // The old value is copied into a string because the pointer from getenv may no longer be valid
    // once setenv has run.
    explicit ScopedPath(const std::string& value) {
        if (const char* p = getenv("PATH")) old_ = p;
        setenv("PATH", value.c_str(), 1);
    }
    // Runs at the end of the scope, also when a failed ASSERT returns early from the test, so
    // later tests find the PATH they expect.
    ~ScopedPath() { setenv("PATH", old_.c_str(), 1); }

  private:
    std::string old_;
};

// The launcher test passes false; the other tests here pass true.
eng::EngineConfig Config(bool headless) {
    eng::EngineConfig c;
    c.headless = headless;
    return c;
}

TEST(ApplicationTest, OpenURLOnlyAcceptsWebAddresses) {
    eng::Engine engine(Config(true));
    eng::Application& app = engine.application();
    EXPECT_TRUE(app.OpenURL("https://example.org/privacy_policy/"));
    EXPECT_TRUE(app.OpenURL("HTTP://example.org/terms/?a=1&b=2"));
    // Capture starts after the two accepted addresses, so the count below covers the refusals
    // alone.
    eng::Log::Capture log;
    // The list mixes other schemes, an option, a bare path, a web address holding a space or a
    // newline, one with nothing after the scheme, and empty text. A web scheme by itself is
    // therefore not enough to be accepted.
    for (const char* bad : {"file:///etc/passwd", "--help", "javascript:alert(1)", "/usr/bin/sh",
                            "https://example.org/a b", "https://example.org/\n", "https://", ""}) {
        EXPECT_FALSE(app.OpenURL(bad)) << bad;
    }
    // Eight inputs and eight lines: a refusal is logged once.
    EXPECT_EQ(log.errors().size(), 8u);
    // Refused addresses leave no entry, and accepted ones are kept in order exactly as given, with
    // the upper-case scheme unchanged.
    EXPECT_EQ(app.openedUrls(), (std::vector<std::string>{"https://example.org/privacy_policy/",
                                                          "HTTP://example.org/terms/?a=1&b=2"}));
}

TEST(ApplicationTest, DesktopStartsTheLauncherWithTheAddressAsOneArgument) {
    // The script writes its report under a temporary name and then renames it. The wait below
    // takes the existence of xdg-open.args as the sign that the report is complete, so writing to
    // that name directly could let the test read half a file.
    test::TempDir dir;
    // A stand-in launcher that writes its argument count and arguments, one per line.
    dir.Write("xdg-open",
              "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.args.tmp\"\n"
              "mv \"$0.args.tmp\" \"$0.args\"\n");
    // Without the execute permission the script could not be started through PATH.
    std::filesystem::permissions(dir / "xdg-open", std::filesystem::perms::owner_all);
    eng::Engine engine(Config(false));
    // A shell would run the parts in $(...) and backquotes and split the line at ; and |. ${IFS}
    // stands in for the blank, since an address containing a real space is refused before the
    // launcher is reached.
    const std::string url =
        "https://example.org/terms/?q=$(touch${IFS}pwned)&x=`id`;touch${IFS}pwned2|y";
    {
        // The temporary directory comes first so that this xdg-open is found before an installed
        // one. The old PATH stays behind it because the script itself needs mv.
        ScopedPath path(dir.path().string() + ":" + getenv("PATH"));
        ASSERT_TRUE(engine.application().OpenURL(url));
    }
    // The launcher runs on its own; wait (bounded) for its report.
    const auto args = dir / "xdg-open.args";
    // At most 500 waits of 10 ms, about 5 seconds, ending as soon as the report exists.
    for (int i = 0; i < 500 && !std::filesystem::exists(args); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    // The leading 1 is the argument count; an address split into words would give a larger number.
    EXPECT_EQ(test::TempDir::ReadAll(args), "1\n" + url + "\n");
    // Neither touch command may have run, whether in the launcher's directory or in the working
    // directory.
    EXPECT_FALSE(std::filesystem::exists(dir / "pwned"));
    EXPECT_FALSE(std::filesystem::exists("pwned2"));

    test::TempDir empty;
    // PATH now names just an empty directory, so no launcher can be found. Declared after the
    // directory, this object is destroyed first and PATH is restored while the directory object
    // still exists.
    ScopedPath path(empty.path().string());
    eng::Log::Capture log;
    EXPECT_FALSE(engine.application().OpenURL("https://example.org/"));
    EXPECT_EQ(log.errors().size(), 1u);
}

TEST(ApplicationTest, ReachabilityFollowsTheSettingAndIsFixedWhenHeadless) {
    using R = eng::NetworkReachability;
    eng::Engine engine(Config(true));
    // Before the setting is written, the answer is the local network.
    EXPECT_EQ(engine.application().internetReachability(), R::ReachableViaLocalAreaNetwork);
    const std::pair<const char*, R> cases[] = {{"none", R::NotReachable},
                                               {"carrier", R::ReachableViaCarrierDataNetwork},
                                               {"lan", R::ReachableViaLocalAreaNetwork}};
    for (auto [value, expected] : cases) {
        // The same engine is asked again after each change, so the answer has to follow the
        // current setting rather than one read at start-up.
        engine.mutableSettings().Set("net.reachability", value);
        EXPECT_EQ(engine.application().internetReachability(), expected) << value;
    }
}

TEST(ApplicationTest, QuitAsksTheEngineToEndTheRun) {
    eng::Engine engine(Config(true));
    EXPECT_FALSE(engine.quitRequested());
    // Quit raises a request that can be read at once, without a frame having to run.
    engine.application().Quit();
    EXPECT_TRUE(engine.quitRequested());
}

TEST(ApplicationTest, HapticsPlayOnlyNamedPatternsAndAudioRecordsClampedVolumes) {
    eng::Engine engine(Config(true));
    // A cast to a reference throws std::bad_cast if the engine holds another implementation, so a
    // wrong default fails the test here.
    auto& haptics = dynamic_cast<eng::RecordingHaptics&>(engine.haptics());
    for (const char* name : {"warning", "failure", "success", "light", "medium", "heavy", "default",
                             "vibrate", "selection"})
        EXPECT_TRUE(haptics.Play(name)) << name;
    // Names are matched with their case: "vibrate" was accepted above.
    EXPECT_FALSE(haptics.Play("Vibrate"));
    EXPECT_FALSE(haptics.Play("buzz"));
    std::vector<eng::HapticPattern> played = haptics.TakePlayed();
    // Nine accepted names give nine entries; the two refused ones add none. Index 7 is then
    // "vibrate", the eighth name in the list.
    ASSERT_EQ(played.size(), 9u);
    EXPECT_EQ(played[7], eng::HapticPattern::Vibrate);
    EXPECT_STREQ(eng::Haptics::NameOf(played[8]), "selection");

    auto& audio = dynamic_cast<eng::RecordingAudio&>(engine.audio());
    audio.Play("EatSound3");
    // Volumes are held within 0 to 1: 2.0 is recorded as 1.0 and -1.0 as 0.0, while an omitted
    // volume counts as 1.0.
    audio.Play("EatSound4", 2.0f);
    audio.Play("EatSound5", -1.0f);
    EXPECT_EQ(audio.TakePlayed(),
              (std::vector<eng::PlayedSound>{
                  {"EatSound3", 1.0f}, {"EatSound4", 1.0f}, {"EatSound5", 0.0f}}));
}

}  // namespace
