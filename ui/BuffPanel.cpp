/*
 * Trades a rewarded video for one of three buffs. Select stores the chosen index and fills in
 * picture and texts; ADCB later turns that index into a video placement and, once granted, into a
 * call on GameContral. The index is the link between the kOffers rows, the children of Background
 * and the branches in ADCB, so all three must keep the same order.
 */
#include "ui/BuffPanel.h"

#include <string>

#include "core/ToolManager.h"
#include "data/Const.h"
#include "engine/core/Engine.h"
#include "engine/core/Serialization.h"
#include "engine/scene/Localization.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "gameplay/GameContral.h"
#include "services/ADButton.h"
#include "services/MaxADHandler.h"
#include "services/PZSDKManager.h"
#include "ui/UIRoot.h"

ENG_REGISTER_COMPONENT(BuffPanel);

namespace {

// The native advertisement and interstitial shown with the offer.
constexpr const char* kAdPlace = "主动Buff";

struct Offer {
    const char* title;
    const char* info;
    const char* placement;
};
// The row number is the selection index. A fourth row would also need the literal bounds in
// Placement and Select raised, and a branch of its own in ADCB.
constexpr Offer kOffers[] = {
    {"buff_Click", "buff_ClickInfo", "autoclickpush"},
    {"buff_x2", "buff_x2Info", "x2fatpush"},
    {"buff_2Hand", "buff_2HandInfo", "doubleeatpush"},
};

std::string Term(const char* key) {
    return eng::Engine::Current().localization().Get(key);
}

}  // namespace

const char* BuffPanel::Placement(int index) {
    return index >= 0 && index < 3 ? kOffers[index].placement : "";
}

void BuffPanel::Awake() {
    CloseBtn = FindComponent<eng::Button>("Root/Close");
    AD = FindComponent<eng::Button>("Root/AD");
    Title = FindComponent<eng::Text>("Root/Title");
    Info = FindComponent<eng::Text>("Root/Info");
    Background = FindElement("Root/Background");
}

void BuffPanel::Init() {
    BasePanel::Init();
    OnClick(CloseBtn, [this] { CloseBtnCB(); });
    OnClick(AD, [this] { ADCB(); });
    MaxADHandler::Inst()->IsPause = true;
}

void BuffPanel::Select(int index) {
    Index = index;
    // Runs before the range check, so an index such as 5 still clears the pictures while the texts
    // stay as they were.
    if (Background) ToolManager::SetAllChildActiveState(Background.get(), false, {index});
    if (index < 0 || index > 2) return;
    if (Title) Title->SetText(Term(kOffers[index].title));
    // The 45 is fixed text, not read from the buff: a change of the buff's length has to be
    // repeated here.
    if (Info)
        Info->SetText(Term(kOffers[index].info) + "\r\n<color=#00c82a><size=30>" + "45" +
                      "</size></color> " + Term("const_Sec"));
}

void BuffPanel::ADCB() {
    auto* ad = AD ? AD->gameObject()->GetComponent<ADButton>() : nullptr;
    if (!ad) return;
    // The callback works on this copy and does not capture the panel. The buff granted is the one
    // the video was requested for, even if Select has run or the panel has gone in the meantime.
    const int index = Index;
    ad->ShowRewardAD(Placement(index), [index](bool granted) {
        // Without a grant the panel stays open and the offer can be tried again.
        if (!granted) return;
        if (GameContral* gc = GameContral::Inst) {
            if (index == 0) gc->AddClickBuff();
            if (index == 1) gc->AddDoubleBuff();
            if (index == 2) gc->AddBothBuff();
        }
        if (UIRoot::Inst) UIRoot::Inst->Close<BuffPanel>();
    });
}

void BuffPanel::CloseBtnCB() {
    if (UIRoot::Inst) UIRoot::Inst->Close<BuffPanel>();
    MaxADHandler* ads = MaxADHandler::Inst();
    ads->IsPause = false;
    ads->SetMaxTime(Const::ADMaxTime + 10);
}

void BuffPanel::OnEnable() {
    if (PZSDKManager* sdk = PZSDKManager::Instance) {
        sdk->ShowInterstitial(kAdPlace);
        sdk->ShowNativeAd(kAdPlace);
    }
}

void BuffPanel::OnDisable() {
    // Must name the same place as OnEnable, so that the advertisement opened there is the one
    // closed.
    if (PZSDKManager* sdk = PZSDKManager::Instance) sdk->CloseNativeAd(kAdPlace);
}
