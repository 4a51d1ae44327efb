/*
 * Carries the game's ad and sign-in requests to Java, and turns the SDK's JSON messages into
 * stored actions, signals and time-scale changes. Awake resolves the Java handles and starts the
 * download of the ad timings; OnAdsTimeLoaded ends every outcome with adsTime filled and
 * isLoadFinsh set, which Update depends on. ShowReward stores the two static actions that
 * AndroidCallGame runs when a later message reports the outcome. Both message entry points meet in
 * AndroidCallGame, which validates a message before changing any state.
 */
#include "services/PZSDKManager.h"

#include "core/GameTools.h"
#include "core/ToolManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Serialization.h"
#include "engine/input/Input.h"
#include "engine/net/Web.h"
#include "services/Constants.h"

ENG_REGISTER_COMPONENT(PZSDKManager);

PZSDKManager* PZSDKManager::Instance = nullptr;
std::function<void()> PZSDKManager::RewardAction;
std::function<void()> PZSDKManager::FailedAction;
std::function<void()> PZSDKManager::musicResumeAction;

namespace {

// The static actions belong to one run: a new engine starts without them.
const bool kResetRegistered = [] {
    // The outer lambda runs once, when this constant is initialised, so the reset is registered
    // without any component having been created.
    eng::Engine::AddStaticReset([] {
        PZSDKManager::RewardAction = nullptr;
        PZSDKManager::FailedAction = nullptr;
        PZSDKManager::musicResumeAction = nullptr;
    });
    return true;
}();

// Looks the bridge up on each call instead of keeping a reference, so that calls follow whichever
// engine is current.
eng::JavaBridge& Bridge() {
    return eng::Engine::Current().javaBridge();
}

}  // namespace

// ------------------------------------------------------------------ creation

void PZSDKManager::Awake() {
    Instance = this;
    // Only an object without a parent is marked to survive scene loads; one with a parent is left
    // alone.
    if (!gameObject()->transform()->parent()) eng::GameObject::DontDestroyOnLoad(gameObject());

    eng::JavaBridge& bridge = Bridge();
    std::string sdk = Constants::SdkClass();
    // An absent class is stored as an empty name, which is what HasSdk tests before each SDK call.
    androidClass = bridge.HasClass(sdk) ? sdk : "";
    playerClass = bridge.HasClass(Constants::PlayerClass) ? Constants::PlayerClass : "";
    // The activity is a static field of the player class, so it is only asked for when that class
    // exists. Otherwise the handle stays empty, and both sign-in calls test it.
    mainActivity = playerClass.empty()
                       ? eng::JavaObject{}
                       : bridge.GetStaticObject(playerClass, Constants::CurrentActivityField);
    if (androidClass.empty()) eng::Log::Debug("PZSDKManager: no SDK class ", sdk);

    // With no address configured this finishes before Awake returns, so isLoadFinsh can already be
    // true at the first Update.
    FetchAdsTime();
}

// Drops a download still under way. Instance is cleared only if it still points here, because the
// Awake of a newer bridge may have replaced it.
void PZSDKManager::OnDestroy() {
    if (request_) request_->Abort();
    request_.reset();
    if (Instance == this) Instance = nullptr;
}

void PZSDKManager::FetchAdsTime() {
    eng::Engine& e = eng::Engine::Current();
    std::string url = e.settings().GetString(kTimeUrlKey);
    // A missing address takes the same path as a failed download, so the defaults apply and
    // loading still counts as finished.
    if (url.empty()) {
        OnAdsTimeLoaded(false, "", std::string("no address (setting ") + kTimeUrlKey + ")");
        return;
    }
    // The callback holds a Ref and not a plain pointer: the answer may come after the component is
    // gone, and get() then gives null and the answer is dropped.
    eng::Ref<PZSDKManager> self(this);
    request_ = e.web().Get(url, kFetchTimeout, {}, [self](const eng::WebRequest& r) {
        PZSDKManager* m = self.get();
        if (!m) return;
        const eng::WebResponse& res = r.result();
        std::string error;
        // A non-zero status means that a server answered, which gives a text such as "HTTP 404 Not
        // Found". With status 0 there was no HTTP answer, so the transport's own error text is
        // used.
        if (!res.ok())
            error = res.status ? "HTTP " + std::to_string(res.status) + " " + res.reason
                               : res.errorText;
        m->OnAdsTimeLoaded(res.ok(), res.body, error);
        m->request_.reset();
    });
}

