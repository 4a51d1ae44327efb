/*
 * Awake looks up the elements, Init attaches a listener to each button found and keeps its id, and
 * Close hands those ids back; a button added to one of these steps needs its counterpart in the
 * others.
 */
#include "startup/GDPRPanel.h"

#include <nlohmann/json.hpp>

#include "data/Const.h"
#include "engine/core/Engine.h"
#include "engine/core/Serialization.h"
#include "engine/platform/Application.h"
#include "engine/storage/SaveStore.h"
#include "engine/ui/Selectable.h"
#include "services/MaxADHandler.h"
#include "ui/UIRoot.h"

ENG_REGISTER_COMPONENT(GDPRPanel);

void GDPRPanel::Awake() {
    Accept = FindComponent<eng::Button>("Root/Accept");
    Team = FindComponent<eng::Button>("Root/Team");
    Policy = FindComponent<eng::Button>("Root/Policy");
    if (eng::Transform* t = FindElement("Root/Logo")) Logo = t->gameObject();
}

void GDPRPanel::Init() {
    BasePanel::Init();
    // A button the layout lacks is skipped: its id stays 0 and the other buttons still work.
    if (eng::Button* b = Accept.get())
        acceptId_ = b->onClick.AddListener([this] { AcceptBtnCB(); });
    if (eng::Button* b = Team.get()) teamId_ = b->onClick.AddListener([this] { TeamBtnCB(); });
    if (eng::Button* b = Policy.get())
        policyId_ = b->onClick.AddListener([this] { PolicyBtnCB(); });
    SetCurrentSortLayer(kSortLayer);
    if (Logo) Logo->SetActive(false);
}

void GDPRPanel::Close() {
    if (eng::Button* b = Accept.get()) b->onClick.RemoveListener(acceptId_);
    if (eng::Button* b = Team.get()) b->onClick.RemoveListener(teamId_);
    if (eng::Button* b = Policy.get()) b->onClick.RemoveListener(policyId_);
}

void GDPRPanel::AcceptBtnCB() {
    // Written first, so the consent is already in the store when LoadAD runs.
    eng::Engine::Current().saveStore().Write(kConsentKey, true);
    MaxADHandler::Inst()->LoadAD();
    CloseBtnCB();
}

void GDPRPanel::TeamBtnCB() {
    eng::Engine::Current().application().OpenURL(Const::TermsURL());
}

void GDPRPanel::PolicyBtnCB() {
    eng::Engine::Current().application().OpenURL(Const::PolicyURL());
}

void GDPRPanel::CloseBtnCB() {
    // The panel is closed through UIRoot, which identifies it by type; without a UIRoot this does
    // nothing.
    if (UIRoot::Inst) UIRoot::Inst->Close<GDPRPanel>();
}
