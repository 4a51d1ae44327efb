/*
 * Runs two ad flows and logs their outcomes. The clock tick raises timeValue_, and reaching
 * maxTime_ resets the countdown and runs the whole interstitial step inside the same call, ending
 * in ShowInterstitialADCB. A rewarded request waits in VideoCB until the bridge answers through
 * ShowADCB, which also restarts the countdown. Both flows report through SendEvent, whose record
 * does not belong to the handler and outlives it.
 */
#include "services/MaxADHandler.h"

#include <fstream>

#include <nlohmann/json.hpp>

#include "core/EvtDispatcher.h"
#include "data/Const.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Serialization.h"
#include "engine/platform/Application.h"
#include "services/PZSDKManager.h"

ENG_REGISTER_COMPONENT(MaxADHandler);

MaxADHandler* MaxADHandler::inst_ = nullptr;

namespace {

// Events reported in this engine's run and not yet taken by the console.
std::vector<nlohmann::json>& Recorded() {
    static std::vector<nlohmann::json> events;
    // The static guard registers the clearing once per process, however often Recorded is called.
    static const bool resetRegistered = [] {
        eng::Engine::AddStaticReset([] { Recorded().clear(); });
        return true;
    }();
    (void)resetRegistered;
    return events;
}

}  // namespace

MaxADHandler* MaxADHandler::Inst() {
    if (inst_) return inst_;
    eng::GameObject* go = eng::GameObject::Create("MaxADHandler");
    eng::GameObject::DontDestroyOnLoad(go);
    go->AddComponent<MaxADHandler>();  // Awake sets inst_
    return inst_;
}

void MaxADHandler::Awake() {
    inst_ = this;
    ClickRewardAD = false;
    ClickInterstitialAD = false;
}

void MaxADHandler::OnDestroy() {
    EvtDispatcher::RemoveListener(Events::OnTimeChange,
                                  EvtListener::Bind(this, &MaxADHandler::OnTimeChange));
    // Awake lets a newer instance take over inst_, so an older one being destroyed must not clear
    // it.
    if (inst_ == this) inst_ = nullptr;
}

// ------------------------------------------------------------------ countdown

void MaxADHandler::Init() {
    // Subscribed once even if the start-up runs twice: two listeners would count double.
    auto tick = EvtListener::Bind(this, &MaxADHandler::OnTimeChange);
    EvtDispatcher::RemoveListener(Events::OnTimeChange, tick);
    EvtDispatcher::AddListener(Events::OnTimeChange, tick);
    LoadAD();
}

void MaxADHandler::LoadAD() {
    eng::Log::Debug("MAX AD Ready!!!");
    isInit = true;
}

void MaxADHandler::OnTimeChange() {
    if (!isInit || IsPause) return;
    SetTimeValue(timeValue_ + 1);
    eng::Log::Debug("MaxTime:", maxTime_, "----TimeValue:", timeValue_);
    // SetTimeValue has already checked the limit, and an expiry put the count back to 0, so this
    // check normally finds nothing to do.
    ChackInterstitialTime(false);
}

void MaxADHandler::SetTimeValue(float value) {
    timeValue_ = value;
    // On expiry this call nests: the reset assigns TimeValue and then MaxTime, each raising the
    // event, and the trigger below raises it a third time. Listeners should read the current
    // values, not count events.
    ChackInterstitialTime(false);
    EvtDispatcher::Trigger(Events::OnInterstitialTimeChange);
}

void MaxADHandler::SetMaxTime(float value) {
    // Written as a negation so that NaN is refused as well.
    if (!(value > 0)) {
        eng::Log::Error("MaxADHandler: MaxTime ", value, " refused (must be above 0); stays ",
                        maxTime_);
        return;
    }
    maxTime_ = value;
    // A lowered limit can expire at once: with 50 counted under 9999, setting 40 runs the step
    // here.
    ChackInterstitialTime(true);
    EvtDispatcher::Trigger(Events::OnInterstitialTimeChange);
}

void MaxADHandler::ChackInterstitialTime(bool /*IsFast*/) {
    if (timeValue_ < maxTime_) return;
    // The reset comes before the step because a close run by the step may set MaxTime again; with
    // the old count still standing, that check would start a second step.
    RefreshInterstitialAD(false);
    ShowInterstitial("interbytimer", false);
}

bool MaxADHandler::CanShowInterAD() const {
    return timeValue_ >= float(Const::ADMaxTime);
}

// Once the count has reached the constant, the callback must be stored before SetMaxTime, because
// dropping the limit from 9999 expires the countdown and runs the callback inside that call. Below
// the constant the callback runs first, and SetMaxTime only restores the normal limit.
void MaxADHandler::PanelClose(std::function<void()> closeCB) {
    if (CanShowInterAD()) {
        PanelCloseCB = std::move(closeCB);
    } else if (closeCB) {
        closeCB();
    }
    SetMaxTime(float(Const::ADMaxTime));
}

