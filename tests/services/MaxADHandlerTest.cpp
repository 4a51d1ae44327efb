// The ad scheduler: the interstitial countdown and its step, the panel close protocol, rewarded
// videos through the bridge and their analytics.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "tests/services/AdsFixture.h"

namespace {

using nlohmann::json;

class MaxADHandlerTest : public AdsFixture {
  protected:
    int timeEvents = 0;

    void SetUp() override {
        Start();
        static int key;
        EvtDispatcher::AddListener(
            Events::OnInterstitialTimeChange,
            EvtListener::Keyed(this, &key, [this](const EvtArgs&) { ++timeEvents; }));
        MaxADHandler::TakeEvents();
    }
    // Init and the first RefreshInterstitialAD(false), as the game controller starts it.
    void StartCountdown() {
        ads->Init();
        ads->RefreshInterstitialAD(false);
    }
    static json AdEvent(const char* name, const char* type, const char* placement,
                        const char* result) {
        return {
            {"name", name},
            {"params",
             {{"ad_type", type}, {"placement", placement}, {"result", result}, {"connection", 1}}}};
    }
    static json InterstitialEvents() {
        return json::array(
            {AdEvent("video_ads_available", "interstitial", "interbytimer", "success"),
             AdEvent("video_ads_started", "interstitial", "interbytimer", "start"),
             AdEvent("video_ads_watch", "interstitial", "interbytimer", "watched")});
    }
};

TEST_F(MaxADHandlerTest, TicksAreIgnoredBeforeInitAndWhilePaused) {
    Tick(3);  // neither initialised nor running
    EXPECT_EQ(ads->TimeValue(), 0);
    ads->RefreshInterstitialAD(false);  // running, but Init has not run
    Tick(3);
    EXPECT_EQ(ads->TimeValue(), 0);

    ads->Init();
    ads->Init();  // a second start-up does not make the countdown count double
    Tick(3);
    EXPECT_EQ(ads->TimeValue(), 3);
    ads->IsPause = true;
    Tick(3);
    EXPECT_EQ(ads->TimeValue(), 3);
}

TEST_F(MaxADHandlerTest, SeventyFiveTicksRunTheInterstitialStepAndReset) {
    StartCountdown();
    MaxADHandler::TakeEvents();
    Tick(74);
    EXPECT_EQ(ads->TimeValue(), 74);
    EXPECT_TRUE(MaxADHandler::TakeEvents().empty());

    engine->time().SetTimeScale(0.5f);
    timeEvents = 0;
    Tick();
    EXPECT_EQ(ads->TimeValue(), 0);
    EXPECT_EQ(ads->MaxTime(), 75);
    EXPECT_EQ(engine->time().timeScale(), 1);
    EXPECT_GT(timeEvents, 0);
    EXPECT_FALSE(ads->IsPause);
    EXPECT_EQ(MaxADHandler::TakeEvents(), InterstitialEvents());
    Tick(10);  // running again from 0
    EXPECT_EQ(ads->TimeValue(), 10);
}

TEST_F(MaxADHandlerTest, PanelCloseClosesOnceAtOnceOrInsideTheStep) {
    struct Case {
        float timeValue;
        float timeValueWhenClosed;  // what the close action sees
        float timeValueAfter;
        bool step;
    };
    const Case cases[] = {{80, 0, 0, true}, {30, 30, 30, false}, {75, 0, 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timeValue);
        StartCountdown();
        ads->SetMaxTime(9999);  // the panel holds the countdown while it is open
        ads->SetTimeValue(c.timeValue);
        MaxADHandler::TakeEvents();
        int closes = 0;
        float seen = -1;
        ads->PanelClose([&] {
            ++closes;
            seen = ads->TimeValue();
        });
        EXPECT_EQ(closes, 1);
        EXPECT_EQ(seen, c.timeValueWhenClosed);
        EXPECT_EQ(ads->TimeValue(), c.timeValueAfter);
        EXPECT_EQ(ads->MaxTime(), 75);
        EXPECT_FALSE(ads->PanelCloseCB);
        EXPECT_EQ(MaxADHandler::TakeEvents(), c.step ? InterstitialEvents() : json::array());
    }
}

TEST_F(MaxADHandlerTest, AHeldCountdownDoesNotExpire) {
    StartCountdown();
    ads->SetMaxTime(9999);
    Tick(100);
    EXPECT_EQ(ads->TimeValue(), 100);
    EXPECT_TRUE(ads->CanShowInterAD());  // the constant 75, not the held limit
}

TEST_F(MaxADHandlerTest, ALimitOfZeroOrLessIsRefused) {
    StartCountdown();
    for (float bad : {0.0f, -5.0f}) {
        eng::Log::Capture log;
        ads->SetMaxTime(bad);
        EXPECT_EQ(ads->MaxTime(), 75);
        EXPECT_EQ(log.errors().size(), 1u);
    }
    Tick(2);
    EXPECT_EQ(ads->TimeValue(), 2);
}

TEST_F(MaxADHandlerTest, ARewardRestartsTheCountdownAndKeepsMaxTime) {
    StartCountdown();
    ads->SetMaxTime(9999);
    Tick(40);
    std::vector<bool> results;
    ads->RewardEvtName = "";
    ads->ShowVideo("x2fat", [&](bool t) { results.push_back(t); });
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"showRewardAd()"});
    MaxADHandler::TakeEvents();
    int stateChanges = 0;
    static int key;
    EvtDispatcher::AddListener(
        Events::OnRewardADStateChange,
        EvtListener::Keyed(this, &key, [&](const EvtArgs&) { ++stateChanges; }));

    Deliver(R"({"function":"onReward"})");
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_EQ(stateChanges, 1);
    EXPECT_EQ(ads->TimeValue(), 0);
    EXPECT_EQ(ads->MaxTime(), 9999);  // still held
    EXPECT_FALSE(ads->IsPause);
    EXPECT_FALSE(ads->VideoCB);
    EXPECT_EQ(MaxADHandler::TakeEvents(),
              json::array({AdEvent("video_ads_watch", "rewarded", "x2fat", "watched")}));

    // The bridge keeps its reward action: a repeated reward message reaches the scheduler, which
    // has no requester left and does nothing.
    Tick(5);
    Deliver(R"({"function":"onReward"})");
    EXPECT_EQ(results.size(), 1u);
    EXPECT_EQ(stateChanges, 1);
    EXPECT_EQ(ads->TimeValue(), 5);
    EXPECT_TRUE(MaxADHandler::TakeEvents().empty());
}

