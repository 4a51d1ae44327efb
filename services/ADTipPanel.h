// ADTipPanel: an ad notice panel. While open it pauses the interstitial countdown. Its open
// button stops game time and runs the stored action; closing it gives the player one key.
//
// Elements: `OpenBtn` (button at "Open") and the close button at "Close". Opened through
// UIRoot::Add<ADTipPanel>() (layout "UI/ADTipPanel"); no flow of the game opens it.
#pragma once

#include <functional>

#include "engine/input/Signal.h"
#include "ui/BasePanel.h"

namespace eng {
class Button;
}

class ADTipPanel : public BasePanel {
  public:
    eng::Ref<eng::Button> OpenBtn;
    eng::Ref<eng::Button> CloseBtn;
    // The action the open button runs.
    std::function<void()> CB;

    // Stores `action` as CB; `time` is not used.
    void Wait(float time, std::function<void()> action);
    // Time scale 0, then CB if set.
    void OpenBtnCB();

    void Awake() override;
    // Wires the buttons and pauses the countdown.
    void Init() override;
    // Closes the panel through UIRoot.
    void CloseBtnCB() override;
    // Unwires the buttons, gives 1 key with its key flight from OpenBtn, resumes the countdown.
    void Close() override;

  private:
    eng::ListenerId openId_ = 0, closeId_ = 0;
};
