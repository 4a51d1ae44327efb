// OfflineControl: measures the time the player was away. It records the moment of play every
// second (on OnTimeChange) in PlayerData::OfflineTime, and whenever the application gains focus
// (and once when it starts) it opens the offline panel if more than 5 minutes have passed since
// the recorded moment. The earnings for the time away are settled by the offline panel.
//
// The stamp is the 64-bit binary date form of the local time: 100-nanosecond ticks since
// 1 January of year 1, converted to universal time, with the top bit set to mark a local time.
// 0 means never recorded.
#pragma once

#include <cstdint>

#include "core/EvtDispatcher.h"
#include "engine/core/Behaviour.h"

class OfflineControl : public eng::Behaviour {
  public:
    static OfflineControl* Inst;

    // Absences longer than this many minutes open the offline panel.
    static constexpr double kOfflineMinutes = 5;

    // OfflineTime = the stamp of now. The OnTimeChange listener.
    void SaveTime(const EvtArgs& args = {});
    // Minutes (with fraction) from the recorded stamp to now; negative when the device clock
    // was set back. Logged at debug level.
    double GetOfflineTime() const;
    // Opens the offline panel after a long absence, records now, and (the first time only)
    // starts recording every second.
    void Init();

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
};