TEST_F(MaxADHandlerTest, ASecondRequestWithinTwoSecondsIsDroppedButTakesTheReward) {
    StartCountdown();
    std::vector<std::string> rewarded;
    ads->ShowVideo("autoclick", [&](bool) { rewarded.push_back("first"); });
    Run(1);
    ads->ShowVideo("x2fat", [&](bool) { rewarded.push_back("second"); });
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"showRewardAd()"});  // one forwarded

    Deliver(R"({"function":"onReward"})");  // the first ad's reward
    EXPECT_EQ(rewarded, std::vector<std::string>{"second"});
    EXPECT_EQ(ads->RewardEvtName, "x2fat");

    Run(2.5);  // the cool-down is over: the next request is forwarded
    ads->ShowVideo("doubleeat", [&](bool) { rewarded.push_back("third"); });
    EXPECT_EQ(TakeCalls(), std::vector<std::string>{"showRewardAd()"});
}

TEST_F(MaxADHandlerTest, AnalyticsGoToTheDataFolderAsJsonLines) {
    // The fixture's engine has no data folder; one with a folder appends each event.
    test::TempDir data;
    engine.reset();
    eng::EngineConfig cfg;
    cfg.dataDir = data.path();
    eng::Engine withFolder(std::move(cfg));
    MaxADHandler::Inst()->SendEvent("level_start", {{"level", 3}});
    MaxADHandler::Inst()->SendEvent("battle_start", {{"battle_name", "battle_1"}});
    EXPECT_EQ(test::TempDir::ReadAll(data / "analytics.jsonl"),
              R"({"name":"level_start","params":{"level":3}})"
              "\n"
              R"({"name":"battle_start","params":{"battle_name":"battle_1"}})"
              "\n");
    EXPECT_EQ(MaxADHandler::TakeEvents().size(), 2u);
    EXPECT_TRUE(MaxADHandler::TakeEvents().empty());
}

}  // namespace
