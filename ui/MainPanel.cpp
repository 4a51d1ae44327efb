#include "ui/MainPanel.h"

#include <algorithm>

#include "core/EvtDispatcher.h"
#include "core/ToolManager.h"
#include "data/Const.h"
#include "data/DataContral.h"
#include "data/GameConfigurations.pb.h"
#include "data/PlayerData.h"
#include "data/PlayerModel.h"
#include "engine/core/Log.h"
#include "engine/core/Serialization.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "gameplay/ChildLookup.h"
#include "gameplay/GameContral.h"
#include "gameplay/Player.h"
#include "gameplay/RankingListControl.h"
#include "ui/UIRoot.h"

ENG_REGISTER_COMPONENT(MainPanel);

namespace {

MainPanel* OpenPanel() {
    return UIRoot::Inst ? UIRoot::Inst->Get<MainPanel>() : nullptr;
}

void SetActive(eng::Transform* t, bool on) {
    if (t) t->gameObject()->SetActive(on);
}

void SetText(eng::Transform* parent, const char* path, const std::string& text) {
    if (!parent) return;
    if (eng::Transform* t = parent->Find(path))
        if (auto* txt = t->gameObject()->GetComponent<eng::Text>()) txt->SetText(text);
}

}  // namespace

void MainPanel::SetMoney(float value) {
    PlayerData* data = DataContral::playerData.get();
    if (!data) {
        eng::Log::Error("MainPanel.SetMoney: the player record is not loaded");
        return;
    }
    if (value > 0) data->Score += value;
    data->Money = std::max(data->Money + value, 0.0f);
    MainPanel* panel = OpenPanel();
    if (panel) panel->RefreshMoneyTxt();
    EvtDispatcher::Trigger(Events::OnMoneyChange);
    if (panel) {
        eng::Ref<MainPanel> ref(panel);
        ToolManager::inst()->DoAction([ref] {
            if (MainPanel* p = ref.get()) p->RefreshNextItemBuyBtn();
        });
    }
}

void MainPanel::ShowKey(const eng::Vec3& /*startPos*/, int /*traNum*/) {
    SetMoney(0);
}

void MainPanel::Awake() {
    eng::Transform* t = transform();
    MoneyTxt = ChildLookup::Get<eng::Text>(t, "Top/Money/Num");
    PowerTxt = ChildLookup::Get<eng::Text>(t, "Top/Power/Num");
    Top = ChildLookup::Find(t, "Top");
    ButtomTra = ChildLookup::Find(t, "Buttom");
    SellBtn = ChildLookup::Get<eng::Button>(t, "Buttom/Sell");
    BattleBtn = ChildLookup::Get<eng::Button>(t, "Buttom/Battle");
    MultipleADButton = ChildLookup::Get<eng::Button>(t, "Buttom/Multiple");
    CurrentItemTra = ChildLookup::Find(t, "Buttom/CurrentItem");
    NextItemTra = ChildLookup::Find(t, "Buttom/NextItem");
    NextItemBuyBtn = ChildLookup::Get<eng::Button>(t, "Buttom/NextItem/Buy");
    Buffs = ChildLookup::Find(t, "Buffs");
    ClickBuff = ChildLookup::Get<eng::Button>(t, "Buffs/ClickBuff");
    DoubleBuff = ChildLookup::Get<eng::Button>(t, "Buffs/DoubleBuff");
    BothBuff = ChildLookup::Get<eng::Button>(t, "Buffs/BothBuff");
    BuffTimes = ChildLookup::Find(t, "BuffTimes");
    ClickBuffTime = ChildLookup::Get<eng::Text>(t, "BuffTimes/Click/Time");
    DoubleBuffTime = ChildLookup::Get<eng::Text>(t, "BuffTimes/Double/Time");
    BothBuffTime = ChildLookup::Get<eng::Text>(t, "BuffTimes/Both/Time");
    HightLine = ChildLookup::Find(t, "Line/HightLine");
    HightLineTxt = ChildLookup::Get<eng::Text>(t, "Line/HightLine/Text");
    MaxHightLine = ChildLookup::Find(t, "Line/MaxHightLine");
    MaxHightLineTxt = ChildLookup::Get<eng::Text>(t, "Line/MaxHightLine/Text");
    HightTaskLine = ChildLookup::Find(t, "Line/HightTaskLine");
    HightTaskLineTxt = ChildLookup::Get<eng::Text>(t, "Line/HightTaskLine/RewardNum");

    // The timer badges, the buff buttons and the multiplied sale start hidden.
    for (int i = 1; i <= 3; ++i) {
        if (eng::Text* time = BuffTimeText(i)) SetActive(time->transform()->parent(), false);
        if (eng::Button* b = BuffButton(i)) SetActive(b->transform(), false);
    }
    if (MultipleADButton) SetActive(MultipleADButton->transform(), false);
}