void MaxADHandler::RefreshInterstitialAD(bool isReward) {
    SetTimeValue(0);
    IsPause = false;
    // After a reward the limit is kept, so a panel holding it at 9999 goes on holding.
    if (!isReward) SetMaxTime(float(Const::ADMaxTime));
}

int MaxADHandler::ConnectionState() {
    eng::NetworkReachability r = eng::Engine::Current().application().internetReachability();
    const char* name = r == eng::NetworkReachability::NotReachable ? "NotReachable"
                       : r == eng::NetworkReachability::ReachableViaCarrierDataNetwork
                           ? "ReachableViaCarrierDataNetwork"
                           : "ReachableViaLocalAreaNetwork";
    eng::Log::Debug("Internet reachability: ", name);
    return r == eng::NetworkReachability::NotReachable ? 0 : 1;
}

// ------------------------------------------------------------------ interstitial step

void MaxADHandler::ShowInterstitial(const std::string& evtName, bool /*IsFast*/) {
    InterstitialEvtName = evtName;
    ClickInterstitialAD = false;
    ReportAd("video_ads_available", "interstitial", evtName,
             IsInterstitialReady() ? "success" : "not_available", 1);
    ReportAd("video_ads_started", "interstitial", InterstitialEvtName, "start", ConnectionState());
    CreateInterstitialAd();
}

void MaxADHandler::CreateInterstitialAd() {
    eng::Log::Debug("插屏广告创建");
    ShowInterstitialADCB(true);
}

void MaxADHandler::ShowInterstitialADCB(bool isShow) {
    eng::Time::SetTimeScale(1);
    // Taken out before it runs: the close may start another PanelClose that stores a new one.
    if (auto close = std::move(PanelCloseCB)) {
        // A moved-from std::function has an unspecified state, so it is emptied explicitly.
        PanelCloseCB = nullptr;
        close();
    }
    ReportAd("video_ads_watch", "interstitial", InterstitialEvtName,
             !isShow               ? "canceled"
             : ClickInterstitialAD ? "clicked"
                                   : "watched",
             ConnectionState());
}

// ------------------------------------------------------------------ rewarded videos

void MaxADHandler::ShowVideo(const std::string& evtName, std::function<void(bool)> cb) {
    ClickRewardAD = false;
    // Kept before the bridge is asked, so an answer arriving during the call finds its requester.
    VideoCB = std::move(cb);
    RewardEvtName = evtName;
    if (!PZSDKManager::Instance) {
        eng::Log::Error("MaxADHandler: no publisher-SDK bridge; rewarded video \"", evtName,
                        "\" not requested");
        return;
    }
    PZSDKManager::Instance->ShowReward(
        "",
        [] {
            // The answer may come after this handler is destroyed; going through inst_ covers that
            // without creating a new handler.
            if (inst_) inst_->ShowADCB(true);
        },
        nullptr, nullptr);
}

void MaxADHandler::ShowADCB(bool isReward) {
    if (!VideoCB) {
        eng::Log::Debug("MaxADHandler: reward with no pending request ignored");
        return;
    }
    ReportAd("video_ads_watch", "rewarded", RewardEvtName,
             !isReward       ? "canceled"
             : ClickRewardAD ? "clicked"
                             : "watched",
             ConnectionState());
    EvtDispatcher::Trigger(Events::OnRewardADStateChange);
    // Runs before the requester, so its callback already finds the count at 0.
    RefreshInterstitialAD(true);
    // Taken out before the call: the requester may ask for the next video at once.
    if (auto cb = std::move(VideoCB)) {
        VideoCB = nullptr;
        cb(isReward);
    }
}

// ------------------------------------------------------------------ analytics

void MaxADHandler::ReportAd(const char* event, const char* adType, const std::string& placement,
                            const char* result, int connection) {
    // The library turns a list of string-keyed pairs into a JSON object.
    SendEvent(event, {{"ad_type", adType},
                      {"placement", placement},
                      {"result", result},
                      {"connection", connection}});
}

void MaxADHandler::SendEvent(const std::string& message, const nlohmann::json& parameters) {
    nlohmann::json event = {
        {"name", message},
        {"params", parameters.is_object() ? parameters : nlohmann::json::object()}};
    eng::Log::Debug("SendEvent ", message, " ", event["params"].dump());
    const auto& dir = eng::Engine::Current().dataDir();
    if (!dir.empty()) {
        std::ofstream out(dir / "analytics.jsonl", std::ios::app);
        if (out) out << event.dump() << '\n';
        // A failed open leaves the stream in a failed state, so this test covers it too.
        if (!out) eng::Log::Error("MaxADHandler: analytics.jsonl could not be written");
    }
    Recorded().push_back(std::move(event));
}

nlohmann::json MaxADHandler::TakeEvents() {
    nlohmann::json events = nlohmann::json::array();
    // Moving leaves null entries behind, which the clear drops.
    for (auto& e : Recorded()) events.push_back(std::move(e));
    Recorded().clear();
    return events;
}