// Three outcomes end here: a readable file, an unreadable one and a failed download. The last two
// store a default AdsTime, so adsTime holds a value on every path.
void PZSDKManager::OnAdsTimeLoaded(bool ok, const std::string& body, const std::string& error) {
    if (!ok) {
        eng::Log::Error("PZSDKManager: ad-timing file not fetched (", error,
                        "); using the defaults");
        adsTime = AdsTime{};
    } else {
        std::string parseError;
        adsTime = AdsTime::Parse(body, parseError);
        if (adsTime) {
            LogAdsTime(*adsTime);
        } else {
            eng::Log::Error("PZSDKManager: ad-timing file unreadable (", parseError,
                            "); using the defaults");
            adsTime = AdsTime{};
        }
    }
    // Set after adsTime has its value, because Update dereferences adsTime without a test once
    // this flag is true.
    isLoadFinsh = true;
}

// Logs the values as read from the file; defaults are not logged here. The switch FeedAd, which
// gates the native placements, is not among them.
void PZSDKManager::LogAdsTime(const AdsTime& t) {
    eng::Log::Debug("插屏时间：", t.ivTime);
    eng::Log::Debug("插屏开关：", t.ivTag);
    eng::Log::Debug("Banner时间：", t.bannerTime);
    eng::Log::Debug("Banner开关：", t.bannerTag);
    eng::Log::Debug("NativeBanner时间：", t.nativeBannerTime);
    eng::Log::Debug("NativeBanner开关：", t.nativeBannerTag);
    eng::Log::Debug("全屏时间：", t.FullAdTime);
    eng::Log::Debug("全屏开关：", t.FullAdTag);
    eng::Log::Debug("信息流时间：", t.messageTime);
    eng::Log::Debug("信息开关：", t.messageAdTag);
    eng::Log::Debug("误触概率：", t.isMissTouch);
}

// ------------------------------------------------------------------ every frame

void PZSDKManager::Update() {
    eng::Engine& e = eng::Engine::Current();
    // The desktop's escape key stands for the Android back key; without the SDK class (no
    // Android side) the exit call does nothing.
    if (e.input().GetKeyDown(eng::Key::Escape)) GameQuit();
    // Neither cool-down advances before the settings are there. A rewarded request made earlier
    // therefore keeps blocking until two seconds of game time after loading has finished.
    if (!isLoadFinsh) return;

    float dt = e.time().deltaTime();
    // Counts up from the 0 that ShowInterstitial sets. With ivTime 30, interstitials are free
    // again in the frame where the sum reaches 30; with ivTime 0, at the next Update.
    if (ShowInterstitialCd) {
        current += dt;
        float limit = float(adsTime->ivTime);
        if (current >= limit) {
            current = limit;
            ShowInterstitialCd = false;
        }
    }
    // Unlike the interstitial count, reaching the limit and clearing the flag take two frames:
    // 1.99 + 0.02 gives 2.01 in one frame, and the next frame sets 2 and clears the flag.
    if (RewardAdcurrent < kRewardCooldown) {
        RewardAdcurrent += dt;
    } else {
        RewardAdcurrent = kRewardCooldown;
        showRewardAdCd = false;
    }
}

// ------------------------------------------------------------------ calls to the SDK

void PZSDKManager::CallSdk(const char* method, const std::string& argument) {
    // The single gate for SDK calls that carry a text argument, so those callers need no class
    // check of their own.
    if (!HasSdk()) return;
    Bridge().CallStatic(androidClass, method, {eng::JavaArg(argument)});
}

