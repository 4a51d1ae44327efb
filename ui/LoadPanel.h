// LoadPanel: the loading overlay that covers scene changes (the boot scene, the way back from the
// home scene). It draws on sort layer 99; its text "Image/Text" shows the localized "load_Loading"
// followed by zero to three dots, one more every 0.3 s.
#pragma once

#include <functional>

#include "ui/BasePanel.h"

namespace eng {
class Text;
}

class LoadPanel : public BasePanel {
  public:
    static constexpr int kSortLayer = 99;
    eng::Ref<eng::Text> text;
    // Seconds since the last step of the dots, and the step counter.
    float value = 0;
    int num = 0;

    // Closes the overlay `time` seconds (game time) later, then runs `cb` if given.
    void Show(float time, std::function<void()> cb);

    void Awake() override;
    void Init() override;
    void Update() override;
};
