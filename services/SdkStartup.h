// SdkStartup: starts the analytics SDK and the crash-report SDK when its object starts, and ends
// analytics tracking when it is destroyed.
//
// Java calls, each made only while its class is present (Constants names them):
//   tools class      getTdid(activity) -> app id, getTdChannel(activity) -> channel
//   analytics class  init(activity, app id, channel); getDeviceId(activity) -> device id;
//                    setAccount(device id); when destroyed onEnd(activity)
//   crash class      log(text); setDebug(true); init(activity, Constants::CrashReportAppId());
//                    enableExceptionHandler(); log(text)
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/platform/JavaBridge.h"

class SdkStartup : public eng::Behaviour {
  public:
    void Start() override;
    void OnDestroy() override;

  private:
    eng::JavaObject activity_;
    bool analyticsStarted_ = false;
};
