// IAdCallback: the callbacks of the SDK's ad objects, by position. The SDK reports through the
// bridge's messages instead (PZSDKManager), so nothing implements this.
#pragma once

#include <string>

class IAdCallback {
  public:
    virtual ~IAdCallback();
    virtual void OnAdFailed(const std::string& position, const std::string& msg) = 0;
    virtual void OnAdSuccess(const std::string& position, const std::string& msg) = 0;
    virtual void OnReward(const std::string& position, const std::string& msg) = 0;
};
