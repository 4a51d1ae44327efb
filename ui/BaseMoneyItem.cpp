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
#include "ui/MoneyPanel.h"
#include "ui/UIRoot.h"

ENG_REGISTER_COMPONENT(BaseMoneyItem);

namespace {
void SetShown(eng::Component* c, bool on) {
    if (c) c->gameObject()->SetActive(on);
}
void SetShown(eng::Transform* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}
MoneyPanel* OpenShop() {
    return UIRoot::Inst ? UIRoot::Inst->Get<MoneyPanel>() : nullptr;
}
}  // namespace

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
    if (!listening_) {
        EvtDispatcher::AddListener(Events::OnMoneyChange,
                                   EvtListener::Bind(this, &BaseMoneyItem::RefreshUI));
        listening_ = true;
    }
    if (Unlock && !unlockListener_)
        unlockListener_ = Unlock->onClick.AddListener(this, [this] { UnlockCB(); });
    if (Btn && !btnListener_) btnListener_ = Btn->onClick.AddListener(this, [this] { BtnCB(); });
    if (PriceTxt) PriceTxt->SetText(UIRoot::GetNumStr(data.unlockcoin(), 0));
    // A locked entry shows its price under the lock too, when the layout has a place for it.
    if (eng::Transform* lockPrice = transform()->Find("Lock/Price/Num"))
        if (eng::Text* text = lockPrice->gameObject()->GetComponent<eng::Text>())
            text->SetText(UIRoot::GetNumStr(data.unlockcoin(), 0));
    RefreshUI();
}

void BaseMoneyItem::OnDestroy() {
    if (listening_)
        EvtDispatcher::RemoveListener(Events::OnMoneyChange,
                                      EvtListener::Bind(this, &BaseMoneyItem::RefreshUI));
    listening_ = false;
    if (Unlock) Unlock->onClick.RemoveListener(unlockListener_);
    if (Btn) Btn->onClick.RemoveListener(btnListener_);
}

void BaseMoneyItem::RefreshUI() {
    if (!Data) return;
    const PlayerData* player = DataContral::playerData.get();
    if (Unlock) Unlock->SetInteractable(player && Data->unlockcoin() <= player->Money);
    if (NameTxt) NameTxt->SetText(eng::Engine::Current().localization().Get("Item/" + Data->id()));
    if (InfoTxt) InfoTxt->SetText(UIRoot::GetNumStr(Data->value(), 0));
}

void BaseMoneyItem::ChangeState(int state) {
    state_ = state;
    SetShown(Select.get(), state == 0);
    SetShown(Lock.get(), state == 3);
    SetShown(Unlock.get(), state == 2);
    SetShown(GreyIcons.get(), state == 2 || state == 3);
}

void BaseMoneyItem::Hide() {
    if (Btn) Btn->SetInteractable(false);
}

void BaseMoneyItem::BtnCB() {
    if (MoneyPanel* shop = OpenShop()) shop->SelectItem(Index, false, false);
}

void BaseMoneyItem::UnlockCB() {
    if (GameContral::Inst) GameContral::Inst->UnlockNewItem(true);
    if (MoneyPanel* shop = OpenShop()) shop->SelectItem(Index, true, false);
}
