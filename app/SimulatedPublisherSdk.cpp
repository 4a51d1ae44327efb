#include "app/SimulatedPublisherSdk.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/JavaBridge.h"
#include "engine/scene/Localization.h"
#include "engine/scene/Resources.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "services/Constants.h"

namespace app {

SimulatedPublisherSdk* SimulatedPublisherSdk::Inst = nullptr;

namespace {

// Gives an empty string when the call has no arguments or its first one is not a string.
std::string FirstString(const eng::JavaCall& call) {
    const std::string* s = call.args.empty() ? nullptr : std::get_if<std::string>(&call.args[0]);
    return s ? *s : std::string();
}

// The stand-in's words in the player's language.
std::string Words(const std::string& term) {
    return eng::Engine::Current().localization().Get(term);
}

// A missing root, child or Text component gives null, so callers simply skip that text.
eng::Text* TextAt(eng::GameObject* root, const char* path) {
    eng::Transform* t = root ? root->transform()->Find(path) : nullptr;
    return t ? t->gameObject()->GetComponent<eng::Text>() : nullptr;
}

}  // namespace

SimulatedPublisherSdk* SimulatedPublisherSdk::Install(eng::Engine& engine) {
    if (!engine.settings().GetBool("sdk.simulated", true)) {
        eng::Log::Debug("Publisher SDK: not simulated (sdk.simulated is false)");
        return nullptr;
    }
    // RegisterJavaSide casts the bridge with static_cast; this check is what makes that cast
    // valid.
    if (!dynamic_cast<eng::RecordingJavaBridge*>(&engine.javaBridge())) {
        eng::Log::Error("Publisher SDK: the Java bridge is not the desktop one; not simulated");
        return nullptr;
    }
    eng::GameObject* go = eng::GameObject::Create("PublisherSdk");
    eng::GameObject::DontDestroyOnLoad(go);
    auto* sdk = go->AddComponent<SimulatedPublisherSdk>();
    sdk->headless_ = engine.headless();
    sdk->rewardDelay_ = engine.settings().GetDouble("sdk.reward_delay_s", -1);
    sdk->RegisterJavaSide(engine);
    Inst = sdk;
    return sdk;
}

void SimulatedPublisherSdk::OnDestroy() {
    // Compared first, so that an older object destroyed after a newer install does not clear the
    // newer pointer.
    if (Inst == this) Inst = nullptr;
}

void SimulatedPublisherSdk::RegisterJavaSide(eng::Engine& engine) {
    auto& bridge = static_cast<eng::RecordingJavaBridge&>(engine.javaBridge());
    eng::Ref<SimulatedPublisherSdk> self(this);
    // Read once here and copied into the handlers; changing the setting later has no effect on
    // this engine.
    const bool loginFails = engine.settings().GetBool("sdk.login_fails", false);

    // Handlers answer nothing once the SDK object is gone (engine teardown).
    auto on = [&bridge, self](const std::string& cls, const char* method, auto fn) {
        // The stored handler owns copies of fn and self. The bridge is captured by reference only
        // in `on`, which is not kept after this function returns.
        bridge.SetHandler(cls, method, [self, fn](const eng::JavaCall& call) -> eng::JavaValue {
            if (SimulatedPublisherSdk* s = self.get()) fn(*s, call);
            return {};
        });
    };

    const std::string sdk = Constants::SdkClass();
    bridge.AddClass(sdk);
    on(sdk, Constants::ShowRewardAd,
       [](SimulatedPublisherSdk& s, const eng::JavaCall& c) { s.OnShowReward(FirstString(c)); });
    on(sdk, Constants::ShowInterstitialAd, [](SimulatedPublisherSdk& s, const eng::JavaCall& c) {
        s.OnShowInterstitial(FirstString(c));
    });
    on(sdk, Constants::Login, [loginFails](SimulatedPublisherSdk& s, const eng::JavaCall&) {
        s.Send(loginFails ? "signInLoginFailure" : "LoginScuess", "", 0);
    });
    on(sdk, Constants::ExitGame, [](SimulatedPublisherSdk&, const eng::JavaCall&) {
        eng::Log::Debug("Publisher SDK: exitGame");
        eng::Engine::Current().application().Quit();
    });

    bridge.AddStaticObject(Constants::PlayerClass, Constants::CurrentActivityField, kActivityClass);
    on(kActivityClass, Constants::SignIn,
       [loginFails](SimulatedPublisherSdk& s, const eng::JavaCall&) {
           s.Send(loginFails ? "signInLoginFailure" : "signInLoginScuess", "", 0);
       });
    on(kActivityClass, Constants::SignInNewWay,
       [](SimulatedPublisherSdk& s, const eng::JavaCall&) { s.Send("signInLoginScuess", "", 0); });

    bridge.AddClass(Constants::ToolsClass);
    // Set directly and not through `on`: these handlers return a value, where `on` returns an
    // empty one, and they need nothing from the SDK object.
    bridge.SetHandler(Constants::ToolsClass, "getTdid", [](const eng::JavaCall&) -> eng::JavaValue {
        return Constants::AnalyticsAppId();
    });
    bridge.SetHandler(
        Constants::ToolsClass, "getTdChannel",
        [](const eng::JavaCall&) -> eng::JavaValue { return Constants::AnalyticsChannel(); });
    bridge.AddClass(Constants::AnalyticsClass);
    bridge.SetHandler(
        Constants::AnalyticsClass, "getDeviceId",
        [](const eng::JavaCall&) -> eng::JavaValue { return std::string("desktop-device"); });
    bridge.AddClass(Constants::CrashReportClass);
}

void SimulatedPublisherSdk::Send(const std::string& function, const std::string& position,
                                 int callbackObj) {
    nlohmann::json msg = {{"function", function},
                          {"message", ""},
                          {"position", position},
                          {"callbackObj", callbackObj}};
    eng::Engine::Current().javaBridge().SendMessage(Constants::BridgeObject,
                                                    Constants::AndroidCallGame, msg.dump());
}

// ------------------------------------------------------------------ rewarded videos

void SimulatedPublisherSdk::OnShowReward(const std::string& position) {
    rewardPending_ = true;
    rewardPosition_ = position;
    rewardWait_ = 0;
    if (!headless_) OpenStandIn(true);
}

bool SimulatedPublisherSdk::GrantReward() {
    if (!rewardPending_) return false;
    rewardPending_ = false;
    Send(Constants::OnReward, rewardPosition_, Constants::CallbackReward);
    if (standInReward_) CloseStandIn();
    return true;
}

void SimulatedPublisherSdk::Update() {
    if (!rewardPending_) return;
    // Unscaled time keeps the wait running while the game is paused or slowed through its time
    // scale.
    rewardWait_ += eng::Engine::Current().time().unscaledDeltaTime();
    if (headless_) {
        // A delay of 3 at 1/60 s a frame grants after about 180 frames; a negative delay leaves
        // the request pending. In the window the wait only changes the texts, and the grant needs
        // the close button.
        if (rewardDelay_ >= 0 && rewardWait_ >= rewardDelay_) GrantReward();
    } else {
        RefreshStandIn();
    }
}

// ------------------------------------------------------------------ interstitials

void SimulatedPublisherSdk::OnShowInterstitial(const std::string& position) {
    Send("InterstitialShow", position, Constants::CallbackInterstitial);
    if (headless_) {
        Send("InterstitialShowClose", position, Constants::CallbackInterstitial);
        return;
    }
    interstitialPosition_ = position;
    OpenStandIn(false);
}

// ------------------------------------------------------------------ the window's stand-in ad

void SimulatedPublisherSdk::OpenStandIn(bool reward) {
    // A rewarded video and an interstitial do not overlap on a phone: a new ad replaces the
    // stand-in, and a replaced interstitial is reported closed.
    if (standIn_) CloseStandIn();
    eng::GameObject* ad =
        eng::Engine::Current().resources().Instantiate("Sdk/SimulatedAd", transform());
    if (!ad) return;  // reported by the loader
    standIn_ = ad;
    standInReward_ = reward;
    if (eng::Text* title = TextAt(ad, "Panel/Title"))
        title->SetText(Words(reward ? "激励视频（模拟）" : "插屏广告（模拟）"));
    eng::Transform* close = ad->transform()->Find("Panel/Close");
    if (auto* button = close ? close->gameObject()->GetComponent<eng::Button>() : nullptr) {
        // A weak handle instead of `this`: a press that arrives after the SDK object is destroyed
        // does nothing.
        eng::Ref<SimulatedPublisherSdk> self(this);
        button->onClick.AddListener([self] {
            if (SimulatedPublisherSdk* s = self.get()) s->OnStandInClose();
        });
    }
    // Fills in the texts at once. An interstitial depends on this call, since Update refreshes
    // only while a reward is pending.
    RefreshStandIn();
}

// Rewrites the countdown and the button label from the current state. An interstitial keeps an
// empty countdown and the plain close label.
void SimulatedPublisherSdk::RefreshStandIn() {
    eng::GameObject* ad = standIn_.get();
    if (!ad) return;
    std::string countdown, label = Words("关闭");
    if (standInReward_) {
        if (rewardDelay_ < 0) {
            countdown = Words("等待发放奖励…");
        } else if (rewardWait_ < rewardDelay_) {
            // "{0}" in the line stands for the seconds left.
            countdown = Words("sdk_RewardIn");
            // Rounded up, so the line does not show 0 while the player still has to wait: with a
            // delay of 3, a wait of 0.5 shows 3 and a wait of 2.2 shows 1. At 3.0 the branch below
            // takes over.
            const std::string seconds = std::to_string(int(std::ceil(rewardDelay_ - rewardWait_)));
            if (size_t at = countdown.find("{0}"); at != std::string::npos)
                countdown.replace(at, 3, seconds);
            label = Words("跳过");
        } else {
            countdown = Words("奖励已获得");
            label = Words("领取奖励");
        }
    }
    if (eng::Text* t = TextAt(ad, "Panel/Countdown")) t->SetText(countdown);
    if (eng::Text* t = TextAt(ad, "Panel/Close/Label")) t->SetText(label);
}

// Three outcomes: an interstitial just closes, a video watched to its end grants, and a video
// closed early answers with a failure. With a negative delay a press on the button counts as early
// however long the wait was.
void SimulatedPublisherSdk::OnStandInClose() {
    if (!standInReward_) {
        CloseStandIn();
        return;
    }
    // The same limit at which RefreshStandIn switches to the claim label, so the button does what
    // it says.
    if (rewardPending_ && rewardDelay_ >= 0 && rewardWait_ >= rewardDelay_) {
        GrantReward();
        return;
    }
    // Closed before the reward: the video counts as skipped.
    if (rewardPending_) {
        rewardPending_ = false;
        Send(Constants::OnAdFailed, rewardPosition_, Constants::CallbackReward);
    }
    CloseStandIn();
}

void SimulatedPublisherSdk::CloseStandIn() {
    if (eng::GameObject* ad = standIn_.get()) eng::GameObject::Destroy(ad);
    standIn_ = nullptr;
    if (!standInReward_)
        Send("InterstitialShowClose", interstitialPosition_, Constants::CallbackInterstitial);
    // Reset last, because the test above needs the kind of the ad being closed.
    standInReward_ = false;
}

}  // namespace app