void MainPanel::Init() {
    RefreshMoneyTxt();
    RefreshPowerTxt();
    if (SellBtn) sellListener_ = SellBtn->onClick.AddListener([this] { SellBtnCB(); });
    if (BattleBtn) battleListener_ = BattleBtn->onClick.AddListener([this] { BattleBtnCB(); });
    if (NextItemBuyBtn) buyListener_ = NextItemBuyBtn->onClick.AddListener([this] { BuyBtnCB(); });
    float h = 0;
    if (GameContral::Inst && GameContral::Inst->Player) h = GameContral::Inst->Player->Hight();
    RefreshHightUI(h);
    RefreshItems();
    RefreshHightTaskLineState();
}

void MainPanel::Close() {
    if (SellBtn) SellBtn->onClick.RemoveListener(sellListener_);
    if (BattleBtn) BattleBtn->onClick.RemoveListener(battleListener_);
    if (NextItemBuyBtn) NextItemBuyBtn->onClick.RemoveListener(buyListener_);
}

void MainPanel::SellBtnCB() {
    GameContral* gc = GameContral::Inst;
    if (!gc) return;
    if (gc->Player) gc->Player->Sell(1);
    gc->ResetMultipleData();
}

void MainPanel::BattleBtnCB() {
    if (GameContral::Inst) GameContral::Inst->ReadyBattle();
}

void MainPanel::BuyBtnCB() {
    if (GameContral::Inst) GameContral::Inst->UnlockNewItem(true);
}

void MainPanel::RefreshMoneyTxt() {
    if (MoneyTxt && DataContral::playerData)
        MoneyTxt->SetText(UIRoot::GetNumStr(DataContral::playerData->Money, 0));
}

void MainPanel::RefreshPowerTxt() {
    if (PowerTxt && DataContral::playerData)
        PowerTxt->SetText(UIRoot::GetNumStr(DataContral::playerData->Power, 0));
}

void MainPanel::SetPower(float value) {
    if (!DataContral::playerData) return;
    DataContral::playerData->Power += value;
    RefreshPowerTxt();
    EvtDispatcher::Trigger(Events::OnPowerChange);
}

void MainPanel::RefreshItem(eng::Transform* block, int index) {
    const GameConfigurations* tables = DataContral::ExcleData.get();
    if (!block || !tables || index < 0 || index >= tables->m_newitemdata_size()) return;
    const NewItemData& item = tables->m_newitemdata(index);
    if (eng::Transform* icon = block->Find("Icons"))
        if (auto* image = icon->gameObject()->GetComponent<eng::Image>())
            image->SetSprite("Icons/" + item.name());
    SetText(block, "Name", DataContral::ItemName(index));
    SetText(block, "Value", UIRoot::GetNumStr(item.value(), 0));
}

void MainPanel::RefreshItems() {
    if (!DataContral::playerData || !DataContral::ExcleData) return;
    const WorldData& w = DataContral::CurrentWorld();
    RefreshItem(CurrentItemTra.get(), w.CurrentItemIndex);
    if (w.ItemIndex >= Const::MaxItemNum - 1) {
        SetActive(NextItemTra.get(), false);
        return;
    }
    SetActive(NextItemTra.get(), true);
    int n = w.ItemIndex + 1;
    RefreshItem(NextItemTra.get(), n);
    if (n < DataContral::ExcleData->m_newitemdata_size())
        SetText(NextItemTra.get(), "Buy/Text",
                UIRoot::GetNumStr(DataContral::ExcleData->m_newitemdata(n).unlockcoin(), 0));
    RefreshNextItemBuyBtn();
}

