// AdCheck: a rewarded-ad requester for console scenarios, on a button that carries an ADButton
// (prefab "Debug/AdCheck", instantiated when the setting "debug.prefab" names it). A click asks
// for a rewarded video for `placement`; `countText` shows the rewards granted to this requester
// ("Rewards: N") and `finishedText` the OnFinishRewardVideo events seen ("Finished: N").
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

namespace eng {
class Text;
}

namespace app {

class AdCheck : public eng::Behaviour {
  public:
    // Registers the component for data files (once per process).
    static void Register();

    void Deserialize(eng::FieldReader& r) override;
    void Awake() override;
    void OnDestroy() override;

  private:
    void Request();
    void OnFinished();
    void Show();
    std::string placement_ = "check";
    eng::Ref<eng::Text> countText_;
    eng::Ref<eng::Text> finishedText_;
    int rewards_ = 0;
    int finished_ = 0;
};

}  // namespace app