void PZSDKManager::ShowBanner(const std::string& position) {
    if (!BannerOn()) return;
    eng::Log::Debug("显示Banner");
    CallSdk(Constants::ShowBannerAd, position);
}

// Not the same as ShowBanner(""): the overload with no argument sends the load call, while an
// empty position sends the show call.
void PZSDKManager::ShowBanner() {
    if (!BannerOn()) return;
    eng::Log::Debug("重新LoadBanner");
    CallSdk(Constants::LoadBannerAd, "");
}

void PZSDKManager::LoadBanner(const std::string& positon) {
    if (!BannerOn()) return;
    eng::Log::Debug("加载Banner");
    CallSdk(Constants::LoadBannerAd, positon);
}

void PZSDKManager::CloseBanner(const std::string& position) {
    if (!BannerOn()) return;
    CallSdk(Constants::CloseBannerAd, position);
}

// The switch is tested first, so with interstitials off, or with the settings not loaded yet, the
// banner is left alone too.
void PZSDKManager::ShowInterstitial(const std::string& position) {
    if (!adsTime || !adsTime->ivTag) return;
    if (!ShowInterstitialCd) {
        eng::Log::Debug("插屏:", position);
        // The cool-down starts only when the request really goes to the SDK; without the class
        // nothing is blocked.
        if (HasSdk()) {
            CallSdk(Constants::ShowInterstitialAd, position);
            current = 0;
            ShowInterstitialCd = true;
        }
    }
    // Runs during a cool-down as well, and CloseBanner still applies its own banner switch.
    CloseBanner("");
}

void PZSDKManager::ShowReward(const std::string& position, std::function<void()> AdRewardEvent,
                              std::function<void()> AdFailedEvent,
                              std::function<void()> /*musicResumeEvent*/) {
    // Refused before the actions are stored, so the actions of the earlier request stay in place
    // for its answer.
    if (showRewardAdCd) {
        eng::Log::Debug("PZSDKManager: rewarded request dropped (cool-down)");
        return;
    }
    // The cool-down begins before the SDK check, so a request that ends in the toast also blocks
    // further ones for two seconds.
    RewardAdcurrent = 0;
    showRewardAdCd = true;
    // Both actions are stored before the SDK is called, so they are in place however soon its
    // answer arrives. They replace those of the previous request.
    FailedAction = std::move(AdFailedEvent);
    RewardAction = std::move(AdRewardEvent);
    if (!HasSdk()) {
        GameTools::AndroidToast("暂无广告！");
        return;
    }
    CallSdk(Constants::ShowRewardAd, position);
}

// Calls the bridge directly because this method takes no argument, so it repeats the class check
// that CallSdk makes for the others.
void PZSDKManager::GameQuit() {
    if (!HasSdk()) return;
    Bridge().CallStatic(androidClass, Constants::ExitGame);
}

void PZSDKManager::signIn() {
    eng::Log::Debug("开始登录");
    // Sign-in goes to the activity and not to the SDK class, so it depends on this handle and not
    // on HasSdk.
    if (!mainActivity) {
        eng::Log::Error("PZSDKManager: signIn needs the activity, which is absent");
        return;
    }
    Bridge().Call(mainActivity, Constants::SignIn);
}

void PZSDKManager::signInNewWay() {
    if (!mainActivity) {
        eng::Log::Error("PZSDKManager: signInNewWay needs the activity, which is absent");
        return;
    }
    Bridge().Call(mainActivity, Constants::SignInNewWay);
}

// No SDK call for a native ad is made here. The placement only hides the banner, and the two
// closing methods bring it back with ShowBanner("").
void PZSDKManager::ShowNativeAd(const std::string& /*position*/) {
    if (!adsTime || !adsTime->FeedAd) return;
    eng::Log::Debug("原生");
    CloseBanner("");
}

void PZSDKManager::CloseNativeAd(const std::string& /*postion*/) {
    if (adsTime && adsTime->FeedAd) ShowBanner("");
}

void PZSDKManager::CloseNativeAdInterstitial(const std::string& /*postion*/) {
    if (adsTime && adsTime->FeedAd) ShowBanner("");
}

