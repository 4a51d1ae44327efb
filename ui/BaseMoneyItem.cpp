/*
 * Draws one food-shop entry from its table row and passes its taps on to the game controller and
 * the open shop panel. Init stores the row, attaches the listeners and draws; after that each
 * money change comes back through RefreshUI. The entry does not choose its own state: a caller
 * sets it with ChangeState, and a tap only asks the shop to select Index.
 */
#include "ui/BaseMoneyItem.h"

#include "core/EvtDispatcher.h"
#include "data/DataContral.h"
#include "data/GameConfigurations.pb.h"
#include "data/PlayerData.h"
#include "engine/core/Engine.h"
#include "engine/core/Serialization.h"
#include "engine/scene/Localization.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "gameplay/ChildLookup.h"
#include "gameplay/GameContral.h"
#include "ui/Feedback.h"
#include "ui/MoneyPanel.h"
#include "ui/UIRoot.h"
#include "ui/UiHelpers.h"

ENG_REGISTER_COMPONENT(BaseMoneyItem);

void BaseMoneyItem::Awake() {
    const eng::Transform* t = transform();
    Btn = ChildLookup::Get<eng::Button>(t, ".");
    Lock = ChildLookup::Find(t, "Lock");
    Unlock = ChildLookup::Get<eng::Button>(t, "Unlock");
    PriceTxt = ChildLookup::Get<eng::Text>(t, "Unlock/Money/Num");
    Icons = ChildLookup::Get<eng::Image>(t, "Icons");
    GreyIcons = ChildLookup::Get<eng::Image>(t, "GreyIcons");
    Select = ChildLookup::Find(t, "Select");
    NameTxt = ChildLookup::Get<eng::Text>(t, "Name");
    InfoTxt = ChildLookup::Get<eng::Text>(t, "Info");
}

void BaseMoneyItem::Init(const NewItemData& data) {
    Data = &data;
    const std::string sprite = "Icons/" + data.name();
    if (Icons) Icons->SetSprite(sprite);
    if (GreyIcons) GreyIcons->SetSprite(sprite);
    // Listeners are attached only while there are none, so a second Init with another row redraws
    // the entry without making one tap act twice.
    if (bindings_.size() == 0) {
        bindings_.Listen(Events::OnMoneyChange, EvtListener::Bind(this, &BaseMoneyItem::RefreshUI));
        bindings_.Button(Unlock.get(), this, [this] { UnlockCB(); });
        bindings_.Button(Btn.get(), this, [this] { BtnCB(); });
    }
    if (PriceTxt) PriceTxt->SetText(UIRoot::GetNumStr(data.unlockcoin(), 0));
    // A locked entry shows its price under the lock too, when the layout has a place for it.
    if (eng::Transform* lockPrice = transform()->Find("Lock/Price/Num"))
        if (eng::Text* text = lockPrice->gameObject()->GetComponent<eng::Text>())
            text->SetText(UIRoot::GetNumStr(data.unlockcoin(), 0));
    RefreshUI();
}

void BaseMoneyItem::OnDestroy() {
    bindings_.Clear();
}

void BaseMoneyItem::RefreshUI() {
    if (!Data) return;
    const PlayerData* player = DataContral::playerData.get();
    // The exact price is enough: at a price of 100 the button works with 100 money but not with
    // 99. Without player data it is unusable.
    if (Unlock) Unlock->SetInteractable(player && Data->unlockcoin() <= player->Money);
    if (NameTxt) NameTxt->SetText(eng::Engine::Current().localization().Get("Item/" + Data->id()));
    if (InfoTxt) InfoTxt->SetText(UIRoot::GetNumStr(Data->value(), 0));
}

void BaseMoneyItem::ChangeState(int state) {
    // Every element is set on each call, so any state can follow any other: going from 2 to 1
    // hides the buy button and the grey picture again.
    state_ = state;
    ui::SetShown(Select.get(), state == 0);
    ui::SetShown(Lock.get(), state == 3);
    ui::SetShown(Unlock.get(), state == 2);
    ui::SetShown(GreyIcons.get(), state == 2 || state == 3);
}

void BaseMoneyItem::Hide() {
    if (Btn) Btn->SetInteractable(false);
}

void BaseMoneyItem::BtnCB() {
    if (MoneyPanel* shop = UIRoot::Opened<MoneyPanel>()) shop->SelectItem(Index, false, false);
}

void BaseMoneyItem::UnlockCB() {
    // The purchase comes before the selection, so the shop selects an item that has already been
    // through UnlockNewItem.
    if (GameContral::Inst) GameContral::Inst->UnlockNewItem(true);
    if (MoneyPanel* shop = UIRoot::Opened<MoneyPanel>()) shop->SelectItem(Index, true, false);
    Feedback::Celebrate(transform(), "Buy");
}
