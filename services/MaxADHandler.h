// MaxADHandler: the game's ad scheduler and its one analytics hook.
//
// This first part holds the analytics hook, SendEvent: every progress event of the game (and,
// with the ad flows, every ad request and result) is reported here by name with a map of named
// values. No analytics back end is attached: the events are kept for the automation console
// (TakeEvents) and, when the run has a data folder, appended to "analytics.jsonl" there as one
// JSON line {"name", "params"} each.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Behaviour.h"

class MaxADHandler : public eng::Behaviour {
  public:
    // The handler; created on first use as the persistent object "MaxADHandler".
    static MaxADHandler* Inst();

    // Reports the event `message` with its parameters (a JSON object of named values; strings
    // and numbers).
    void SendEvent(const std::string& message, const nlohmann::json& parameters);

    // The events reported since the last call, as [{"name", "params"}], oldest first; the record
    // starts empty again.
    static nlohmann::json TakeEvents();

    void Awake() override;
    void OnDestroy() override;

  private:
    static MaxADHandler* inst_;
};
