// BattleJoinPanel: the battle entry panel, opened by the game controller when the player taps the
// main panel's battle button.
//
// This first part holds the way back: "Root/Back" abandons the battle before it is fought (the
// world returns to how it was, no result is reported) and closes the panel through the ad
// scheduler's close protocol; closing restores the food models of the player and of the
// opponent. The opponent search, the item display and
// the Fight button come with the battle panels.
#pragma once

#include <cstdint>

#include "ui/BasePanel.h"

namespace eng {
class Button;
}

class BattleJoinPanel : public BasePanel {
  public:
    eng::Ref<eng::Transform> RootTra;
    eng::Ref<eng::Button> BackBtn;

    void Awake() override;
    void Init() override;
    void BackBtnCB();
    void CloseBtnCB() override;
    void Close() override;

  private:
    uint64_t backListener_ = 0;
};
