/*
 * Draws one upgrade row from its HomeItemModel and turns a click into a purchase. Awake must have
 * found the widgets before Init hands the button to the bindings; after that Init, a money change
 * and a purchase all redraw through RefreshUI.
 */
#include "ui/HomeItemCom.h"
#include "ui/Feedback.h"
#include "ui/GameSound.h"

#include "core/EvtDispatcher.h"
#include "data/HomeItemModel.h"
#include "engine/core/Serialization.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "gameplay/ChildLookup.h"
#include "ui/UIRoot.h"

ENG_REGISTER_COMPONENT(HomeItemCom);

void HomeItemCom::Awake() {
    ConsumeTxt = ChildLookup::Get<eng::Text>(transform(), "Consume");
    LvTxt = ChildLookup::Get<eng::Text>(transform(), "Lv");
    NameTxt = ChildLookup::Get<eng::Text>(transform(), "Name");
    Btn = GetComponent<eng::Button>();
    BtnImage = GetComponent<eng::Image>();
}

void HomeItemCom::Init(HomeItemModel* item) {
    HomeItem = item;
    RefreshUI();
    // A repeated Init only swaps the model. The handlers read HomeItem when they run, so they need
    // no second registration, which would make one click buy twice.
    if (bindings_.size() == 0) {
        bindings_.Listen(Events::OnMoneyChange, EvtListener::Bind(this, &HomeItemCom::RefreshUI));
        bindings_.Button(Btn.get(), this, [this] { AddLV(); });
    }
}

void HomeItemCom::OnDestroy() {
    bindings_.Clear();
}

void HomeItemCom::RefreshUI() {
    if (!HomeItem) return;
    bool max = HomeItem->IsMax();
    if (ConsumeTxt) ConsumeTxt->SetText(max ? "MAX" : UIRoot::GetNumStr(HomeItem->Consume(), 0));
    // The top level keeps the button disabled whatever CanUp returns there.
    if (Btn) Btn->SetInteractable(HomeItem->CanUp() && !max);
    if (LvTxt) LvTxt->SetText(UIRoot::Term("Lv.") + std::to_string(HomeItem->LV()));
}

void HomeItemCom::AddLV() {
    if (!HomeItem) return;
    HomeItem->AddLV();
    RefreshUI();
    GameSound::Play("Buy");
    Feedback::Burst(transform());
    // The row punches inwards; one still running ends first, so the row returns to its scale.
    eng::tween::Complete(transform(), false);
    eng::tween::PunchScale(transform(), {kPunch, kPunch, kPunch}, kPunchTime, 1, 0);
}
