// The desktop's simulated publisher SDK: the Java calls it answers and the messages it sends to
// the bridge object.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/SimulatedPublisherSdk.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Engine.h"
#include "engine/platform/JavaBridge.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "services/Constants.h"

namespace {

using app::SimulatedPublisherSdk;

// Stands in for the bridge object: keeps "function" of every message it receives.
class Receiver : public eng::Behaviour {
  public:
    // In order of arrival. Received() empties the list; a message without a "function" member is
    // kept as "?".
    std::vector<std::string> functions;
    void OnMessage(const std::string& method, const std::string& argument) override {
        EXPECT_EQ(method, Constants::AndroidCallGame);
        functions.push_back(nlohmann::json::parse(argument).value("function", "?"));
    }
};

// Each test calls Start for an engine with its own settings, makes SDK calls through the Java
// bridge and reads the answers from the Receiver on the bridge object.
class SimulatedPublisherSdkTest : public ::testing::Test {
  protected:
    std::unique_ptr<eng::Engine> engine;
    // This and the next two pointers refer to objects of the current engine, so every Start
    // replaces them.
    eng::JavaBridge* bridge = nullptr;
    // Stays null when the settings switch the simulated SDK off.
    SimulatedPublisherSdk* sdk = nullptr;
    Receiver* receiver = nullptr;

