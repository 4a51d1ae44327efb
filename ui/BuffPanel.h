// BuffPanel: the offer of one of the three main-scene buffs for a rewarded video. The main panel's
// timed offers open it through the popup queue and choose the buff with Select.
//
// Elements: "Root/Close", the video button "Root/AD" (with its ADButton), "Root/Title",
// "Root/Info" and "Root/Background" (one picture per buff, in selection order). While it is open
// the interstitial countdown is paused; the close button resumes it with a limit of 85 s.
//
// This first part holds the offer itself (selection, video, close); the battle tutorial's direct
// opening comes with the battle panels.
#pragma once

#include <cstdint>

#include "ui/BasePanel.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class BuffPanel : public BasePanel {
  public:
    eng::Ref<eng::Button> CloseBtn, AD;
    eng::Ref<eng::Text> Title, Info;
    eng::Ref<eng::Transform> Background;
    // The offered buff: 0 click, 1 double, 2 both.
    int Index = 0;

    // Shows the picture of buff `index` and its title and text (the text ends with a green
    // "45" and the word for seconds). Another index hides every picture and keeps the texts.
    void Select(int index);
    // The video button: a rewarded video with the buff's placement; when granted the buff is
    // added for 45 s and the panel closes.
    void ADCB();
    void CloseBtnCB() override;

    void Awake() override;
    void Init() override;
    void OnEnable() override;
    void OnDisable() override;

    // The video placement of a selection index; empty outside 0 to 2.
    static const char* Placement(int index);

  private:
};
