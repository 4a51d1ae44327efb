/*
 * Fills two cards from neighbouring table rows, the newest owned item and the one after it, and
 * trades the second for a rewarded video. Init also pauses the interstitial countdown, and
 * CloseBtnCB lets it run again. A granted video unlocks the item first, then puts the main panel's
 * free button to sleep and closes this panel.
 */
#include "ui/NewMoneyPanel.h"

#include "data/Const.h"
#include "data/DataContral.h"
#include "data/GameConfigurations.pb.h"
#include "data/WorldData.h"
#include "engine/core/Engine.h"
#include "engine/core/Serialization.h"
#include "engine/scene/Localization.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "gameplay/ChildLookup.h"
#include "gameplay/GameContral.h"
#include "services/ADButton.h"
#include "services/MaxADHandler.h"
#include "ui/MainPanel.h"
#include "ui/UIRoot.h"

ENG_REGISTER_COMPONENT(NewMoneyPanel);

void NewMoneyPanel::Awake() {
    CloseBtn = FindComponent<eng::Button>("Root/Close");
    ADButton = FindComponent<eng::Button>("Root/ADButton");
    Effect = FindElement("Root/Effect");
    Item1 = FindElement("Root/Item1");
    Item2 = FindElement("Root/Item2");
}

void NewMoneyPanel::Init() {
    BasePanel::Init();
    OnClick(CloseBtn, [this] { CloseBtnCB(); });
    OnClick(ADButton, [this] { ADButtonCB(); });
    const GameConfigurations* tables = DataContral::ExcleData.get();
    if (tables && DataContral::playerData) {
        const int owned = DataContral::CurrentWorld().ItemIndex;
        const int rows = tables->m_newitemdata_size();
        // An index outside the table leaves the first card as the layout has it.
        if (Item1 && owned >= 0 && owned < rows)
            InitItem(Item1.get(), tables->m_newitemdata(owned));
        // With 12 rows, owning item 10 offers item 11; owning item 11 gives 12 < 12, so nothing is
        // offered.
        const bool offer = owned + 1 < rows;
        if (Item2) {
            Item2->gameObject()->SetActive(offer);
            if (offer) InitItem(Item2.get(), tables->m_newitemdata(owned + 1));
        }
        if (ADButton && !offer) ADButton->gameObject()->SetActive(false);
    }
    // Set outside the data check, so the countdown pauses even when the cards could not be filled.
    MaxADHandler::Inst()->IsPause = true;
}

void NewMoneyPanel::InitItem(eng::Transform* item, const NewItemData& data) {
    if (!item) return;
    if (auto* name = ChildLookup::Get<eng::Text>(item, "Name"))
        name->SetText(eng::Engine::Current().localization().Get("Item/" + data.id()));
    if (auto* num = ChildLookup::Get<eng::Text>(item, "Num"))
        num->SetText(UIRoot::GetNumStr(data.value(), 0));
    if (auto* picture = ChildLookup::Get<eng::Image>(item, "MoneyList"))
        picture->SetSprite("Icons/" + data.name());
}

void NewMoneyPanel::ADButtonCB() {
    // The leading :: is needed because the member ADButton hides the component type of the same
    // name.
    auto* ad = ADButton ? ADButton->gameObject()->GetComponent<::ADButton>() : nullptr;
    if (!ad) return;
    ad->ShowRewardAD(kPlacement, [](bool granted) {
        // Without a grant the panel stays open, so the player can ask again or decline.
        if (!granted) return;
        if (GameContral::Inst) GameContral::Inst->UnlockNewItem(false);
        if (!UIRoot::Inst) return;
        if (MainPanel* main = UIRoot::Inst->Get<MainPanel>()) main->SleepUnlockADButton();
        UIRoot::Inst->Close<NewMoneyPanel>();
    });
}

void NewMoneyPanel::CloseBtnCB() {
    if (UIRoot::Inst) UIRoot::Inst->Close<NewMoneyPanel>();
    MaxADHandler* ads = MaxADHandler::Inst();
    ads->IsPause = false;
    // Declining restarts the countdown at ten seconds above the usual ADMaxTime.
    ads->SetMaxTime(Const::ADMaxTime + 10);
}