void MainPanel::RefreshNextItemBuyBtn() {
    if (!DataContral::playerData || !DataContral::ExcleData) return;
    const WorldData& w = DataContral::CurrentWorld();
    int n = w.ItemIndex + 1;
    if (w.ItemIndex >= Const::MaxItemNum - 1 || n >= DataContral::ExcleData->m_newitemdata_size())
        return;
    bool canPay =
        DataContral::playerData->Money >= DataContral::ExcleData->m_newitemdata(n).unlockcoin();
    if (NextItemBuyBtn) NextItemBuyBtn->SetInteractable(canPay);
    if (NextItemTra)
        if (eng::Transform* show = NextItemTra->Find("BuyShow"))
            if (auto* b = show->gameObject()->GetComponent<eng::Button>())
                b->SetInteractable(canPay);
}

void MainPanel::PlaceLine(eng::Transform* line, float h) {
    if (line) line->SetPosition(ToolManager::GetUIPos({0, 0.2f * h, 0}));
}

void MainPanel::RefreshHightUI(float currentH) {
    PlayerData* data = DataContral::playerData.get();
    if (!data) return;
    if (currentH != 0) CurrentH = currentH;
    // The texts are formatted again only when their heights changed.
    if (CurrentH != data->MaxPlayerHight) {
        SetActive(HightLine.get(), true);
        PlaceLine(HightLine.get(), CurrentH);
        if (HightLineTxt && shownH_ != CurrentH) {
            HightLineTxt->SetText(UIRoot::GetNumStr(CurrentH, 2) + " kgs");
            shownH_ = CurrentH;
        }
    } else {
        SetActive(HightLine.get(), false);
    }
    PlaceLine(MaxHightLine.get(), data->MaxPlayerHight);
    if (MaxHightLineTxt && shownMaxH_ != data->MaxPlayerHight) {
        MaxHightLineTxt->SetText(UIRoot::GetNumStr(data->MaxPlayerHight, 2) + " " +
                                 Const::WeightUnit);
        shownMaxH_ = data->MaxPlayerHight;
    }
    if (HightTaskLine && HightTaskLine->gameObject()->activeSelf()) {
        PlaceLine(HightTaskLine.get(), TaskH);
        if (DataContral::Player) DataContral::Player->ChackHightTask(CurrentH);
    }
    if (RankingListControl::Inst) RankingListControl::Inst->Reorder();
}

void MainPanel::RefreshHightTaskLineState() {
    PlayerModel* model = DataContral::Player.get();
    if (!model) return;
    if (model->IsHightTaskOver()) {
        SetActive(HightTaskLine.get(), false);
        return;
    }
    SetActive(HightTaskLine.get(), true);
    const HightTaskData* task = model->GetCurrentHightTask();
    if (!task) return;
    if (HightTaskLineTxt) {
        std::string reward = "x";
        reward += eng::FormatGeneral(task->rewardvalue());
        HightTaskLineTxt->SetText(reward);
    }
    TaskH = task->targeth();
    PlaceLine(HightTaskLine.get(), TaskH);
}

void MainPanel::ShowMoney(eng::Vec3 /*startPos*/, float num, bool /*isShowTip*/) {
    SetMoney(num);
}

void MainPanel::HideUI() {
    for (eng::Transform* t : {ButtomTra.get(), Top.get(), HightLine.get(), MaxHightLine.get(),
                              HightTaskLine.get(), Buffs.get(), BuffTimes.get()})
        SetActive(t, false);
}

void MainPanel::ShowUI() {
    for (eng::Transform* t : {ButtomTra.get(), Top.get(), HightLine.get(), MaxHightLine.get()})
        SetActive(t, true);
    RefreshHightTaskLineState();
    SetActive(Buffs.get(), true);
    SetActive(BuffTimes.get(), true);
}

void MainPanel::ShowBuff(int index) {
    if (index < 1 || index > 3) return;
    ToolManager::inst()->DoAction(30, this, [this, index] { ShowBuffPanel(index, 30); });
}

void MainPanel::ShowBuffPanel(int index, float /*time*/) {
    if (eng::Button* b = BuffButton(index)) SetActive(b->transform(), true);
}

eng::Button* MainPanel::BuffButton(int index) const {
    switch (index) {
        case 1:
            return ClickBuff.get();
        case 2:
            return DoubleBuff.get();
        case 3:
            return BothBuff.get();
        default:
            return nullptr;
    }
}

eng::Text* MainPanel::BuffTimeText(int index) const {
    switch (index) {
        case 1:
            return ClickBuffTime.get();
        case 2:
            return DoubleBuffTime.get();
        case 3:
            return BothBuffTime.get();
        default:
            return nullptr;
    }
}
