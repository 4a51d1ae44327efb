// The publisher-SDK bridge: the ad-timing file, the gated calls and their cool-downs, the SDK's
// messages, the back key and the missing SDK class.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "services/CallBanner.h"
#include "tests/services/AdsFixture.h"

namespace {

using Calls = std::vector<std::string>;

// These tests drive a PZSDKManager inside an engine whose Java bridge records calls. Requests go
// in through the component and TakeCalls returns what reached the Java side; it also empties the
// record, so an expectation covers the calls since the previous take. Deliver feeds JSON messages
// the other way, as the SDK would send them. Run advances the simulated clock in seconds and
// Frames advances single frames, so cool-downs are checked just before and just after they end.
// Start sets up a new manager with the given ad-timing file.
class PZSDKManagerTest : public AdsFixture {};

TEST_F(PZSDKManagerTest, AdTimingFileOrItsDefaults) {
    struct Case {
        const char* name;
        std::optional<std::string> file;
        int ivTime;
        bool ivTag;
        bool FeedAd;
        bool reported;  // an error line says the defaults are used
    };
    // Two kinds of gap behave differently. A field missing from a good object keeps its own
    // default, so "partial" gives 12 with ivTag still true. A field of the wrong type rejects the
    // whole file: "wrong type" also holds ivTag false, yet the expected value is the default true.
    const Case cases[] = {
        {"full", R"({"status":"1","ivTime":30,"ivTag":false,"FeedAd":true,"FeedAdTime":1.5})", 30,
         false, true, false},
        {"partial", R"({"ivTime":12})", 12, true, false, false},
        {"missing", std::nullopt, 20, true, false, true},
        {"not JSON", "ivTime=30", 20, true, false, true},
        {"not an object", "[1, 2]", 20, true, false, true},
        {"wrong type", R"({"ivTime":"30","ivTag":false})", 20, true, false, true},
        {"fraction for an int", R"({"ivTime":2.5})", 20, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Log::Capture log;
        Start(c.file);
        ASSERT_TRUE(sdk->isLoadFinsh);
        // Asserted rather than expected, because the lines below dereference it.
        ASSERT_TRUE(sdk->adsTime);
        EXPECT_EQ(sdk->adsTime->ivTime, c.ivTime);
        EXPECT_EQ(sdk->adsTime->ivTag, c.ivTag);
        EXPECT_EQ(sdk->adsTime->FeedAd, c.FeedAd);
        EXPECT_EQ(log.errors().size(), c.reported ? 1u : 0u);
        // The line with the interval is logged for an accepted file, so a fallback to the defaults
        // shows up as an error line and no interval line.
        EXPECT_EQ(log.Contains("插屏时间：" + std::to_string(c.ivTime)), !c.reported);
    }
}

TEST_F(PZSDKManagerTest, GatedCallsWaitForTheAdTimingFile) {
    eng::EngineConfig cfg;
    cfg.settings.Set(PZSDKManager::kTimeUrlKey, "file://" + dir.Write("t.json", "{}").string());
    // The engine is built by hand here so that requests can be made before the first frame has
    // loaded the timing file.
    engine = std::make_unique<eng::Engine>(std::move(cfg));
    bridge = dynamic_cast<eng::RecordingJavaBridge*>(&engine->javaBridge());
    bridge->AddClass(Constants::kDefaultSdkClass);
    sdk = eng::GameObject::Create(Constants::BridgeObject)->AddComponent<PZSDKManager>();
    sdk->ShowBanner("home");
    sdk->ShowInterstitial("排行榜");
    // Early requests are dropped, not queued: after the load, the record holds the one banner call
    // made afterwards and nothing from these two.
    EXPECT_TRUE(TakeCalls().empty());
    Frames(1);
    sdk->ShowBanner("home");
    EXPECT_EQ(TakeCalls(), Calls{"showBannerAd(home)"});
}

TEST_F(PZSDKManagerTest, InterstitialCooldownAndBannerHiding) {
    Start(R"({"ivTime":20})");
    sdk->ShowInterstitial("升级界面");
    Run(5);
    sdk->ShowInterstitial("排行榜");  // within the cool-down: not forwarded
    // The banner is closed by both requests, although the second one shows no interstitial. Hiding
    // the banner does not depend on the cool-down.
    EXPECT_EQ(TakeCalls(),
              (Calls{"showInterstitialAd(升级界面)", "closeBannerAd()", "closeBannerAd()"}));
    // This request comes at 19 s, still inside the 20 s. The next comes at 20.5 s and is
    // forwarded, which shows that the dropped requests at 5 s and 19 s did not restart the
    // cool-down.
    Run(14);
    sdk->ShowInterstitial("设置界面");
    EXPECT_EQ(TakeCalls(), Calls{"closeBannerAd()"});
    Run(1.5);
    EXPECT_FALSE(sdk->ShowInterstitialCd);
    // The counter is back at the full interval, ready for the next interstitial.
    EXPECT_EQ(sdk->current, 20);
    sdk->ShowInterstitial("设置界面");
    EXPECT_EQ(TakeCalls(), (Calls{"showInterstitialAd(设置界面)", "closeBannerAd()"}));
    // The food shop's full-screen video is an interstitial with position "".
    Run(21);
    sdk->ShowFullReward("全屏-食物界面");
    EXPECT_EQ(TakeCalls(), (Calls{"showInterstitialAd()", "closeBannerAd()"}));
}

TEST_F(PZSDKManagerTest, SwitchesOffStopTheirCalls) {
    // FeedAd is on here, yet the native calls still produce nothing: they work by showing and
    // closing the banner, and bannerTag is off.
    Start(R"({"ivTag":false,"bannerTag":false,"FeedAd":true})");
    sdk->ShowInterstitial("皮肤界面");
    sdk->ShowBanner("home");
    sdk->ShowBanner();
    sdk->LoadBanner("home");
    sdk->ShowNativeAd("战斗");
    sdk->CloseNativeAd("战斗");
    EXPECT_TRUE(TakeCalls().empty());
    // A request stopped by its switch must not start the cool-down.
    EXPECT_FALSE(sdk->ShowInterstitialCd);

    Start(R"({"FeedAd":true})");  // native placements swap the banner
    // Showing a native placement closes the banner, and both ways of closing the placement bring
    // it back. The placement name is not passed on.
    sdk->ShowNativeAd("战斗");
    sdk->CloseNativeAd("战斗");
    sdk->CloseNativeAdInterstitial("战斗");
    EXPECT_EQ(TakeCalls(), (Calls{"closeBannerAd()", "showBannerAd()", "showBannerAd()"}));
    Start(R"({})");  // FeedAd off by default
    sdk->ShowNativeAd("战斗");
    sdk->CloseNativeAd("战斗");
    EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(PZSDKManagerTest, RewardCooldownDropsRequestsForTwoSeconds) {
    Start();
    int rewards = 0;
    auto reward = [&] { ++rewards; };
    sdk->ShowReward("", reward, nullptr, nullptr);
    Run(1);
    sdk->ShowReward("", reward, nullptr, nullptr);
    EXPECT_EQ(TakeCalls(), Calls{"showRewardAd()"});
    // Now 2.5 s after the forwarded request but 1.5 s after the dropped one. Forwarding at this
    // point proves that a dropped request does not extend the two seconds.
    Run(1.5);
    sdk->ShowReward("", reward, nullptr, nullptr);
    EXPECT_EQ(TakeCalls(), Calls{"showRewardAd()"});

    // The actions are kept: each reward message runs the reward action again.
    Deliver(R"({"function":"onReward","position":"","callbackObj":2})");
    Deliver(R"({"function":"onReward"})");
    EXPECT_EQ(rewards, 2);
    // The earlier message carried 2. A message replaces the stored one as a whole, so a field it
    // leaves out falls back to its default instead of keeping the old value.
    EXPECT_EQ(sdk->message.callbackObj, 0);  // the last message
}

TEST_F(PZSDKManagerTest, MessagesFromTheSdk) {
    Start();
    int failed = 0, succeeded = 0, loginFailed = 0, music = 0;
    // The reward action may be null; the failure action is the one under test.
    sdk->ShowReward(
        "", nullptr, [&] { ++failed; }, nullptr);
    sdk->loginSuccedAction.Add([&] { ++succeeded; });
    sdk->loginFailedAction.Add([&] { ++loginFailed; });

    Deliver(R"({"function":"InterstitialShow","callbackObj":1})");
    // The game stands still while the interstitial is open, and the close message sets the time
    // scale back to 1.
    EXPECT_EQ(engine->time().timeScale(), 0);
    EXPECT_EQ(sdk->message.callbackObj, 1);
    Deliver(R"({"function":"InterstitialShowClose"})");
    EXPECT_EQ(engine->time().timeScale(), 1);
    Deliver(R"({"function":"onAdFailed","position":"p","message":"no fill"})");
    EXPECT_EQ(failed, 1);
    EXPECT_EQ(sdk->message.position, "p");
    EXPECT_EQ(sdk->message.message, "no fill");
    Deliver(R"({"function":"LoginScuess"})");
    Deliver(R"({"function":"signInLoginScuess"})");
    Deliver(R"({"function":"signInLoginFailure"})");
    // Both success messages, LoginScuess and signInLoginScuess, run the same list of actions,
    // hence 2.
    EXPECT_EQ(succeeded, 2);
    EXPECT_EQ(loginFailed, 1);

    // NativeCallGame also resumes the music.
    PZSDKManager::musicResumeAction = [&] { ++music; };
    bridge->SendMessage(Constants::BridgeObject, Constants::NativeCallGame,
                        R"({"function":"onAdSuccess"})");
    Frames(1);
    EXPECT_EQ(music, 1);
    EXPECT_EQ(sdk->message.function, "onAdSuccess");
}

TEST_F(PZSDKManagerTest, BadMessagesChangeNothingAndLogOneLine) {
    Start();
    // A good message first, so that a bad one that overwrites a field or changes the time scale is
    // noticed.
    Deliver(R"({"function":"InterstitialShow","position":"kept"})");
    // The last entry is well-formed JSON with an unknown function. Its position "x" must not
    // replace "kept", so the function has to be recognised before anything is stored.
    for (const char* bad : {"not json", "[1]", R"({"message":"no function"})", R"({"function":3})",
                            R"({"function":"Bogus","position":"x"})"}) {
        SCOPED_TRACE(bad);
        eng::Log::Capture log;
        Deliver(bad);
        EXPECT_EQ(log.errors().size(), 1u);
        EXPECT_EQ(sdk->message.function, "InterstitialShow");
        EXPECT_EQ(sdk->message.position, "kept");
        EXPECT_EQ(engine->time().timeScale(), 0);
    }
}

TEST_F(PZSDKManagerTest, ReCallBannerReloadsTheBannerAMinuteLater) {
    for (bool bannerOn : {true, false}) {
        SCOPED_TRACE(bannerOn);
        // With the banner switched off the message is still accepted, but the delayed load is
        // stopped by the switch.
        Start(bannerOn ? "{}" : R"({"bannerTag":false})");
        Deliver(R"({"function":"ReCallBanner"})");
        Run(59);
        EXPECT_TRUE(TakeCalls().empty());
        // 60.5 s after the message, just past the minute.
        Run(1.5);
        EXPECT_EQ(TakeCalls(), bannerOn ? Calls{"loadBannerAd()"} : Calls{});
    }
}

TEST_F(PZSDKManagerTest, CallBannerReloadsAfterTenSecondsThenEveryFourMinutes) {
    Start();
    sdk->gameObject()->AddComponent<CallBanner>();
    Run(9.5);
    EXPECT_TRUE(TakeCalls().empty());
    Run(1);
    EXPECT_EQ(TakeCalls(), Calls{"loadBannerAd()"});
    // The clock is now at 240.5 s. The four-minute timer counts from the start, not from the first
    // reload; otherwise this load would come at about 250 s.
    Run(230);  // 240 s from the start
    EXPECT_EQ(TakeCalls(), Calls{"loadBannerAd()"});
    // 479.5 s, just short of the third load at 480 s.
    Run(239);
    EXPECT_TRUE(TakeCalls().empty());
    Run(2);
    EXPECT_EQ(TakeCalls(), Calls{"loadBannerAd()"});
}

TEST_F(PZSDKManagerTest, BackKeyCallsExitGame) {
    Start();
    engine->input().QueueKey(eng::Key::Escape, true);
    Frames(1);
    EXPECT_EQ(TakeCalls(), Calls{"exitGame()"});
    // Releasing the key must not ask to exit a second time.
    engine->input().QueueKey(eng::Key::Escape, false);
    Frames(2);
    EXPECT_TRUE(TakeCalls().empty());
}

TEST_F(PZSDKManagerTest, WithoutTheSdkClassOnlyARewardedRequestAnswersWithAToast) {
    // The second argument leaves the SDK class out of the bridge, so androidClass stays empty and
    // the calls meant for that class are not made.
    Start("{}", false);
    EXPECT_EQ(sdk->androidClass, "");
    sdk->ShowBanner("home");
    sdk->ShowInterstitial("排行榜");
    sdk->GameQuit();
    sdk->signIn();  // no activity either
    EXPECT_TRUE(TakeCalls().empty());
    EXPECT_FALSE(sdk->ShowInterstitialCd);
    sdk->ShowReward("", nullptr, nullptr, nullptr);
    // The toast appears in the call record as makeText and also in the bridge's own list of
    // toasts.
    EXPECT_EQ(TakeCalls(), Calls{"makeText(暂无广告！)"});
    EXPECT_EQ(bridge->toasts(), std::vector<std::string>{"暂无广告！"});
    EXPECT_TRUE(sdk->showRewardAdCd);  // the cool-down still runs
}

TEST_F(PZSDKManagerTest, SignInCallsTheActivity) {
    eng::EngineConfig cfg;
    engine = std::make_unique<eng::Engine>(std::move(cfg));
    bridge = dynamic_cast<eng::RecordingJavaBridge*>(&engine->javaBridge());
    // The activity is registered without the SDK class, since signing in goes to the activity and
    // does not need that class.
    eng::JavaObject activity =
        bridge->AddStaticObject(Constants::PlayerClass, Constants::CurrentActivityField, "Act");
    sdk = eng::GameObject::Create(Constants::BridgeObject)->AddComponent<PZSDKManager>();
    EXPECT_EQ(sdk->mainActivity, activity);
    // Drops whatever was recorded during set-up, so the count below covers the two sign-in calls
    // alone.
    bridge->TakeCalls();
    sdk->signIn();
    sdk->signInNewWay();
    // Taken from the bridge itself, because the target object is checked as well as the method
    // name. No frame has run, so sign-in does not wait for the ad-timing file.
    auto calls = bridge->TakeCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].method, "signIn");
    EXPECT_EQ(calls[0].target, activity);
    EXPECT_EQ(calls[1].method, "signInNewWay");
}

}  // namespace
