// SettingPanel: the settings, opened from the main panel. Two switches (music, vibration) turn
// the saved flags PlayerData.HasMusic and HasVibrations; they are drawn from the flags at once
// when the panel opens and animated over 0.5 s when tapped. "Root/Privacy" and "Root/Terms" open
// the maker's privacy-policy and terms pages in the system browser (the settings
// legal.privacy_page_url and legal.terms_page_url); "Root/LV" shows the version. The close
// button closes the panel directly (no interstitial protocol); while active the panel shows the
// interstitial and native advertisement of its placement.
//
// A switch is a button whose own image is green when on and grey when off; its first child is
// the knob (local x 30 on, -30 off), whose first child image shows while off and second while on.
#pragma once

#include <cstdint>
#include <vector>

#include "ui/BasePanel.h"

namespace eng {
class Button;
class Text;
}  // namespace eng

class SettingPanel : public BasePanel {
  public:
    static constexpr const char* kAdPlace = "设置界面";
    static constexpr float kSwitchTime = 0.5f;
    static constexpr float kKnobX = 30;
    static constexpr int kDebugPresses = 10;

    eng::Ref<eng::Button> CloseBtn;       // "Root/Close"
    eng::Ref<eng::Button> PrivacyBtn;     // "Root/Privacy"
    eng::Ref<eng::Button> TermsBtn;       // "Root/Terms"
    eng::Ref<eng::Button> Debug;          // "Root/Debug"
    eng::Ref<eng::Button> MusicBtn;       // "Root/MusicBtn"
    eng::Ref<eng::Button> VibrationtBtn;  // "Root/VibrationtBtn"
    eng::Ref<eng::Text> LVTxt;            // "Root/LV"
    // Presses of Debug, 0 to 10 and round again.
    int debugNum = 0;

    // Draws switch `_btn` on or off, animated over `_time` seconds (0: at once).
    void SetButtonOnOff(bool isOn, eng::Button* _btn, float _time);

    void Awake() override;
    void Init() override;
    void MusicBtnCB();
    void VibrationtBtnCB();
    void PrivacyBtnCB();
    void TermsBtnCB();
    void DebugCB();
    void CloseBtnCB() override;

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void Bind(const eng::Ref<eng::Button>& button, void (SettingPanel::*action)());
    // The switches' track colours, on and off (read from the colour table on Awake).
    eng::Color onColor_, offColor_;
};
