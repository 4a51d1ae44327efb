// OfflineControl: measures the time the player was away. It records the moment of play every
// second (on OnTimeChange) in PlayerData::OfflineTime, and whenever the application gains focus
// (and once when it starts) it opens the offline panel if more than 5 minutes have passed since
// the recorded moment, or when earnings shown before are still waiting in the record. The
// earnings for the time away are settled by the offline panel.
//
// One check lives for the whole run: the world scene's copy is kept across scene changes, so the
// stamp goes on moving while the home scene is shown (time there is play), and a later copy of
// the world scene, loaded again on the way back, removes itself.
//
// The stamp is the 64-bit binary date form of the local time: 100-nanosecond ticks since
// 1 January of year 1, converted to universal time, with the top bit set to mark a local time.
// 0 means never recorded.
//
// Device clock changes (the rule is written in content/README.md, "Clock changes"): time away is
// never negative (a clock set back reads as 0) and never more than kMaxOfflineMinutes, and the
// stamp never moves back, so no stretch of device time counts as time away twice.
#pragma once

#include <cstdint>

#include "core/EvtDispatcher.h"
#include "engine/core/Behaviour.h"

class OfflineControl : public eng::Behaviour {
  public:
    static OfflineControl* Inst;

    // Absences longer than this many minutes open the offline panel.
    static constexpr double kOfflineMinutes = 5;
    // The longest time away reported (30 days); a clock set further ahead reads as this.
    static constexpr double kMaxOfflineMinutes = 30 * 24 * 60;

    // OfflineTime = the stamp of now, unless the recorded stamp is later (the device clock was
    // set back): then it stays until the clock passes it. The OnTimeChange listener.
    // Frames that run while the application has no focus are no play: the stamp stays at the
    // moment focus was lost, so an absence is measured from there even when frames run before
    // focus returns.
    void SaveTime(const EvtArgs& args = {});
    // Minutes (with fraction) from the recorded stamp to now, within [0, kMaxOfflineMinutes]:
    // 0 while the device clock is behind the stamp. The unclamped value is logged at debug level.
    double GetOfflineTime() const;
    // Opens the offline panel after a long absence and gives it the minutes away (SetTime),
    // records now, and (the first time only) starts recording every second.
    void Init();
    // Minutes away as offline earnings count them: `minutes` within [0, capMinutes]; NaN and a
    // negative cap give 0. The offline panel pays for what this returns for the minutes it was
    // given, once.
    static double ClampOfflineMinutes(double minutes, double capMinutes);

    void Awake() override;
    void Start() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnDestroy() override;

    // The binary date stamp of the local time at a moment (seconds since 1970 UTC).
    static int64_t ToBinaryLocal(double utcSeconds);
    // The local time of a stamp, as 100-ns ticks since year 1 (the inverse of ToBinaryLocal;
    // stamps without the local mark are read as plain ticks).
    static int64_t LocalTicksOf(int64_t stamp);

  private:
    bool listening_ = false;
    bool hasFocus_ = true;
    // A second copy while the run's check lives: it does nothing and removes itself.
    bool duplicate_ = false;
};
