// ADButton: the component on every rewarded-ad button. Panels ask for a rewarded video through
// ShowRewardAD on the button's ADButton, never through MaxADHandler directly.
//
// Elements (found when the component is created): `Btn`, the button on the same object; `Active`
// (child "Active", shown when a rewarded ad can be requested) and `UnActive` (child "UnActive",
// shown otherwise). The state is refreshed when the button starts, whenever it is enabled and on
// every OnRewardADStateChange. A missing child is reported once and its state is not shown.
#pragma once

#include <functional>
#include <string>

#include "engine/core/Behaviour.h"

namespace eng {
class Button;
}

class ADButton : public eng::Behaviour {
  public:
    eng::Ref<eng::Button> Btn;
    eng::Ref<eng::GameObject> Active;
    eng::Ref<eng::GameObject> UnActive;

    // Requests a rewarded video for the placement `evtName`: reports "video_ads_available" and
    // "video_ads_started", then MaxADHandler::ShowVideo with a wrapper that, when called with t,
    // raises OnFinishRewardVideo if t, calls cb(t) and refreshes this button (if it still exists).
    void ShowRewardAD(const std::string& evtName, std::function<void(bool)> cb);

    // Shows Active or UnActive by MaxADHandler::IsRewardADReady.
    void OnRewardADStateChange();

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    bool subscribed_ = false;
};
