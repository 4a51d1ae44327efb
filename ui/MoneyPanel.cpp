/*
 * Runs the food shop from two numbers of the current world: CurrentItemIndex, the item being
 * eaten, and ItemIndex, the newest one owned. Awake finds the elements, then Init binds each entry
 * in the scroll content to the table row at the same position and attaches the listeners. Taps and
 * purchases go through SelectItem, which updates the record, redraws the entries through
 * RefreshStates and passes the choice to the main panel and the player. Close takes back the
 * scroll listener and the raised money bar that Init set up.
 */
#include "ui/MoneyPanel.h"

#include <algorithm>

#include "core/EvtDispatcher.h"
#include "core/ToolManager.h"
#include "data/DataContral.h"
#include "data/GameConfigurations.pb.h"
#include "data/PlayerData.h"
#include "data/WorldData.h"
#include "engine/core/Log.h"
#include "engine/core/Serialization.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "gameplay/GameContral.h"
#include "gameplay/Player.h"
#include "services/MaxADHandler.h"
#include "services/PZSDKManager.h"
#include "ui/BaseMoneyItem.h"
#include "ui/MainPanel.h"
#include "ui/ScrollRectBase.h"
#include "ui/UIRoot.h"

ENG_REGISTER_COMPONENT(MoneyPanel);

int MoneyPanel::PageOf(int itemIndex) {
    // Item 17 gives 17 / 9 = page 1; item 60 would give page 6 and is held at 5, the last page.
    return std::clamp(itemIndex / kItemsPerPage, 0, kPageCount - 1);
}

void MoneyPanel::Awake() {
    RootTra = FindElement("Root/Scroll View/Viewport/Content");
    CloseBtn = FindComponent<eng::Button>("Root/Close");
    CoinNumTxt = FindComponent<eng::Text>("Root/Coin/CoinNum");
    scrollRectBase = FindComponent<ScrollRectBase>("Root/Scroll View");
    ShowPoints = FindElement("Root/ShowPoints");
    if (ScrollRectBase* scroll = scrollRectBase.get())
        scroll->SetPageGrid(scroll->transform()->Find("Viewport/Content"), kPageCount);
}

void MoneyPanel::Init() {
    BasePanel::Init();
    MaxADHandler::Inst()->SetMaxTime(9999);
    OnClick(CloseBtn, [this] { CloseBtnCB(); });

    const PlayerData* data = DataContral::playerData.get();
    const GameConfigurations* tables = DataContral::ExcleData.get();
    // The close button is already bound here, so a shop without data can still be closed.
    if (!data || !tables) {
        eng::Log::Error("MoneyPanel: no player record or tables; the shop stays empty");
        return;
    }
    const WorldData& world = DataContral::CurrentWorld();
    const int page = PageOf(world.CurrentItemIndex);
    if (ScrollRectBase* scroll = scrollRectBase.get()) scroll->SetPage(page, false, nullptr);
    // Lit directly, because the listener that follows page changes is attached only further down.
    SelectPage(page);

    MoneyItemList.clear();
    // Inactive entries are collected too: the position in this list decides the table row, so a
    // skipped entry would shift all later ones.
    if (RootTra)
        for (BaseMoneyItem* item :
             RootTra->gameObject()->GetComponentsInChildren<BaseMoneyItem>(true))
            MoneyItemList.emplace_back(item);

    Listen(Events::OnCoinChange, &MoneyPanel::RefreshCoinUI);
    if (ScrollRectBase* scroll = scrollRectBase.get())
        pageListener_ = scroll->SetEndDragItem([this](int p) { SelectPage(p); });
    RefreshCoinUI();

    const int rows = tables->m_newitemdata_size();
    for (size_t i = 0; i < MoneyItemList.size(); ++i) {
        BaseMoneyItem* item = MoneyItemList[i].get();
        if (!item) continue;
        // Set before the row check, since RefreshStates compares this index for hidden entries as
        // well.
        item->Index = int(i);
        if (int(i) >= rows) {
            // More entries than food items: the extra ones have nothing to show.
            eng::Log::Error("MoneyPanel: entry ", i, " has no food item (the table has ", rows,
                            "); it is hidden");
            item->gameObject()->SetActive(false);
            continue;
        }
        item->Init(tables->m_newitemdata(int(i)));
    }
    // The index equals the current item, so without isInit the call would return before drawing
    // anything.
    SelectItem(world.CurrentItemIndex, false, true);
    if (MainPanel* main = UIRoot::Opened<MainPanel>()) main->ShowMoneyUI();
    Listen(Events::OnUnlockItem, &MoneyPanel::OnUnlockItem);
}

