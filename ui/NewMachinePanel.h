// NewMachinePanel: presents a new machine rank (opened by the machine track when it advances a
// rank). Of the pictures under "Root/MoneyList" only the one of the saved rank is shown; it grows
// from nothing with a small overshoot in 0.5 s, then the effect "Root/Effect" appears.
#pragma once

#include <cstdint>

#include "ui/BasePanel.h"

namespace eng {
class Button;
}

class NewMachinePanel : public BasePanel {
  public:
    static constexpr float kGrowTime = 0.5f;

    eng::Ref<eng::Button> CloseBtn;         // "Close"
    eng::Ref<eng::Transform> MoneyListTra;  // "Root/MoneyList": one picture per rank
    eng::Ref<eng::Transform> Effect;        // "Root/Effect"

    void Awake() override;
    void Init() override;
    void CloseBtnCB() override;

  private:
};