// The caller's position is dropped and "" is sent. ShowFullReward comes through here too, so it
// follows the interstitial switch and cool-down and leaves the reward actions untouched.
void PZSDKManager::ShowNativeAdInterstitial(const std::string& /*position*/) {
    ShowInterstitial("");
}

void PZSDKManager::ShowFullReward(const std::string& position) {
    ShowNativeAdInterstitial(position);
}

void PZSDKManager::LoadNativeAd(const std::string&) {}
void PZSDKManager::InitSDK() {}
void PZSDKManager::Permissions() {}
void PZSDKManager::GameEvent(const std::string&) {}
void PZSDKManager::ReYunGameEvent(const std::string&) {}
void PZSDKManager::GotoOppoMsater() {}
void PZSDKManager::AntiEvent() {}

// ------------------------------------------------------------------ messages from the SDK

void PZSDKManager::OnMessage(const std::string& method, const std::string& argument) {
    // Routes by method name; a name that matches neither constant is ignored without a log line.
    if (method == Constants::AndroidCallGame) {
        AndroidCallGame(argument);
    } else if (method == Constants::NativeCallGame) {
        NativeCallGame(argument);
    }
}

// The resume action runs even when AndroidCallGame refused the message, because a refusal is an
// ordinary return.
void PZSDKManager::NativeCallGame(const std::string& msg) {
    AndroidCallGame(msg);
    if (musicResumeAction) {
        auto action = musicResumeAction;  // a copy: the action may replace itself
        action();
    }
}

void PZSDKManager::AndroidCallGame(const std::string& msg) {
    static const char* const kKnown[] = {
        "InterstitialShow",    "InterstitialShowClose", Constants::OnReward,
        Constants::OnAdFailed, Constants::OnAdSuccess,  "ReCallBanner",
        "LoginScuess",         "signInLoginScuess",     "signInLoginFailure"};
    std::string error;
    // Parsed into a local first, so that a refused message leaves the last accepted one in the
    // member.
    std::optional<Message> parsed = Message::Parse(msg, error);
    if (!parsed) {
        eng::Log::Error("PZSDKManager: SDK message ignored (", error, "): ", msg);
        return;
    }
    bool known = false;
    // Compares whole names with case, so "onreward" does not match "onReward". A name handled
    // below must also be in this list, or it never gets that far.
    for (const char* k : kKnown) known = known || parsed->function == k;
    if (!known) {
        eng::Log::Error("PZSDKManager: SDK message with unknown function \"", parsed->function,
                        "\" ignored");
        return;
    }
    message = std::move(*parsed);
    // Refers to the member, since the parsed value has just been moved from.
    const std::string& fn = message.function;
    // Stored actions run through a copy: they may start a new request that replaces them.
    auto run = [](const std::function<void()>& action) {
        if (!action) return;
        auto copy = action;
        copy();
    };
    if (fn == "InterstitialShow") {
        // A time scale of 0 also holds both cool-downs in Update, since they add up game time.
        eng::Time::SetTimeScale(0);
    } else if (fn == "InterstitialShowClose") {
        eng::Time::SetTimeScale(1);
    } else if (fn == Constants::OnReward) {
        run(RewardAction);
    } else if (fn == Constants::OnAdFailed) {
        run(FailedAction);
    } else if (fn == "ReCallBanner") {
        // Takes the overload with no argument, so the banner is reloaded. The banner switch is
        // read when the delay has passed, not when the message arrives.
        ToolManager::inst()->DoAction(60, this, [this] { ShowBanner(); });
    } else if (fn == "LoginScuess") {
        eng::Log::Debug("SDK 登录成功");
        loginSuccedAction.Invoke();
    } else if (fn == "signInLoginScuess") {
        eng::Log::Debug("SDK 默认登录成功");
        loginSuccedAction.Invoke();
    } else if (fn == "signInLoginFailure") {
        eng::Log::Debug("SDK 登录失败");
        loginFailedAction.Invoke();
    }
    // "onAdSuccess": nothing.
}
