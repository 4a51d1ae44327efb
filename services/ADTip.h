// ADTip: the on-screen countdown of the last five seconds before an interstitial step.
//
// Elements (found when the component is created): `TimeTxt` (text at "Image/Time") and
// `Progress` (fill image at "Image/Progress"); the first child is the part shown or hidden.
// Refreshed when it starts, whenever it is enabled and on every OnTimeChange and
// OnInterstitialTimeChange, from MaxADHandler's MaxTime - TimeValue.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/tween/Tween.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class ADTip : public eng::Behaviour {
  public:
    eng::Ref<eng::Text> TimeTxt;
    eng::Ref<eng::Image> Progress;

    // Refreshes from the scheduler (the listener of both events).
    void OnTimeChange();
    // The display for `remaining` seconds: above 5 the first child is hidden; otherwise it is
    // shown with the clock text, and unless the fraction remaining x 0.2 (clamped to [0, 1]) is
    // 0 the fill jumps to it and runs linearly over 1 s to (remaining - 1) x 0.2, clamped.
    void Show(float remaining);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    eng::Tweener fill_;
};
