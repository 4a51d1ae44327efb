// Constants: the Java contract with the publisher's Android SDK and the publisher account's
// identifiers.
//
// The names of calls, callbacks and the message receiver are fixed by the Java side. The SDK
// class's full name and the account identifiers are deployment settings ("sdk.*" in
// content/settings.json); the getters read them from the current engine and give "" when no
// engine runs or the setting is absent.
#pragma once

#include <string>

struct Constants {
    // --- classes
    // The SDK class: simple name "PolyProxy" in the publisher's package; the full name is the
    // setting "sdk.class".
    static std::string SdkClass();
    static constexpr const char* kSdkClassKey = "sdk.class";
    static constexpr const char* kDefaultSdkClass = "com.quorvex.ads.PolyProxy";
    // The publisher's tools class (analytics app id and channel).
    static constexpr const char* ToolsClass = "com.quorvex.ads.utils.PZTools";
    // The engine's Android player class and its static field holding the current activity.
    static constexpr const char* PlayerClass = "com.munchora.engine.GamePlayer";
    static constexpr const char* CurrentActivityField = "currentActivity";
    // The analytics SDK and the crash-report SDK, as the start-up reaches them.
    static constexpr const char* AnalyticsClass = "com.quorvex.analytics.Tracker";
    static constexpr const char* CrashReportClass = "com.quorvex.crash.CrashReport";

    // --- the receiver of the SDK's messages: the root scene object of this name (the bridge,
    // PZSDKManager) and its two receiving methods. NativeCallGame also resumes the music.
    static constexpr const char* BridgeObject = "PZSDKManager";
    static constexpr const char* AndroidCallGame = "AndroidCallGame";
    static constexpr const char* NativeCallGame = "NativeCallGame";

    // --- calls on the SDK class ("signIn" and "signInNewWay" are calls on the activity)
    static constexpr const char* InitSDK = "initSDK";
    static constexpr const char* ShowBannerAd = "showBannerAd";
    static constexpr const char* CloseBannerAd = "closeBannerAd";
    static constexpr const char* LoadBannerAd = "loadBannerAd";
    static constexpr const char* ShowInterstitialAd = "showInterstitialAd";
    static constexpr const char* ShowNativeAd = "showNativeAd";
    static constexpr const char* ShowNativeAdInterstitial = "showNativeAdInterstitial";
    static constexpr const char* CloseNativeAd = "closeNativeAd";
    static constexpr const char* CloseNativeAdInterstitial = "closeNativeAdInterstitial";
    static constexpr const char* LoadNativeAd = "loadNativeAd";
    static constexpr const char* ShowRewardAd = "showRewardAd";
    static constexpr const char* FullRewardAd = "fullRewardAd";
    static constexpr const char* Login = "login";
    static constexpr const char* ExitGame = "exitGame";
    static constexpr const char* SignIn = "signIn";
    static constexpr const char* SignInNewWay = "signInNewWay";

    // --- callback kinds of the IAdCallback contract
    static constexpr const char* OnAdFailed = "onAdFailed";
    static constexpr const char* OnAdSuccess = "onAdSuccess";
    static constexpr const char* OnReward = "onReward";

    // --- the "callbackObj" of a message: the kind of object concerned
    static constexpr int CallbackBanner = 0;
    static constexpr int CallbackInterstitial = 1;
    static constexpr int CallbackReward = 2;
    static constexpr int CallbackSplash = 3;
    static constexpr int CallbackPermission = 4;
    static constexpr int CallbackGameCenter = 5;

    // --- the publisher account (32 hexadecimal characters each, the crash-report id 10)
    static std::string BannerId();                  // "sdk.banner_id"
    static std::string InterstitialSoundId();       // "sdk.interstitial_sound_id"
    static std::string InterstitialHomeId();        // "sdk.interstitial_home_id"
    static std::string InterstitialAgainId();       // "sdk.interstitial_again_id"
    static std::string FullScreenPauseId();         // "sdk.full_pause_id"
    static std::string FullScreenVideoFailedId();   // "sdk.full_video_failed_id"
    static std::string FullScreenVideoSuccessId();  // "sdk.full_video_success_id"
    static std::string RewardNextLevelId();         // "sdk.reward_next_level_id"
    static std::string AnalyticsAppId();            // "sdk.analytics_app_id"
    static std::string AnalyticsChannel();          // "sdk.analytics_channel"
    static std::string CrashReportAppId();          // "sdk.crash_app_id"
};
