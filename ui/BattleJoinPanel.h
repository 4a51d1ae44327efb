// BattleJoinPanel: the battle entry panel, opened by the game controller (ReadyBattle) when the
// player taps the main panel's battle button. It shows the player's food item, finds an opponent
// and shows it, then offers Fight or Back.
//
// Elements (child paths): "Root", "Root/Fight", "Root/Back", "Root/MyName", "Root/OtherName",
// "Root/WaitInfo" (the search display) with "Root/WaitInfo/WaitTime", the item pictures
// "Root/Image/MyIcons" and "Root/Image/OtherIcons", their weights per bite "Root/Image/MyInfo" and
// "Root/Image/OtherInfo", the eating pauses "Root/Image/MyTime" and "Root/Image/OtherTime", and the
// opponent's flag "Root/CountryIcon". The opponent's elements and the search display start hidden.
//
// Search (TryShowOther, started by Init): the food models in the player's hands are fitted first.
// An opponent left from an abandoned battle is shown at once (Fight keeps its state). The very
// first battle (PlayerData.IsFristBattle) finds its opponent at once and clears the flag. Every
// later one hides Fight and counts "3", "2", "1" for 0.6 s of game time each before the opponent
// appears with Fight.
//
// While open the panel holds the interstitial countdown (MaxTime 9999). Fight closes it and opens
// the battle panel; Back abandons the battle (the world returns to how it was, no result) and
// closes it through the ad scheduler's close protocol. Closing restores the food models of the
// player and of the opponent.
#pragma once

#include "engine/core/Routine.h"
#include "ui/BasePanel.h"

namespace eng {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace eng

class BattleJoinPanel : public BasePanel {
  public:
    static constexpr float kSearchStep = 0.6f;

    eng::Ref<eng::Transform> RootTra;
    eng::Ref<eng::Button> FightBtn, BackBtn;
    eng::Ref<eng::Text> MyNameTxt, OtherNameTxt;
    eng::Ref<eng::Transform> WaitInfoTra;
    eng::Ref<eng::Text> WaitTimeTxt;
    eng::Ref<eng::Transform> MyIconsTra, OtherIconsTra;
    eng::Ref<eng::Text> MyInfoTxt, OtherInfoTxt, MyTimeTxt, OtherTimeTxt;
    eng::Ref<eng::Image> CountryIcon;

    void Awake() override;
    void Init() override;
    // The player's item (picture and weight per bite) and both eating pauses: the machine
    // track's value in plain decimal text.
    void RefreshMyUI();
    // Shows the opponent: its item, name and flag; fits its food models.
    void RefreshOtherUI();
    void FightBtnCB();
    void BackBtnCB();
    void CloseBtnCB() override;
    void Close() override;

  private:
    eng::Routine TryShowOther();
    // The flags shuffling during the search (drawn only; null in headless runs).
    eng::GameObject* StartShuffle();
};
