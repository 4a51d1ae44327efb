// HighItemPanel: the upgrade panel, opened from the main panel. Its first row (HighItemCom) shows
// the machine track (the pause between bites), the second the power track (weight per bite).
// It takes part in the interstitial close protocol (opening holds the countdown, closing goes
// through MaxADHandler::PanelClose) and shows the interstitial and native advertisement of its
// placement while active. "Root/Debug" is a hidden button: every tenth press calls the ad
// scheduler's debug hook.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/BasePanel.h"

class HighItemCom;

namespace eng {
class Button;
}

class HighItemPanel : public BasePanel {
  public:
    static constexpr const char* kAdPlace = "升级界面";
    static constexpr int kDebugPresses = 10;

    eng::Ref<eng::Button> CloseBtn;  // "Root/Close"
    eng::Ref<eng::Button> Debug;     // "Root/Debug"
    // Every row below "Root", in hierarchy order.
    std::vector<eng::Ref<HighItemCom>> highItemComs;
    // Presses of Debug since the last debug action.
    int num = 0;

    void Awake() override;
    void Init() override;
    void DebugCB();
    void CloseBtnCB() override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
};
