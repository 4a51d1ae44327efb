// MaxADHandler: the game's ad scheduler and its one analytics hook.
//
// Rewarded videos: every ad button asks through ADButton::ShowRewardAD, which reports the request
// and calls ShowVideo; ShowVideo keeps the requester (a newer request replaces it) and asks the
// bridge (PZSDKManager::ShowReward). When the bridge reports the reward, ShowADCB reports it,
// raises OnRewardADStateChange, restarts the interstitial countdown from 0 (MaxTime unchanged) and
// hands the result to the requester once. A failed or skipped video calls nobody back.
//
// Interstitial countdown: paused at first (IsPause) and idle until Init. Each OnTimeChange (about
// once a second of game time) adds 1 to TimeValue; every assignment of TimeValue or MaxTime checks
// the limit and raises OnInterstitialTimeChange. At the limit the countdown is reset (TimeValue 0,
// MaxTime Const::ADMaxTime) and the interstitial step runs at once: time scale 1, the deferred
// panel close (PanelCloseCB) run, the result reported. The interstitials the player sees are asked
// for by panels directly from the bridge.
//
// Panel close protocol: a panel holds the countdown by assigning MaxTime = 9999 when it opens and
// closes through PanelClose(closeCB). The panel always closes inside that call: at once while the
// countdown has time left, else inside the interstitial step it triggers.
//
// Analytics: SendEvent(name, params) takes every event of the game. No back end is attached: the
// events are kept for the automation console (TakeEvents) and, when the run has a data folder,
// appended to "analytics.jsonl" there as one JSON line {"name", "params"} each.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "data/Const.h"
#include "engine/core/Behaviour.h"

class MaxADHandler : public eng::Behaviour {
  public:
    // The handler; created on first use as the persistent object "MaxADHandler".
    static MaxADHandler* Inst();

    // The pending rewarded-video requester; cleared after it is called.
    std::function<void(bool)> VideoCB;
    // Placement names of the current rewarded request and interstitial step.
    std::string RewardEvtName;
    std::string InterstitialEvtName;
    // While true the countdown does not advance.
    bool IsPause = true;
    // Whether the player clicked the current ad; cleared at each request (nothing sets them).
    bool ClickRewardAD = false;
    bool ClickInterstitialAD = false;
    // A panel close deferred until the next interstitial step completes.
    std::function<void()> PanelCloseCB;

    // Subscribes the countdown to OnTimeChange, then LoadAD. Called once by the start-up.
    void Init();
    bool IsInit() const { return isInit; }
    // Logs "MAX AD Ready!!!" and lets the countdown run.
    void LoadAD();

    // The properties TimeValue (seconds counted) and MaxTime (the limit, at first
    // Const::ADMaxTime). Assigning either stores the value, checks the limit, then raises
    // OnInterstitialTimeChange.
    float TimeValue() const { return timeValue_; }
    float MaxTime() const { return maxTime_; }
    void SetTimeValue(float value);
    // A limit of 0 or less is refused (logged): it would expire again on every reset.
    void SetMaxTime(float value);
    // At the limit: reset the countdown and run the interstitial step "interbytimer".
    void ChackInterstitialTime(bool IsFast);
    // TimeValue has reached Const::ADMaxTime (the constant, not MaxTime).
    bool CanShowInterAD() const;
    void PanelClose(std::function<void()> closeCB);
    // TimeValue 0 and running; unless isReward also MaxTime = Const::ADMaxTime.
    void RefreshInterstitialAD(bool isReward);
    // 1 when the device can reach the internet by any means, else 0 (logged).
    int ConnectionState();

    void ShowVideo(const std::string& evtName, std::function<void(bool)> cb);
    bool IsRewardADReady() const { return true; }
    // The bridge's reward: report, raise OnRewardADStateChange, restart the countdown, call the
    // requester. A reward with no pending requester (a repeated or stray message) does nothing.
    void ShowADCB(bool isReward);

    void ShowInterstitial(const std::string& evtName, bool IsFast);
    bool IsInterstitialReady() const { return true; }
    // Logs "插屏广告创建" and completes the step at once.
    void CreateInterstitialAd();
    void ShowInterstitialADCB(bool isShow);

    // Reports the event `message` with its parameters (a JSON object of named values; strings
    // and numbers).
    void SendEvent(const std::string& message, const nlohmann::json& parameters);
    // The events reported since the last call, as [{"name", "params"}], oldest first; the record
    // starts empty again.
    static nlohmann::json TakeEvents();
    // Does nothing (the upgrade panel's hidden debug button calls it).
    void ShowDebug() {}

    // The countdown tick (OnTimeChange).
    void OnTimeChange();

    void Awake() override;
    void OnDestroy() override;

  private:
    static MaxADHandler* inst_;
    void ReportAd(const char* event, const char* adType, const std::string& placement,
                  const char* result, int connection);
    bool isInit = false;
    float timeValue_ = 0;
    float maxTime_ = float(Const::ADMaxTime);
};
