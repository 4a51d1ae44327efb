// ShareVideoPanel: a question whether to share a video (no flow of the game opens it). It draws
// on sort layer 996 and pauses the interstitial countdown while open; "No" and the close button
// close it and resume the countdown; "Yes" does nothing.
#pragma once

#include <cstdint>

#include "ui/BasePanel.h"

namespace eng {
class Button;
}

class ShareVideoPanel : public BasePanel {
  public:
    static constexpr int kSortLayer = 996;

    eng::Ref<eng::Button> YesBtn;    // "Image/Root/Yes"
    eng::Ref<eng::Button> NoBtn;     // "Image/Root/No"
    eng::Ref<eng::Button> CloseBtn;  // "Image/Root/Close"

    void Awake() override;
    void Init() override;
    void CloseBtnCB() override;

  private:
};