    // The overrides go into the configuration before the engine is built from it. Resetting first
    // matters because make_unique would otherwise build the new engine while the old one still
    // exists.
    void Start(std::vector<std::string> settings = {}, bool headless = true) {
        engine.reset();  // a test may start again with other settings
        eng::EngineConfig cfg;
        cfg.contentDir = MUNCHORA_CONTENT_DIR;
        cfg.headless = headless;
        for (const auto& s : settings) cfg.settings.ApplyOverride(s);
        engine = std::make_unique<eng::Engine>(std::move(cfg));
        bridge = &engine->javaBridge();
        sdk = SimulatedPublisherSdk::Install(*engine);
        receiver = eng::GameObject::Create(Constants::BridgeObject)->AddComponent<Receiver>();
    }
    // Runs one frame, then takes the list and leaves it empty, so the next call returns just what
    // came after this one.
    std::vector<std::string> Received() {
        engine->Tick(1.0 / 60.0);
        return std::exchange(receiver->functions, {});
    }
    void Run(double seconds) {
        // Adding 0.5 before the cut to int rounds to the nearest frame, so a product such as 1.4 *
        // 60 that lands slightly below 84 still gives 84.
        for (int i = 0; i < int(seconds * 60 + 0.5); ++i) engine->Tick(1.0 / 60.0);
    }
    void CallSdk(const char* method) {
        bridge->CallStatic(Constants::SdkClass(), method, {std::string("pos")});
    }
    // Null when the object is missing and also when it or a parent is inactive, so a hidden ad
    // counts as no ad.
    eng::Transform* StandIn(const char* path) {
        eng::Transform* t = sdk->transform()->Find(std::string("SimulatedAd/") + path);
        return t && t->gameObject()->activeInHierarchy() ? t : nullptr;
    }
    void PressClose() {
        // A failed ASSERT returns from this helper but not from the test that called it.
        ASSERT_TRUE(StandIn("Panel/Close"));
        StandIn("Panel/Close")->gameObject()->GetComponent<eng::Button>()->Press();
    }
    std::string CountdownText() {
        eng::Transform* t = StandIn("Panel/Countdown");
        return t ? t->gameObject()->GetComponent<eng::Text>()->text() : "";
    }
};

// GrantReward returns false unless an ad is waiting for its reward, both before the first call and
// after the reward was paid. With no delay set, ten seconds of frames bring no reward.
TEST_F(SimulatedPublisherSdkTest, RewardWaitsForTheConsoleOrTheDelay) {
    Start();  // headless, no delay: only GrantReward grants
    EXPECT_TRUE(bridge->HasClass(Constants::kDefaultSdkClass));
    EXPECT_FALSE(sdk->GrantReward());
    CallSdk(Constants::ShowRewardAd);
    Run(10);
    EXPECT_TRUE(receiver->functions.empty());
    EXPECT_TRUE(sdk->GrantReward());
    EXPECT_EQ(Received(), std::vector<std::string>{"onReward"});
    EXPECT_FALSE(sdk->GrantReward());

    Start({"sdk.reward_delay_s=1.5"});
    engine->time().SetTimeScale(0);  // the SDK's delay is real time
    CallSdk(Constants::ShowRewardAd);
    // 84 frames are 1.4 seconds, short of the 1.5 second delay; the 12 frames of the next Run
    // bring it to 1.6.
    Run(1.4);
    EXPECT_TRUE(receiver->functions.empty());
    Run(0.2);
    EXPECT_EQ(receiver->functions, std::vector<std::string>{"onReward"});
    EXPECT_FALSE(sdk->rewardPending());
}

// With login_fails set, Login and SignIn both answer signInLoginFailure, while SignInNewWay still
// succeeds.
TEST_F(SimulatedPublisherSdkTest, AnswersOfTheOtherCalls) {
    struct Case {
        const char* settings;
        std::vector<std::string> login, signIn, signInNewWay;
    };
    const Case cases[] = {
        {"sdk.login_fails=false", {"LoginScuess"}, {"signInLoginScuess"}, {"signInLoginScuess"}},
        {"sdk.login_fails=true",
         {"signInLoginFailure"},
         {"signInLoginFailure"},
         {"signInLoginScuess"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings);
        Start({c.settings});
        CallSdk(Constants::Login);
        EXPECT_EQ(Received(), c.login);
        // The two sign-in methods are called on an instance, so the activity object is fetched
        // from its static field first.
        eng::JavaObject activity =
            bridge->GetStaticObject(Constants::PlayerClass, Constants::CurrentActivityField);
        ASSERT_TRUE(activity);
        bridge->Call(activity, Constants::SignIn);
        EXPECT_EQ(Received(), c.signIn);
        bridge->Call(activity, Constants::SignInNewWay);
        EXPECT_EQ(Received(), c.signInNewWay);
    }

    // Headless, a single call yields both the show and the close message, since there is no window
    // in which to close the ad.
    CallSdk(Constants::ShowInterstitialAd);
    EXPECT_EQ(Received(), (std::vector<std::string>{"InterstitialShow", "InterstitialShowClose"}));
    CallSdk(Constants::ShowBannerAd);  // recorded only
    EXPECT_TRUE(Received().empty());
    auto tdid = bridge->CallStatic(Constants::ToolsClass, "getTdid");
    EXPECT_EQ(std::get<std::string>(tdid), Constants::AnalyticsAppId());
    // Checked before the call as well, so that the request can only come from ExitGame.
    EXPECT_FALSE(engine->quitRequested());
    CallSdk(Constants::ExitGame);
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(SimulatedPublisherSdkTest, SwitchedOffThereIsNoSdkClass) {
    Start({"sdk.simulated=false"});
    EXPECT_EQ(sdk, nullptr);
    EXPECT_FALSE(bridge->HasClass(Constants::kDefaultSdkClass));
    EXPECT_FALSE(bridge->HasClass(Constants::ToolsClass));
}

// With a window the player ends the ad with the close button, and the moment of the press decides
// the answer: before the delay is over it is onAdFailed, after it onReward.
TEST_F(SimulatedPublisherSdkTest, WindowStandInAdCountsDownThenGrants) {
    Start({"sdk.reward_delay_s=2"}, false);
    CallSdk(Constants::ShowRewardAd);
    Run(0.1);
    // About 1.9 seconds are left after 6 frames and the text still says 2, so the remainder is not
    // cut down to 1.
    EXPECT_EQ(CountdownText(), "2 秒后可获得奖励");
    PressClose();  // skipped before the reward
    EXPECT_EQ(Received(), std::vector<std::string>{"onAdFailed"});
    EXPECT_FALSE(StandIn("Panel"));

    CallSdk(Constants::ShowRewardAd);
    // 126 frames pass the two seconds. The text changes, but the message waits for the button.
    Run(2.1);
    EXPECT_EQ(CountdownText(), "奖励已获得");
    EXPECT_TRUE(receiver->functions.empty());  // the player collects it
    PressClose();
    EXPECT_EQ(Received(), std::vector<std::string>{"onReward"});
    EXPECT_FALSE(StandIn("Panel"));

    // Unlike the headless run, the close message comes after the button is pressed.
    CallSdk(Constants::ShowInterstitialAd);
    EXPECT_EQ(Received(), std::vector<std::string>{"InterstitialShow"});
    PressClose();
    EXPECT_EQ(Received(), std::vector<std::string>{"InterstitialShowClose"});
}

}  // namespace
