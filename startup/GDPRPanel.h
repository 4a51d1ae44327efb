// GDPRPanel: the consent panel. Its Accept button stores the player's consent ("HasUserConsent"
// = true in the save store), lets the ad scheduler load its ads (MaxADHandler::LoadAD) and closes
// the panel; Team and Policy open the terms and the privacy policy (Const::TermsURL, PolicyURL)
// in the system browser. It draws on sort layer 100 and hides the logo while open. Opened through
// UIRoot::Add<GDPRPanel>() (layout "UI/GDPRPanel"); no step of the start-up flow opens it.
//
// Elements: the buttons "Root/Accept", "Root/Team", "Root/Policy" and the object "Root/Logo".
#pragma once

#include "engine/input/Signal.h"
#include "ui/BasePanel.h"

namespace eng {
class Button;
}

class GDPRPanel : public BasePanel {
  public:
    static constexpr const char* kConsentKey = "HasUserConsent";
    static constexpr int kSortLayer = 100;

    eng::Ref<eng::Button> Accept, Team, Policy;
    eng::Ref<eng::GameObject> Logo;

    void AcceptBtnCB();
    void TeamBtnCB();
    void PolicyBtnCB();

    void Awake() override;
    // Wires the three buttons, draws on layer 100, hides the logo.
    void Init() override;
    void CloseBtnCB() override;
    // Unwires the three buttons.
    void Close() override;

  private:
    eng::ListenerId acceptId_ = 0, teamId_ = 0, policyId_ = 0;
};