void MoneyPanel::SelectPage(int id) {
    if (ShowPoints) ToolManager::SetAllChildActiveState(ShowPoints.get(), false, {id});
}

// With item 3 eaten and 5 the newest owned, a tap on 3 or 6 returns early, while a tap on 4 is
// stored and drawn. isInit skips only the already-eaten test and the store; isUnlock skips the
// whole block, so CurrentItemIndex is not written here.
void MoneyPanel::SelectItem(int index, bool isUnlock, bool isInit) {
    if (!DataContral::playerData) return;
    WorldData& world = DataContral::CurrentWorld();
    if (!isUnlock) {
        if (!isInit && index == world.CurrentItemIndex) return;
        if (index > world.ItemIndex) return;
        if (!isInit) world.CurrentItemIndex = index;
    }
    RefreshStates(index);
    // RefreshItems receives no index, so the record has to be updated before this call.
    if (MainPanel* main = UIRoot::Opened<MainPanel>()) main->RefreshItems();
    if (GameContral* gc = GameContral::Inst)
        if (gc->Player) gc->Player->SelectItem(index);
}

void MoneyPanel::RefreshStates(int selected) {
    if (!DataContral::playerData) return;
    const int owned = DataContral::CurrentWorld().ItemIndex;
    for (auto& ref : MoneyItemList) {
        BaseMoneyItem* item = ref.get();
        if (!item) continue;
        const int k = item->Index;
        // The eaten item is tested first because it is also an owned one. With 4 owned and 2
        // selected, entry 2 gets state 0, entries 0, 1, 3 and 4 get 1, entry 5 gets 2 and the rest
        // 3.
        item->ChangeState(k == selected ? 0 : k <= owned ? 1 : k == owned + 1 ? 2 : 3);
    }
}

void MoneyPanel::OnUnlockItem() {
    if (DataContral::playerData) RefreshStates(DataContral::CurrentWorld().CurrentItemIndex);
}

void MoneyPanel::RefreshCoinUI() {
    const PlayerData* data = DataContral::playerData.get();
    if (CoinNumTxt && data) CoinNumTxt->SetText(UIRoot::GetNumStr(data->Coin, 0));
}

void MoneyPanel::CloseBtnCB() {
    // The callback captures nothing and looks up the UI root when it runs, so it does not rely on
    // this panel still existing.
    MaxADHandler::Inst()->PanelClose([] {
        if (UIRoot::Inst) UIRoot::Inst->Close<MoneyPanel>();
    });
}

void MoneyPanel::Close() {
    if (ScrollRectBase* scroll = scrollRectBase.get()) scroll->EndDragItem.Remove(pageListener_);
    if (MainPanel* main = UIRoot::Opened<MainPanel>()) main->ResetMoneyUI();
}

void MoneyPanel::OnEnable() {
    if (PZSDKManager* sdk = PZSDKManager::Instance) {
        sdk->ShowFullReward(kAdPlace);
        sdk->ShowNativeAd(kAdPlace);
    }
}

void MoneyPanel::OnDisable() {
    // Must name the same placement as OnEnable, which opened the native advertisement.
    if (PZSDKManager* sdk = PZSDKManager::Instance) sdk->CloseNativeAd(kAdPlace);
}
