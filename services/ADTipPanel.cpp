/*
 * Holds the interstitial countdown between Init and Close and routes two buttons: one runs an
 * action supplied by the caller, the other asks UIRoot to close the panel. Awake has to find the
 * buttons before Init wires them, and until Wait has stored an action the open button only stops
 * time.
 */
#include "services/ADTipPanel.h"

#include "data/DataContral.h"
#include "data/PlayerModel.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Serialization.h"
#include "engine/ui/Selectable.h"
#include "services/MaxADHandler.h"
#include "ui/MainPanel.h"
#include "ui/UIRoot.h"

ENG_REGISTER_COMPONENT(ADTipPanel);

namespace {

eng::Button* ButtonAt(const eng::Behaviour& owner, const char* path) {
    eng::Transform* t = owner.transform()->Find(path);
    eng::Button* b = t ? t->gameObject()->GetComponent<eng::Button>() : nullptr;
    if (!b)
        eng::Log::Error("ADTipPanel: ", owner.transform()->GetPath(), " has no button \"", path,
                        "\"");
    return b;
}

}  // namespace

void ADTipPanel::Awake() {
    OpenBtn = ButtonAt(*this, "Open");
    CloseBtn = ButtonAt(*this, "Close");
}

void ADTipPanel::Init() {
    BasePanel::Init();
    // The lambdas capture this, so their ids are kept for Close to remove them.
    if (eng::Button* b = OpenBtn.get()) openId_ = b->onClick.AddListener([this] { OpenBtnCB(); });
    if (eng::Button* b = CloseBtn.get())
        closeId_ = b->onClick.AddListener([this] { CloseBtnCB(); });
    MaxADHandler::Inst()->IsPause = true;
}

void ADTipPanel::Wait(float /*time*/, std::function<void()> action) {
    CB = std::move(action);
}

void ADTipPanel::OpenBtnCB() {
    eng::Time::SetTimeScale(0);
    // CB stays set, so a second press runs it again.
    if (CB) CB();
}

void ADTipPanel::CloseBtnCB() {
    if (UIRoot::Inst) UIRoot::Inst->Close<ADTipPanel>();
}

void ADTipPanel::Close() {
    if (eng::Button* b = OpenBtn.get()) b->onClick.RemoveListener(openId_);
    if (eng::Button* b = CloseBtn.get()) b->onClick.RemoveListener(closeId_);
    if (DataContral::Player)
        DataContral::Player->SetKey(1);
    else
        eng::Log::Error("ADTipPanel: no player model; the key is not given");
    // The button only supplies the flight's starting point, so a missing one drops just the
    // animation.
    if (eng::Button* b = OpenBtn.get()) MainPanel::ShowKey(b->transform()->position(), 1);
    MaxADHandler::Inst()->IsPause = false;
}
