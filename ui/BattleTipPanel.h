// BattleTipPanel: a challenge from a named rival. No flow of the game opens it; opened, it behaves
// as follows.
//
// Elements (child paths): "Root", "Root/Background", "Root/Title", "Root/Info", "Root/Close",
// "Root/Fight" (with its text "Root/Fight/Text (1)"), "Root/No", "Root/Name" and the rival's flag
// "Root/Name/Country". The title, the text and the Fight caption keep their layout texts.
//
// Init creates the opponent out of sight, fits its food models, gives it 200 weight and shows its
// name and flag; the interstitial countdown is paused while the panel is open. Fight starts the
// battle without the entry panel (GameContral::ReadyBattleTip, which opens the battle panel);
// Close and No restore the opponent's food models, drop the opponent and resume the countdown
// with a limit of Const::ADMaxTime + 10.
#pragma once

#include "ui/BasePanel.h"

namespace eng {
class Button;
class Image;
class Text;
}  // namespace eng

class AINameData;

class BattleTipPanel : public BasePanel {
  public:
    eng::Ref<eng::Transform> RootTra;
    eng::Ref<eng::Image> BackgroundImg;
    eng::Ref<eng::Text> TitleTxt, InfoTxt;
    eng::Ref<eng::Button> CloseBtn, FightBtn, NoBtn;
    eng::Ref<eng::Text> NameTxt;
    eng::Ref<eng::Image> CountryImg;

    void Awake() override;
    void Init() override;
    // The rival's name and flag.
    void InitUI(const AINameData& data);
    void FightBtnCB();
    // The close button and No.
    void NoBtnCB() { CloseBtnCB(); }
    void CloseBtnCB() override;

  private:
};
