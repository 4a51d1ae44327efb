// PZSDKManager: the bridge to the publisher's Android SDK, the game's only link to it.
//
// A component of the persistent root object "PZSDKManager" (prefab "Services/PZSDKManager",
// instantiated by the entry scene). The SDK's Java side sends its JSON messages to that object by
// name, to the methods "AndroidCallGame" and "NativeCallGame" (Constants).
//
// At creation it opens the Java handles (the SDK class, the engine's player class and its current
// activity) and fetches the ad-timing file (setting "ads.time_url", 5-second time-out). Until the
// file is handled (read, or replaced by the defaults on any failure) the banner and interstitial
// calls, which are gated by its switches, do nothing, and the cool-downs do not run down.
// Without the SDK class every SDK call does nothing, except a rewarded request, which shows the
// toast "暂无广告！".
//
// Cool-downs (game time): an interstitial forwarded to the SDK blocks the next ones for "ivTime"
// seconds; a rewarded request forwarded blocks the next ones for 2 seconds (a blocked request is
// dropped without an answer). Every frame the back key calls "exitGame".
//
// Messages ("function"): "InterstitialShow" / "InterstitialShowClose" set the time scale to 0 / 1;
// "onReward" / "onAdFailed" run RewardAction / FailedAction (kept for later messages too);
// "ReCallBanner" reloads the banner 60 s of game time later; "LoginScuess" and
// "signInLoginScuess" run loginSuccedAction, "signInLoginFailure" loginFailedAction. A message
// that is not JSON, has no "function" or an unknown one changes nothing and logs one line.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/input/Signal.h"
#include "engine/platform/JavaBridge.h"
#include "services/AdsTime.h"
#include "services/Message.h"

namespace eng {
class WebRequest;
}

class PZSDKManager : public eng::Behaviour {
  public:
    // The bridge; set when its object is created.
    static PZSDKManager* Instance;

    // Seconds a forwarded rewarded request blocks the next ones.
    static constexpr float kRewardCooldown = 2;
    static constexpr double kFetchTimeout = 5;
    static constexpr const char* kTimeUrlKey = "ads.time_url";

    // The last message received.
    Message message;
    // What to run on the next reward / failure message (not cleared after use).
    static std::function<void()> RewardAction;
    static std::function<void()> FailedAction;
    // Run after every message that arrives through NativeCallGame; nothing sets it.
    static std::function<void()> musicResumeAction;
    // Sign-in listeners (the sign-in step adds itself).
    eng::Signal<> loginFailedAction{"PZSDKManager.loginFailedAction"};
    eng::Signal<> loginSuccedAction{"PZSDKManager.loginSuccedAction"};

    // Seconds since the last interstitial shown, and whether interstitials are cooling down.
    float current = 2;
    bool ShowInterstitialCd = false;
    // Seconds since the last rewarded request forwarded, and whether requests are cooling down.
    float RewardAdcurrent = 2;
    bool showRewardAdCd = false;

    // The SDK class and the engine's player class ("" when absent), the player's activity.
    std::string androidClass;
    std::string playerClass;
    eng::JavaObject mainActivity;
    // The ad-timing settings; absent until the file is handled.
    std::optional<AdsTime> adsTime;
    bool isLoadFinsh = false;

    // --- calls to the SDK
    // "showBannerAd"(position) while banners are on; logs "显示Banner" first.
    void ShowBanner(const std::string& position);
    // "loadBannerAd"("") while banners are on (a banner reload); logs "重新LoadBanner" first.
    void ShowBanner();
    // "loadBannerAd"(position) while banners are on; logs "加载Banner".
    void LoadBanner(const std::string& positon);
    // "closeBannerAd"(position) while banners are on.
    void CloseBanner(const std::string& position);
    // "showInterstitialAd"(position) while interstitials are on and not cooling down (which then
    // starts the cool-down); while interstitials are on the banner is always closed.
    void ShowInterstitial(const std::string& position);
    // "showRewardAd"(position) unless cooling down (the request is then dropped whole). Stores
    // the reward and failure actions; musicResumeEvent is not stored.
    void ShowReward(const std::string& position, std::function<void()> AdRewardEvent,
                    std::function<void()> AdFailedEvent, std::function<void()> musicResumeEvent);
    // "exitGame".
    void GameQuit();
    // "signIn" on the activity; logs "开始登录" first.
    void signIn();
    // "signInNewWay" on the activity (the manual sign-in).
    void signInNewWay();

    // --- native-ad placements (while "FeedAd" is on they swap the banner)
    void ShowNativeAd(const std::string& position);
    void CloseNativeAd(const std::string& postion);
    void CloseNativeAdInterstitial(const std::string& postion);
    // An interstitial with position "".
    void ShowNativeAdInterstitial(const std::string& position);
    void ShowFullReward(const std::string& position);
    // No effect.
    void LoadNativeAd(const std::string& position);
    void InitSDK();
    void Permissions();
    void GameEvent(const std::string& name);
    void ReYunGameEvent(const std::string& name);
    void GotoOppoMsater();
    void AntiEvent();

    // --- messages from the SDK
    void AndroidCallGame(const std::string& msg);
    // AndroidCallGame, then musicResumeAction if set.
    void NativeCallGame(const std::string& msg);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;
    void OnMessage(const std::string& method, const std::string& argument) override;

    // Handles the ad-timing file's answer (status and body), or its failure; sets isLoadFinsh.
    void OnAdsTimeLoaded(bool ok, const std::string& body, const std::string& error);

  private:
    bool HasSdk() const { return !androidClass.empty(); }
    bool BannerOn() const { return adsTime && adsTime->bannerTag; }
    void CallSdk(const char* method, const std::string& argument);
    void FetchAdsTime();
    static void LogAdsTime(const AdsTime& t);
    std::shared_ptr<eng::WebRequest> request_;
};
