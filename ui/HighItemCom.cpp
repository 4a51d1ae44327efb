/*
 * Keeps an upgrade row in step with its track. RefreshUI derives the texts and button states from
 * the model each time, and Init, the money event, the button handlers and Update all go through
 * it. A level comes either from AddLV, which pays, or from the reward callback of ADCB, which can
 * arrive after the row has gone. The wiring is made once in Init and released in OnDestroy.
 */
#include "ui/HighItemCom.h"
#include "ui/Feedback.h"
#include "ui/GameSound.h"

#include <cstdio>

#include "core/EvtDispatcher.h"
#include "data/HighItemModel.h"
#include "engine/core/Serialization.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "gameplay/ChildLookup.h"
#include "services/ADButton.h"
#include "ui/UIRoot.h"
#include "ui/UiHelpers.h"

ENG_REGISTER_COMPONENT(HighItemCom);

namespace {
std::string TwoDecimals(float v) {
    // The largest float needs 39 digits before the point, so with sign, point and two decimals it
    // still fits in 64 bytes.
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", double(v));
    return buf;
}
}  // namespace

std::string HighItemCom::Placement(int id) {
    switch (id) {
        case 1:
            return "eatspeedup";
        case 2:
            return "earningup";
        default:
            return "";
    }
}

void HighItemCom::Awake() {
    const eng::Transform* t = transform();
    ConsumeTxt = ChildLookup::Get<eng::Text>(t, "List/UP/Consume");
    LvTxt = ChildLookup::Get<eng::Text>(t, "Lv");
    InfoTxt = ChildLookup::Get<eng::Text>(t, "Info");
    NameTxt = ChildLookup::Get<eng::Text>(t, "Name");
    NextTxt = ChildLookup::Get<eng::Text>(t, "List/Next");
    ValueTxt = ChildLookup::Get<eng::Text>(t, "CurrentValue");
    NextValueTxt = ChildLookup::Get<eng::Text>(t, "NextValue");
    Btn = ChildLookup::Get<eng::Button>(t, "List/UP");
    Advanced = ChildLookup::Get<eng::Button>(t, "List/UP/Advanced");
    ADButton = ChildLookup::Get<eng::Button>(t, "List/ADButton");
}

void HighItemCom::Init(HighItemModel* model) {
    Model = model;
    RefreshUI();
    // A second Init only swaps the track and redraws; wiring again would make each press count
    // twice. The handlers read Model when pressed, so they follow the swap.
    if (bindings_.size() == 0) {
        bindings_.Listen(Events::OnMoneyChange, EvtListener::Bind(this, &HighItemCom::RefreshUI));
        bindings_.Button(Btn.get(), this, [this] { AddLV(); });
        bindings_.Button(Advanced.get(), this, [this] { AdvancedCB(); });
        bindings_.Button(ADButton.get(), this, [this] { ADCB(); });
    }
}

void HighItemCom::OnDestroy() {
    // Drops the money listener, which would otherwise go on calling a destroyed row.
    bindings_.Clear();
}

void HighItemCom::RefreshUI() {
    HighItemModel* m = Model;
    if (!m) return;
    const bool max = m->IsMax();
    const bool canUp = m->CanUp();
    if (ConsumeTxt) ConsumeTxt->SetText(max ? "MAX" : UIRoot::GetNumStr(m->Consume(), 0));
    if (Btn) Btn->SetInteractable(canUp);
    ui::SetShown(ADButton.get(), !canUp && m->CanShowAD && !max);
    // Differs from the condition above only in CanShowAD: when the player cannot level up and the
    // track is not at its top, either the offer shows or this flag is set.
    offerAsleep_ = !canUp && !max && !m->CanShowAD;
    ui::SetShown(Advanced.get(), m->CanAdvanced());
    if (LvTxt) LvTxt->SetText(UIRoot::Term("Lv.") + std::to_string(m->LV()));
    if (InfoTxt) InfoTxt->SetText(m->ValueStr());
    if (NextTxt) {
        NextTxt->SetText(UIRoot::Term("high_NextAdvance", std::to_string(m->MaxLv())));
        // The hint shows only while an advance is needed but not yet possible; once it is
        // possible, the Advanced button appears instead.
        ui::SetShown(NextTxt.get(), m->NeedAdvanced() && !m->CanAdvanced());
    }
    if (ValueTxt) ValueTxt->SetText(TwoDecimals(m->Value()));
    if (NextValueTxt) NextValueTxt->SetText(TwoDecimals(m->NextValue()));
}

void HighItemCom::Update() {
    // The end of the sleep is noticed by polling. The redraw clears offerAsleep_, so it happens
    // once and not in every frame.
    if (offerAsleep_ && Model && Model->CanShowAD) RefreshUI();
}

void HighItemCom::AddLV() {
    if (!Model) return;
    // True pays with money; the video reward passes false and leaves the money alone.
    Model->AddLV(true);
    RefreshUI();
    GameSound::Play("Upgrade");
    Feedback::Burst(Btn ? Btn->transform() : transform());
    if (eng::Transform* b = Btn ? Btn->transform() : nullptr) {
        // A punch started during the previous one would take its shrunk scale as the one to
        // return to: the previous one ends first.
        eng::tween::Complete(b, false);
        // kPunch is negative, so the button dips from a scale of 1 towards 0.8 and returns within
        // 0.15 s.
        eng::tween::PunchScale(b, {kPunch, kPunch, kPunch}, kPunchTime, 1, 0);
    }
}

void HighItemCom::AdvancedCB() {
    if (!Model) return;
    Model->Advanced();
    RefreshUI();
}

void HighItemCom::ADCB() {
    // The leading :: is needed because the member ADButton hides the component class of the same
    // name.
    auto* ad = ADButton ? ADButton->gameObject()->GetComponent<::ADButton>() : nullptr;
    if (!ad || !Model) return;
    HighItemModel* model = Model;
    eng::Ref<HighItemCom> self(this);
    // The track belongs to the player model and outlives the row: a reward that arrives after
    // the panel closed still grants the level the player watched the video for.
    ad->ShowRewardAD(Placement(model->ID), [model, self](bool granted) {
        if (!granted) return;
        model->AddLV(false);
        // Must come before the redraw below, so that RefreshUI already finds the offer withdrawn.
        model->ADSleep();
        GameSound::Play("Upgrade");
        // If the row is gone, only its redraw and burst are skipped; the level, the sleep and the
        // sound have already taken effect.
        if (HighItemCom* row = self.get()) {
            row->RefreshUI();
            Feedback::Burst(row->transform());
        }
    });
}
