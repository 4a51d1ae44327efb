/*
 * Connects two switches to flags in the player record, and the other buttons to web pages, a press
 * counter and closing. Each switch callback flips its flag first and then draws from it through
 * SetButtonOnOff, the routine Init also uses with time 0. Awake has to run before Init, since it
 * finds the buttons and reads the colours used for drawing. Without a player record the switches
 * neither change nor redraw.
 */
#include "ui/SettingPanel.h"

#include "data/DataContral.h"
#include "data/PlayerData.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Serialization.h"
#include "engine/platform/Application.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "services/PZSDKManager.h"
#include "ui/GameColors.h"
#include "ui/GameSound.h"
#include "ui/UIRoot.h"

ENG_REGISTER_COMPONENT(SettingPanel);

namespace {

// The image of child `index` of `parent`, or null.
eng::Image* ChildImage(eng::Transform* parent, int index) {
    // Callers pass an index of 0 or more; only a missing parent and the upper end are checked.
    if (!parent || index >= parent->childCount()) return nullptr;
    return parent->GetChild(index)->gameObject()->GetComponent<eng::Image>();
}

void SetAlpha(eng::Image* image, float alpha, float time) {
    if (!image) return;
    // A fade still running from an earlier tap would keep writing its own alpha over the new one,
    // so it is stopped first, even before a direct set.
    eng::tween::Kill(image);
    if (time > 0) {
        eng::tween::Fade(image, alpha, time);
    } else {
        image->SetAlpha(alpha);
    }
}

// Opens the page the setting `key` names in the system browser.
void OpenPage(const char* key) {
    eng::Engine& e = eng::Engine::Current();
    const std::string url = e.settings().GetString(key);
    if (url.empty()) {
        eng::Log::Error("SettingPanel: the setting ", key, " is not set; no page opened");
        return;
    }
    e.application().OpenURL(url);
}

}  // namespace

void SettingPanel::Awake() {
    CloseBtn = FindComponent<eng::Button>("Root/Close");
    PrivacyBtn = FindComponent<eng::Button>("Root/Privacy");
    TermsBtn = FindComponent<eng::Button>("Root/Terms");
    Debug = FindComponent<eng::Button>("Root/Debug");
    MusicBtn = FindComponent<eng::Button>("Root/MusicBtn");
    VibrationtBtn = FindComponent<eng::Button>("Root/VibrationtBtn");
    LVTxt = FindComponent<eng::Text>("Root/LV");
    onColor_ = GameColor("Setting.SwitchOn");
    offColor_ = GameColor("Setting.SwitchOff");
}

void SettingPanel::Bind(const eng::Ref<eng::Button>& button, void (SettingPanel::*action)()) {
    // The member pointer is captured by value, as the parameter is gone by the time a click
    // arrives.
    OnClick(button, [this, action] { (this->*action)(); });
}

void SettingPanel::Init() {
    BasePanel::Init();
    Bind(CloseBtn, &SettingPanel::CloseBtnCB);
    Bind(PrivacyBtn, &SettingPanel::PrivacyBtnCB);
    Bind(TermsBtn, &SettingPanel::TermsBtnCB);
    Bind(Debug, &SettingPanel::DebugCB);
    Bind(MusicBtn, &SettingPanel::MusicBtnCB);
    Bind(VibrationtBtn, &SettingPanel::VibrationtBtnCB);
    if (LVTxt) LVTxt->SetText("V " + eng::Application::version());
    // Without a record the switches keep the look they have in the layout.
    if (const PlayerData* data = DataContral::playerData.get()) {
        SetButtonOnOff(data->HasMusic, MusicBtn.get(), 0);
        SetButtonOnOff(data->HasVibrations, VibrationtBtn.get(), 0);
    }
}

void SettingPanel::SetButtonOnOff(bool isOn, eng::Button* _btn, float _time) {
    if (!_btn) return;
    if (auto* image = _btn->gameObject()->GetComponent<eng::Image>()) {
        eng::tween::Kill(image);
        const eng::Color c = isOn ? onColor_ : offColor_;
        if (_time > 0) {
            eng::tween::ColorTo(image, c, _time);
        } else {
            image->SetColor(c);
        }
    }
    eng::Transform* self = _btn->transform();
    // A button without children has no knob; only its colour changes.
    if (self->childCount() == 0) return;
    eng::Transform* knob = self->GetChild(0);
    const float x = isOn ? kKnobX : -kKnobX;
    // The knob's move is a tween on a different target from the colour, so it needs its own Kill;
    // two quick taps would otherwise leave two moves pulling towards 30 and -30.
    eng::tween::Kill(knob);
    if (_time > 0) {
        eng::tween::LocalMoveX(knob, x, _time);
    } else {
        // Only x is replaced, so the knob keeps its height and depth from the layout.
        eng::Vec3 p = knob->localPosition();
        p.x = x;
        knob->SetLocalPosition(p);
    }
    // The two images cross-fade in step with the knob: switching on takes child 0 to alpha 0 and
    // child 1 to alpha 1. A missing image is skipped by SetAlpha.
    SetAlpha(ChildImage(knob, 0), isOn ? 0 : 1, _time);
    SetAlpha(ChildImage(knob, 1), isOn ? 1 : 0, _time);
}

void SettingPanel::MusicBtnCB() {
    PlayerData* data = DataContral::playerData.get();
    if (!data) return;
    data->HasMusic = !data->HasMusic;
    SetButtonOnOff(data->HasMusic, MusicBtn.get(), kSwitchTime);
    // Comes after the flip, so that anything read from the record here is already the new value.
    GameSound::Refresh();
}

void SettingPanel::VibrationtBtnCB() {
    PlayerData* data = DataContral::playerData.get();
    if (!data) return;
    data->HasVibrations = !data->HasVibrations;
    SetButtonOnOff(data->HasVibrations, VibrationtBtn.get(), kSwitchTime);
}

void SettingPanel::PrivacyBtnCB() {
    OpenPage("legal.privacy_page_url");
}

void SettingPanel::TermsBtnCB() {
    OpenPage("legal.terms_page_url");
}

void SettingPanel::DebugCB() {
    // Ten presses count from 0 up to 10; the eleventh goes back to 0.
    debugNum = debugNum >= kDebugPresses ? 0 : debugNum + 1;
}

void SettingPanel::CloseBtnCB() {
    if (UIRoot::Inst) UIRoot::Inst->Close<SettingPanel>();
}

void SettingPanel::OnEnable() {
    if (PZSDKManager* sdk = PZSDKManager::Instance) {
        sdk->ShowInterstitial(kAdPlace);
        sdk->ShowNativeAd(kAdPlace);
    }
}

void SettingPanel::OnDisable() {
    // Closes just the native advertisement; the interstitial requested in OnEnable has no matching
    // call here.
    if (PZSDKManager* sdk = PZSDKManager::Instance) sdk->CloseNativeAd(kAdPlace);
}
