// LoadPanel: the loading overlay that covers scene changes (the boot scene, the way back from the
// home scene). It draws on sort layer 99; its text "Image/Text" shows the localized "load_Loading"
// followed by zero to three dots, one more every 0.3 s. Its bar "Bar/Fill" fills over the time the
// overlay is shown (game time): while the work behind it has no known end it creeps towards
// kOpenFill, and once Show names the closing time it fills the rest by then.
#pragma once

#include <functional>

#include "ui/BasePanel.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

class LoadPanel : public BasePanel {
  public:
    static constexpr int kSortLayer = 99;
    // The fill the bar creeps towards before the closing time is known, and its time scale.
    static constexpr float kOpenFill = 0.8f, kOpenSeconds = 1.5f;
    eng::Ref<eng::Text> text;
    eng::Ref<eng::Image> bar;
    // Seconds the overlay has been shown; from Show on, the fill it started from, the seconds
    // until it closes (-1 before Show) and the seconds since Show.
    float shownTime = 0, closeFrom = 0, closeTime = -1, closeElapsed = 0;
    // Seconds since the last step of the dots, and the step counter.
    float value = 0;
    int num = 0;

    // Closes the overlay `time` seconds (game time) later, then runs `cb` if given.
    void Show(float time, std::function<void()> cb);

    void Awake() override;
    void Init() override;
    void Update() override;

  private:
    void RefreshBar();
};
