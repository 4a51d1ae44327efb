// SimulatedPublisherSdk: the desktop stand-in for the publisher's Android SDK, behind the engine's
// recording Java bridge (an Android build talks to the real SDK through JNI instead).
//
// Install() registers the Java side the game talks to: the SDK class (setting "sdk.class"), the
// engine's player class with its current activity, the publisher's tools class and the analytics
// and crash-report classes. The bridge records every call (the console's `calls`). The SDK
// answers the way the real one does, with JSON messages {"function", "message", "position",
// "callbackObj"} sent to the bridge object ("PZSDKManager", method "AndroidCallGame"):
//   showRewardAd        "onReward" once granted: in the window after an on-screen stand-in ad
//                       (a countdown of "sdk.reward_delay_s" seconds, then its close button
//                       grants; closed earlier it answers "onAdFailed"); headless after
//                       "sdk.reward_delay_s" seconds of real time, or, when that is negative,
//                       only through GrantReward (the console's `reward`). A newer request
//                       replaces the pending one.
//   showInterstitialAd  "InterstitialShow", then "InterstitialShowClose": in the window when the
//                       stand-in's close button is pressed, headless at once.
//   login               "LoginScuess"; with "sdk.login_fails" true "signInLoginFailure".
//   signIn (activity)   "signInLoginScuess"; with "sdk.login_fails" true "signInLoginFailure".
//   signInNewWay        "signInLoginScuess" always: it is the player's manual retry.
//   exitGame            ends the application.
//   getTdid / getTdChannel  the settings "sdk.analytics_app_id" / "sdk.analytics_channel".
// Banner and native-ad calls are only recorded. With "sdk.simulated" false nothing is installed:
// the game then finds no SDK class.
//
// The simulated SDK's timing and on-screen stand-in live on the persistent object
// "PublisherSdk"; its delays run on real time (the SDK is outside the game's clock).
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace eng {
class Engine;
class Text;
}  // namespace eng

namespace app {

class SimulatedPublisherSdk : public eng::Behaviour {
  public:
    static constexpr const char* kActivityClass = "com.munchora.engine.GameActivity";

    // The installed SDK of the current engine, or null.
    static SimulatedPublisherSdk* Inst;

    // Installs the SDK on the engine's recording bridge unless "sdk.simulated" is false (or the
    // bridge is not a recording one). Returns the new SDK, or null.
    static SimulatedPublisherSdk* Install(eng::Engine& engine);

    // Grants the pending rewarded video ("onReward"). False when none is pending.
    bool GrantReward();
    bool rewardPending() const { return rewardPending_; }

    void Update() override;
    void OnDestroy() override;

  private:
    void RegisterJavaSide(eng::Engine& engine);
    void Send(const std::string& function, const std::string& position, int callbackObj);
    void OnShowReward(const std::string& position);
    void OnShowInterstitial(const std::string& position);

    // The window's stand-in ad.
    void OpenStandIn(bool reward);
    void CloseStandIn();
    void OnStandInClose();
    void RefreshStandIn();

    bool headless_ = true;
    double rewardDelay_ = -1;
    bool rewardPending_ = false;
    std::string rewardPosition_;
    double rewardWait_ = 0;  // real seconds the pending reward has waited
    std::string interstitialPosition_;
    eng::Ref<eng::GameObject> standIn_;
    bool standInReward_ = false;
};

}  // namespace app
