/*
 * Runs the main screen: counters, item blocks, height markers, buttons, rewarded offers and icon
 * flights. Awake finds the widgets, then Init fills them, wires clicks and events and hides what
 * the tutorials hold back. Changes of money, power and coins are written to the player record
 * before their event is raised, so listeners read the new amount. Ad rewards, timed offers and
 * tween callbacks run long after the call that started them, so they test their refs or singletons
 * again. Marker positions may be stored in markers_ and projected later, so code that moves a
 * marker directly has to settle them first.
 */
#include "ui/MainPanel.h"
#include "ui/Feedback.h"

#include <algorithm>
#include <string>

#include "core/EvtDispatcher.h"
#include "core/ToolManager.h"
#include "data/Const.h"
#include "data/DataContral.h"
#include "data/GameConfigurations.pb.h"
#include "data/PlayerData.h"
#include "data/PlayerModel.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Serialization.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "gameplay/BothBuff.h"
#include "gameplay/BuffMgr.h"
#include "gameplay/CameraControl.h"
#include "gameplay/ClickBuff.h"
#include "gameplay/DoubleBuff.h"
#include "gameplay/GameContral.h"
#include "gameplay/Player.h"
#include "gameplay/PlayerMember.h"
#include "gameplay/RankingListControl.h"
#include "gameplay/VFX.h"
#include "services/ADButton.h"
#include "services/PZSDKManager.h"
#include "ui/BuffPanel.h"
#include "ui/GameSound.h"
#include "ui/HighItemPanel.h"
#include "ui/MoneyPanel.h"
#include "ui/NewMoneyPanel.h"
#include "ui/RankingListPanel.h"
#include "ui/SettingPanel.h"
#include "ui/SkinPanel.h"
#include "ui/UIRoot.h"
#include "ui/UiHelpers.h"

ENG_REGISTER_COMPONENT(MainPanel);

namespace {
// The battle entry panel or the battle panel is open: offers are dropped then.
bool BattlePanelOpen() {
    if (!UIRoot::Inst) return false;
    for (const auto& ref : UIRoot::Inst->m_currentUI) {
        BasePanel* p = ref.get();
        if (!p) continue;
        // The name comes from the object's dynamic type, so the strings below must follow the
        // class names of the two panels; after a rename this test would silently stop matching.
        const std::string name = UIRoot::ClassName(typeid(*p));
        if (name == "BattleJoinPanel" || name == "BattlePanel") return true;
    }
    return false;
}

// The buff of offer `index` (1 click, 2 double, 3 both) is active.
bool OfferedBuffRuns(int index) {
    const BuffMgr& buffs = BuffMgr::Inst();
    switch (index) {
        case 1:
            return buffs.HasBuff<::ClickBuff>();
        case 2:
            return buffs.HasBuff<::DoubleBuff>();
        case 3:
            return buffs.HasBuff<::BothBuff>();
        default:
            return false;
    }
}

const NewItemData* ItemRow(int index) {
    // Returns null while the tables are not loaded and for an index outside them, so callers may
    // pass an index unchecked but must test the result.
    const GameConfigurations* tables = DataContral::ExcleData.get();
    if (!tables || index < 0 || index >= tables->m_newitemdata_size()) return nullptr;
    return &tables->m_newitemdata(index);
}

}  // namespace

// ------------------------------------------------------------------ creation

void MainPanel::Awake() {
    // The paths must match the element names of the panel exactly, including spellings such as
    // "Buttom" and "HightLine".
    MoneyTxt = FindComponent<eng::Text>("Top/Money/Num");
    PowerTxt = FindComponent<eng::Text>("Top/Power/Num");
    CoinIconTra = FindElement("Top/Money");
    MoneyUI = FindComponent<eng::Canvas>("Top/Money");
    SettingButton = FindComponent<eng::Button>("Top/Setting");
    Oppo = FindComponent<eng::Button>("Top/oppo");
    RankingListTra = FindElement("Top/RankingList");
    PlayerRankTxt = FindComponent<eng::Text>("Top/RankingList/Rank");
    PlayerScoreTxt = FindComponent<eng::Text>("Top/RankingList/Score");
    Icons = FindElement("Top/Icons");
    Top = FindElement("Top");
    ButtomTra = FindElement("Buttom");
    NewItemBtn = FindComponent<eng::Button>("Buttom/NewItem");
    NewItemRedPoint = FindElement("Buttom/NewItem/RedPoint");
    SkinBtn = FindComponent<eng::Button>("Buttom/SkinBtn");
    HighBtn = FindComponent<eng::Button>("Buttom/HighBtn");
    HighRedPoint = FindElement("Buttom/HighBtn/RedPoint");
    HomeRedPoint = FindElement("Buttom/HomeBtn/RedPoint");
    SellBtn = FindComponent<eng::Button>("Buttom/Sell");
    BattleBtn = FindComponent<eng::Button>("Buttom/Battle");
    MultipleADButton = FindComponent<eng::Button>("Buttom/Multiple");
    CurrentItemTra = FindElement("Buttom/CurrentItem");
    NextItemTra = FindElement("Buttom/NextItem");
    NextItemBuyBtn = FindComponent<eng::Button>("Buttom/NextItem/Buy");
    NextItemBuyShowBtn = FindComponent<eng::Button>("Buttom/NextItem/Buy/BuyShow");
    UnlockADButton = FindComponent<eng::Button>("Buttom/NextItem/ADButton");
    EatProgress = FindComponent<eng::Image>("Buttom/CurrentItem/Progress");
    AddTable = FindComponent<eng::Button>("Buttom/Tiktok/AddTable");
    AddTableReward = FindComponent<eng::Text>("Buttom/Tiktok/AddTable/Unlock/Money/Num");
    Record = FindComponent<eng::Button>("Buttom/Tiktok/Record");
    ClickBuff = FindComponent<eng::Button>("Buffs/ClickBuff");
    DoubleBuff = FindComponent<eng::Button>("Buffs/DoubleBuff");
    BothBuff = FindComponent<eng::Button>("Buffs/BothBuff");
    Buffs = FindElement("Buffs");
    ClickBuffTime = FindComponent<eng::Text>("BuffTimes/Click/Time");
    DoubleBuffTime = FindComponent<eng::Text>("BuffTimes/Double/Time");
    BothBuffTime = FindComponent<eng::Text>("BuffTimes/Both/Time");
    BuffTimes = FindElement("BuffTimes");
    HightLine = FindElement("Line/HightLine");
    HightLineTxt = FindComponent<eng::Text>("Line/HightLine/Text");
    MaxHightLine = FindElement("Line/MaxHightLine");
    MaxHightLineTxt = FindComponent<eng::Text>("Line/MaxHightLine/Text");
    HightTaskLine = FindElement("Line/HightTaskLine");
    HightTaskLineTxt = FindComponent<eng::Text>("Line/HightTaskLine/RewardNum");

    // Shown later by the buffs, the rank changes, the offers and the multiplier offer.
    for (int i = 1; i <= 3; ++i) {
        // Hides the parent of the time text, so the whole block goes and not just its digits: for
        // "BuffTimes/Click/Time" that is "BuffTimes/Click".
        if (eng::Text* time = BuffTimeText(i)) ui::SetShown(time->transform()->parent(), false);
        if (eng::Button* b = BuffButton(i)) ui::SetShown(b->transform(), false);
    }
    if (eng::Transform* snippet = RankingListTra.get()) {
        ui::SetShown(snippet->Find("Up"), false);
        ui::SetShown(snippet->Find("Down"), false);
    }
    ui::SetShown(MultipleADButton, false);
}

void MainPanel::Init() {
    GameSound::Refresh();
    RefreshMoneyTxt();
    RefreshPowerTxt();
    RefreshRankingList();

    OnClick(NewItemBtn, [this] { NewItemBtnCB(); });
    OnClick(SkinBtn, [this] { SkinBtnCB(); });
    OnClick(HighBtn, [this] { HighBtnCB(); });
    OnClick(SellBtn, [this] { SellBtnCB(); });
    OnClick(BattleBtn, [this] { BattleBtnCB(); });
    OnClick(NextItemBuyBtn, [this] { NextItemBuyBtnCB(); });
    OnClick(MultipleADButton, [this] { MultipleADButtonCB(); });
    OnClick(ClickBuff, [this] { BuffBtnCB(1); });
    OnClick(DoubleBuff, [this] { BuffBtnCB(2); });
    OnClick(BothBuff, [this] { BuffBtnCB(3); });
    OnClick(UnlockADButton, [this] { UnlockADButtonCB(); });
    OnClick(SettingButton, [this] { SettingButtonCB(); });
    if (RankingListTra)
        OnClick(RankingListTra->gameObject()->GetComponent<eng::Button>(),
                [this] { RankingListBtnCB(); });
    OnClick(Oppo, [this] { OppoBtnCB(); });
    Listen(Events::OnRankingListUpdate, &MainPanel::RefreshRankingList);
    Listen(Events::OnStartEat, &MainPanel::StartEat);
    Listen(Events::OnComplteHightTask, &MainPanel::OnComplteHightTask);

    RefreshNewItemRedPointState();
    RefreshHighRedPointState();
    RefreshHomeRedPointState();
    // Without a player the height passed is 0, which RefreshHightUI takes as "keep the last
    // height".
    const ::Player* player = GameContral::Inst ? GameContral::Inst->Player.get() : nullptr;
    RefreshHightUI(player ? player->Hight() : 0);
    RefreshItems();
    RefreshHightTaskLineState();

    const PlayerData* data = DataContral::playerData.get();
    if (!data) return;
    if (data->ShowNewPlayerTutorial) {
        ui::SetShown(RankingListTra, false);
        ui::SetShown(HighBtn, false);
        ui::SetShown(NewItemBtn, false);
        ui::SetShown(SellBtn, false);
        ui::SetShown(SettingButton, false);
    } else {
        ui::SetShown(UnlockADButton, true);
    }
    // Comes second so that it wins: a player past the first tutorial but not this one has
    // UnlockADButton shown above and hidden again here. The early return also keeps the timed buff
    // offers from being started.
    if (data->ShowBattleTutorial) {
        ui::SetShown(BattleBtn, false);
        ui::SetShown(UnlockADButton, false);
        ui::SetShown(SkinBtn, false);
        ui::SetShown(AddTable, false);
        ui::SetShown(Record, false);
        return;
    }
    ui::SetShown(Record, true);
    InitBuff();
}

// ------------------------------------------------------------------ money and counters

void MainPanel::SetMoney(float value) {
    // `value` is a change and not a new total: with 100 in hand, -30 leaves 70. Passing 0, as the
    // key flights do, still redraws the counter and raises the event.
    PlayerData* data = DataContral::playerData.get();
    if (!data) {
        eng::Log::Error("MainPanel.SetMoney: the player record is not loaded");
        return;
    }
    const float change = PlayerData::AddAmount(0, value);  // finite: a sale of ∞ pays the most
    // Only gains count towards Score, so spending does not lower it.
    if (change > 0) data->Score += change;
    // A cost above the balance ends at 0 and not in debt: 20 with a change of -50 gives 0.
    data->Money = std::max(PlayerData::AddAmount(data->Money, change), 0.0f);
    // The record changes and the event is raised even when the panel is not open; only the widget
    // refreshes depend on it.
    MainPanel* panel = UIRoot::Opened<MainPanel>();
    if (panel) panel->RefreshMoneyTxt();
    EvtDispatcher::Trigger(Events::OnMoneyChange);
    if (panel) {
        eng::Ref<MainPanel> ref(panel);
        // The action holds a ref and not the raw pointer, because the panel may be gone by the
        // time it runs.
        ToolManager::inst()->DoAction([ref] {
            if (MainPanel* p = ref.get()) {
                p->RefreshNextItemBuyBtn();
                p->RefreshHighRedPointState();
            }
        });
    }
}

void MainPanel::SetPower(float value) {
    PlayerData* data = DataContral::playerData.get();
    if (!data) return;
    // Also a change rather than a total. Unlike a money gain, it leaves Score alone.
    data->Power = PlayerData::AddAmount(data->Power, value);
    RefreshPowerTxt();
    EvtDispatcher::Trigger(Events::OnPowerChange);
    RefreshNewItemRedPointState();
}

void MainPanel::SetCoin(float value) {
    PlayerData* data = DataContral::playerData.get();
    if (!data) return;
    data->Coin = PlayerData::AddAmount(data->Coin, value);
    EvtDispatcher::Trigger(Events::OnCoinChange);
    // Power and coin changes both update the new-item point, whereas SetMoney updates the next
    // item's buy button and the height point.
    RefreshNewItemRedPointState();
}

void MainPanel::RefreshMoneyTxt() {
    if (DataContral::playerData)
        moneyCount_.Set(MoneyTxt.get(), DataContral::playerData->Money,
                        [](double v) { return UIRoot::GetNumStr(v, 0); });
}

void MainPanel::RefreshPowerTxt() {
    if (DataContral::playerData)
        powerCount_.Set(PowerTxt.get(), DataContral::playerData->Power,
                        [](double v) { return UIRoot::GetNumStr(v, 0); });
}

// ------------------------------------------------------------------ items

void MainPanel::RefreshItem(eng::Transform* block, int index) {
    // An index without a table row leaves the block's former icon and texts in place.
    const NewItemData* item = ItemRow(index);
    if (!block || !item) return;
    if (eng::Transform* icon = block->Find("Icons"))
        if (auto* image = icon->gameObject()->GetComponent<eng::Image>())
            image->SetSprite("Icons/" + item->name());
    ui::SetText(block, "Name", DataContral::ItemName(index));
    ui::SetText(block, "Value", UIRoot::GetNumStr(item->value(), 0));
}

void MainPanel::RefreshItems() {
    if (!DataContral::playerData) return;
    const WorldData& w = DataContral::CurrentWorld();
    // CurrentItemIndex picks this block, while the offer below is derived from ItemIndex, so the
    // two blocks need not show neighbouring rows.
    RefreshItem(CurrentItemTra.get(), w.CurrentItemIndex);
    // Indexes start at 0, so MaxItemNum - 1 is the last item. If MaxItemNum were 30, index 29
    // would hide the offer and index 28 would still offer item 29.
    if (w.ItemIndex >= Const::MaxItemNum - 1) {
        ui::SetShown(NextItemTra, false);
        return;
    }
    ui::SetShown(NextItemTra, true);
    const int n = w.ItemIndex + 1;
    RefreshItem(NextItemTra.get(), n);
    if (const NewItemData* next = ItemRow(n))
        ui::SetText(NextItemTra.get(), "Buy/Text", UIRoot::GetNumStr(next->unlockcoin(), 0));
    RefreshNextItemBuyBtn();
}

void MainPanel::RefreshNextItemBuyBtn() {
    if (!DataContral::playerData) return;
    const WorldData& w = DataContral::CurrentWorld();
    // Repeats the end test of RefreshItems, because SetMoney also leads here directly.
    if (w.ItemIndex >= Const::MaxItemNum - 1) return;
    const NewItemData* next = ItemRow(w.ItemIndex + 1);
    if (!next) return;
    // The price is compared with Money, although its field is called unlockcoin. Having exactly
    // the price is enough.
    const bool canPay = DataContral::playerData->Money >= next->unlockcoin();
    if (NextItemBuyBtn) NextItemBuyBtn->SetInteractable(canPay);
    // BuyShow is a button of its own nested inside Buy, so it needs the same state set separately
    // to match.
    if (NextItemBuyShowBtn) NextItemBuyShowBtn->SetInteractable(canPay);
}

// ------------------------------------------------------------------ red points

void MainPanel::RefreshNewItemRedPointState() {
    if (const PlayerModel* model = DataContral::Player.get())
        ui::SetShown(NewItemRedPoint.get(), model->CanUnlockNewItem());
}

void MainPanel::RefreshHighRedPointState() {
    const PlayerModel* model = DataContral::Player.get();
    if (!model) return;
    ui::SetShown(HighRedPoint.get(), model->CanUpHighItem());
    // The count is written even while the point is hidden, so it is already right when the point
    // appears.
    ui::SetText(HighRedPoint.get(), "Text", std::to_string(model->CanUpHighItemNum()));
}

void MainPanel::RefreshHomeRedPointState() {
    if (const PlayerModel* model = DataContral::Player.get())
        ui::SetShown(HomeRedPoint.get(), model->CanUpHomeItem());
}

// ------------------------------------------------------------------ height markers

void MainPanel::PlaceLine(eng::Transform* line, float h) {
    if (!line) return;
    markers_.Settle();  // a waiting placement would overwrite this one when read
    // Heights are scaled by 0.2 to world units before the projection: h = 10 lies at y = 2.
    // RefreshHightUI uses the same factor, and the two must agree or the task marker would jump
    // between them.
    line->SetPosition(ToolManager::GetUIPos({0, 0.2f * h, 0}));
}

void MainPanel::MarkerPlacement::CatchUp() {
    // Projects the waiting markers in one batch through the view stored by PlaceMarkers. They land
    // where the camera showed them when they were queued, even if it has moved since.
    eng::Transform* placed[3];
    eng::Vec3 from[3], to[3];
    size_t n = 0;
    for (size_t i = 0; i < 3; ++i) {
        if (!waiting[i]) continue;
        // Cleared before the null test, so the slot of a destroyed marker does not stay waiting.
        waiting[i] = false;
        eng::Transform* line = lines[i].get();
        if (!line) continue;
        line->ClearPending(this);
        placed[n] = line;
        // The points are packed without gaps: if only slots 0 and 2 wait, they become entries 0
        // and 1, and placed[] keeps the line that belongs to each.
        from[n++] = world[i];
    }
    ToolManager::GetUIPos(view, from, to, n);
    for (size_t k = 0; k < n; ++k) placed[k]->SetPosition(to[k]);
}

void MainPanel::MarkerPlacement::Settle() {
    if (Waits()) CatchUp();
}

void MainPanel::OnDetached() {
    // The markers go with the panel: nothing reads a waiting placement any more.
    for (size_t i = 0; i < 3; ++i)
        if (eng::Transform* line = markers_.lines[i].get()) line->ClearPending(&markers_);
    // The flags must fall together with the pending marks above, or a later Settle would still try
    // to place these markers.
    markers_.waiting[0] = markers_.waiting[1] = markers_.waiting[2] = false;
    BasePanel::OnDetached();
}

void MainPanel::PlaceMarkers(eng::Transform* const (&lines)[3], const eng::Vec3 (&world)[3]) {
    // A null entry in `lines` means "do not move this marker". With lazy visuals, and only if the
    // rig's camera is the main camera, the view and the world points are just stored and projected
    // later; in the other cases the projection happens here.
    const CameraControl* rig = CameraControl::Inst;
    if (rig && eng::Engine::Current().lazyVisuals()) {
        eng::Camera* cam = eng::Camera::main();
        if (cam && cam == rig->Cam.get()) {
            // A waiting marker that is not placed again keeps the placement it waits for.
            for (size_t i = 0; i < 3; ++i)
                if (markers_.waiting[i] && markers_.lines[i].get() != lines[i]) {
                    // The three slots share one view, which is replaced just below. A marker left
                    // out of this call, such as HightLine once the current height equals the
                    // maximum, must be placed first or it would be projected through the newer
                    // view.
                    markers_.Settle();
                    break;
                }
            ToolManager::CaptureUIView(cam, markers_.view);
            for (size_t i = 0; i < 3; ++i) {
                eng::Transform* line = lines[i];
                if (!line) continue;
                if (markers_.lines[i].get() != line) markers_.lines[i] = line;
                markers_.world[i] = world[i];
                markers_.waiting[i] = true;
                line->SetPending(&markers_);
            }
            return;
        }
    }
    // A placement still waiting from a lazy call would otherwise overwrite the positions set
    // below.
    markers_.Settle();
    // The up to three points are projected through the camera looked up once.
    eng::Vec3 from[3], to[3];
    size_t n = 0;
    for (size_t i = 0; i < 3; ++i)
        if (lines[i]) from[n++] = world[i];
    ToolManager::GetUIPos(from, to, n);
    // n first counted the packed inputs and now walks the results in the same order, so both loops
    // must skip the same null lines.
    n = 0;
    for (size_t i = 0; i < 3; ++i)
        if (lines[i]) lines[i]->SetPosition(to[n++]);
}

void MainPanel::RefreshHightUI(float currentH) {
    PlayerData* data = DataContral::playerData.get();
    if (!data) return;
    // A height of 0 means "no new value": the markers are redrawn with the height kept from the
    // last call.
    if (currentH != 0) CurrentH = currentH;
    // At the maximum height both lines would lie on top of each other, so only the maximum line is
    // shown.
    const bool showCurrent = CurrentH != data->MaxPlayerHight;
    const bool showTask = HightTaskLine && HightTaskLine->gameObject()->activeSelf();
    // The camera refreshes the markers on every frame of its moves: the texts are formatted
    // again only when their shown digits changed.
    eng::Transform* const lines[3] = {showCurrent ? HightLine.get() : nullptr, MaxHightLine.get(),
                                      showTask ? HightTaskLine.get() : nullptr};
    // Entry i belongs to entry i of `lines`, so the order of the two arrays must stay the same.
    const eng::Vec3 world[3] = {
        {0, 0.2f * CurrentH, 0}, {0, 0.2f * data->MaxPlayerHight, 0}, {0, 0.2f * TaskH, 0}};
    PlaceMarkers(lines, world);
    if (showCurrent) {
        ui::SetShown(HightLine.get(), true);
        if (HightLineTxt && shownH_.Update(CurrentH)) HightLineTxt->SetText(shownH_.text());
    } else {
        ui::SetShown(HightLine.get(), false);
    }
    if (MaxHightLineTxt && shownMaxH_.Update(data->MaxPlayerHight))
        MaxHightLineTxt->SetText(shownMaxH_.text());
    // The task is checked only while its marker is active, so no check takes place once the tasks
    // are over or while HideUI has hidden the marker.
    if (showTask && DataContral::Player) DataContral::Player->ChackHightTask(CurrentH);
    if (RankingListControl::Inst) RankingListControl::Inst->Reorder();
}

void MainPanel::RefreshHightTaskLineState() {
    PlayerModel* model = DataContral::Player.get();
    if (!model) return;
    if (model->IsHightTaskOver()) {
        ui::SetShown(HightTaskLine.get(), false);
        return;
    }
    ui::SetShown(HightTaskLine.get(), true);
    const HightTaskData* task = model->GetCurrentHightTask();
    if (!task) return;
    if (HightTaskLineTxt) HightTaskLineTxt->SetText("x" + eng::FormatGeneral(task->rewardvalue()));
    // TaskH has to be stored as well as placed, since RefreshHightUI reuses it for every later
    // placement. Placing the line here puts it at the new target without waiting for the camera to
    // move.
    TaskH = task->targeth();
    PlaceLine(HightTaskLine.get(), TaskH);
}

void MainPanel::OnItemBought() {
    Feedback::Celebrate(CurrentItemTra.get(), "Buy");
}

void MainPanel::OnComplteHightTask() {
    // The flight and the celebration must start before the refresh at the end, which moves the
    // marker to the next target or hides it; the keys are to leave from the finished task's place.
    if (HightTaskLineTxt) ShowKey(HightTaskLineTxt->transform()->position(), 6);
    Feedback::Celebrate(HightTaskLineTxt ? HightTaskLineTxt->transform() : nullptr, "Reward");
    RefreshHightTaskLineState();
}

// ------------------------------------------------------------------ ranking snippet

void MainPanel::RefreshRankingList() {
    if (!PlayerRankTxt || !RankingListControl::Inst) return;
    const PlayerMember* m = RankingListControl::Inst->playerMember;
    if (!m) return;
    // The list is reordered on every frame of the camera's moves: the texts are formatted again
    // only when the rank or the score's shown digits changed.
    if (shownRank_ != m->Rank()) {
        PlayerRankTxt->SetText("#" + std::to_string(m->Rank()));
        shownRank_ = m->Rank();
    }
    if (PlayerScoreTxt && shownScore_.Update(m->Score()))
        PlayerScoreTxt->SetText(shownScore_.text());
    // The texts above are refreshed for every state; only state 1 goes on to the punch and the
    // rising arrow.
    if (m->State != 1) return;
    eng::Transform* snippet = RankingListTra.get();
    if (!snippet) return;
    // This can run again while a punch is still playing. Ending that one first, and setting the
    // scale to 1 when the new one completes, keeps the snippet from drifting in size.
    eng::tween::Complete(snippet, false);
    eng::Ref<eng::Transform> ref(snippet);
    eng::tween::PunchScale(snippet, {0.2f, 0.2f, 0.2f}, 0.3f, 60, 0).OnComplete([ref] {
        if (eng::Transform* t = ref.get()) t->SetLocalScale(1);
    });
    eng::Transform* trophy = snippet->Find("Trophy");
    // Awake hid this child; here it only lends its position as the end of the flight, and the
    // arrow that moves is a separate object fetched under the name "Up".
    eng::Transform* up = snippet->Find("Up");
    if (!trophy || !up) return;
    if (eng::Transform* arrow = VFX::GetResources("Up", snippet))
        ShowRanking(arrow, trophy->position(), up->position());
}

void MainPanel::ShowRanking(eng::Transform* tra, eng::Vec3 startPos, eng::Vec3 endPos) {
    if (!tra) return;
    tra->SetPosition(startPos);
    // A reused arrow comes with the scale 0 left by its last flight, so it grows in during the
    // first third of the 0.45 s move.
    eng::tween::Scale(tra, 1.0f, 0.15f);
    auto* image = tra->gameObject()->GetComponent<eng::Image>();
    // InQuart keeps the arrow almost opaque for much of the way: halfway through, 0.5^4 = 0.0625
    // of the fade is done, which leaves an alpha of about 0.94.
    if (image) eng::tween::Fade(image, 0, 0.45f).SetEase(eng::Ease::InQuart);
    eng::Ref<eng::Transform> ref(tra);
    eng::Ref<eng::Image> imageRef(image);
    eng::tween::Move(tra, endPos, 0.45f).OnComplete([ref, imageRef] {
        eng::Transform* t = ref.get();
        if (!t) return;
        t->SetLocalScale(0);
        eng::Image* img = imageRef.get();
        if (!img) return;
        // Once opaque again (and invisible at scale 0) the arrow goes back to the pool, so that
        // rank-ups over a long session do not pile up arrows under the snippet.
        eng::tween::Fade(img, 1, 0.1f).OnComplete([ref] {
            if (eng::Transform* arrow = ref.get()) VFX::RemoveResources(arrow);
        });
    });
}

// ------------------------------------------------------------------ eating progress

void MainPanel::StartEat() {
    eng::Image* bar = EatProgress.get();
    if (!bar) return;
    // Ends a fill that is still running, so that two eats in quick succession do not drive the
    // same bar at once.
    eng::tween::Complete(bar, false);
    eng::Ref<eng::Image> barRef(bar);
    // The callback holds refs instead of `this`, because the panel may be closed before the fill
    // ends.
    eng::Ref<eng::Transform> itemRef(CurrentItemTra);
    eng::tween::FillAmount(bar, 1, Const::EatTime)
        .SetEase(eng::Ease::Linear)
        .OnComplete([barRef, itemRef] {
            if (eng::Image* b = barRef.get()) b->SetFillAmount(0);
            eng::Transform* item = itemRef.get();
            if (!item) return;
            eng::tween::Complete(item, false);
            eng::tween::PunchScale(item, {0.2f, 0.2f, 0.2f}, 0.2f, 60, 0);
        });
}

// ------------------------------------------------------------------ battle and money bar

void MainPanel::ShowMoneyUI() {
    if (eng::Canvas* c = MoneyUI.get()) {
        // The sorting order takes effect on its own only with the override on; 99 then lifts the
        // money bar above panels on lower layers.
        c->SetOverrideSorting(true);
        c->SetSortingOrder(99);
    }
}

void MainPanel::ResetMoneyUI() {
    // The override stays on; the bar just returns to the order of its panel.
    if (eng::Canvas* c = MoneyUI.get()) c->SetSortingOrder(GetCurrentSortLayer());
}

void MainPanel::HideUI() {
    for (eng::Transform* t : {ButtomTra.get(), Top.get(), HightLine.get(), MaxHightLine.get(),
                              HightTaskLine.get(), Buffs.get(), BuffTimes.get()})
        ui::SetShown(t, false);
}

void MainPanel::ShowUI() {
    for (eng::Transform* t : {ButtomTra.get(), Top.get(), HightLine.get(), MaxHightLine.get()})
        ui::SetShown(t, true);
    // The task marker is not simply switched on like the other lines: it must stay hidden once the
    // tasks are over, and the refresh decides that.
    RefreshHightTaskLineState();
    ui::SetShown(Buffs.get(), true);
    ui::SetShown(BuffTimes.get(), true);
}

// ------------------------------------------------------------------ buttons

void MainPanel::NewItemBtnCB() {
    if (UIRoot::Inst) UIRoot::Inst->Add<MoneyPanel>();
}

void MainPanel::SkinBtnCB() {
    if (UIRoot::Inst) UIRoot::Inst->Add<SkinPanel>();
    if (ButtomTra) ui::SetShown(ButtomTra->Find("Hand"), false);
}

void MainPanel::HighBtnCB() {
    if (UIRoot::Inst) UIRoot::Inst->Add<HighItemPanel>();
}

void MainPanel::SettingButtonCB() {
    if (UIRoot::Inst) UIRoot::Inst->Add<SettingPanel>();
}

void MainPanel::RankingListBtnCB() {
    if (UIRoot::Inst) UIRoot::Inst->Add<RankingListPanel>();
}

void MainPanel::OppoBtnCB() {
    if (PZSDKManager::Instance) PZSDKManager::Instance->GotoOppoMsater();
}

void MainPanel::SellBtnCB() {
    GameContral* gc = GameContral::Inst;
    if (!gc) return;
    if (gc->Player) gc->Player->Sell(1);
    // Both the plain sale and the one after an ad reset the multiple, so an offer does not carry
    // over to the next sale.
    gc->ResetMultipleData();
}

void MainPanel::BattleBtnCB() {
    if (GameContral::Inst) GameContral::Inst->ReadyBattle();
}

void MainPanel::NextItemBuyBtnCB() {
    if (!GameContral::Inst) return;
    // The bought unlock passes true, while the rewarded one in UnlockADButtonCB passes false.
    GameContral::Inst->UnlockNewItem(true);
    OnItemBought();
}

void MainPanel::MultipleADButtonCB() {
    GameContral* gc = GameContral::Inst;
    auto* ad =
        MultipleADButton ? MultipleADButton->gameObject()->GetComponent<ADButton>() : nullptr;
    if (!gc || !ad) return;
    ad->ShowRewardAD("sellfat" + std::to_string(gc->SaleMultiple) + "x", [](bool granted) {
        GameContral* c = GameContral::Inst;
        if (!granted || !c) return;
        // The multiple is read when the reward arrives, so the sale must come before the reset on
        // the next line.
        if (c->Player) c->Player->Sell(c->SaleMultiple);
        c->ResetMultipleData();
    });
}

void MainPanel::BuffBtnCB(int index) {
    static const char* const kPlacements[] = {"autoclick", "x2fat", "doubleeat"};
    // This lookup also guards the array access below: indexes 1 to 3 map to entries 0 to 2, and
    // any other index gives a null button and returns first.
    eng::Button* button = BuffButton(index);
    auto* ad = button ? button->gameObject()->GetComponent<ADButton>() : nullptr;
    if (!ad) return;
    ad->ShowRewardAD(kPlacements[index - 1], [index](bool granted) {
        GameContral* c = GameContral::Inst;
        if (!granted || !c) return;
        if (index == 1) c->AddClickBuff();
        if (index == 2) c->AddDoubleBuff();
        if (index == 3) c->AddBothBuff();
    });
}

void MainPanel::UnlockADButtonCB() {
    auto* ad = UnlockADButton ? UnlockADButton->gameObject()->GetComponent<ADButton>() : nullptr;
    if (!ad) return;
    eng::Ref<MainPanel> self(this);
    ad->ShowRewardAD("Item", [self](bool granted) {
        if (!granted) return;
        // The unlock is granted even if the panel closed during the ad; only putting the button to
        // rest needs a live panel.
        if (GameContral::Inst) GameContral::Inst->UnlockNewItem(false);
        if (MainPanel* p = self.get()) p->SleepUnlockADButton();
    });
}

// ------------------------------------------------------------------ offers

void MainPanel::InitBuff() {
    // Stops a sequence that is still running, since two at once would offer each buff twice.
    if (iShowBuff) StopCoroutine(iShowBuff);
    iShowBuff = StartCoroutine(IShowBuff());
}

eng::Routine MainPanel::IShowBuff() {
    // The waits add up to a fixed timetable: button 1 appears at 20 s and its pop-up is due at 35
    // s, button 2 at 55 s and 70 s, button 3 at 90 s and 105 s.
    co_await eng::WaitForSeconds(20);
    ui::SetShown(ClickBuff, true);
    ShowBuffPanel(1, 15);
    co_await eng::WaitForSeconds(35);
    ui::SetShown(DoubleBuff, true);
    ShowBuffPanel(2, 15);
    co_await eng::WaitForSeconds(35);
    ui::SetShown(BothBuff, true);
    ShowBuffPanel(3, 15);
}

void MainPanel::StopShowBuff() {
    // Ends the timetable early and shows at once the buttons whose buff is not active. Pop-ups
    // already handed to ToolManager are not cancelled here.
    if (iShowBuff) StopCoroutine(iShowBuff);
    iShowBuff = {};
    for (int i = 1; i <= 3; ++i)
        if (eng::Button* b = BuffButton(i); b && !OfferedBuffRuns(i))
            ui::SetShown(b->transform(), true);
}

void MainPanel::ShowBuff(int index) {
    if (index < 1 || index > 3) return;
    eng::Ref<MainPanel> self(this);
    // The button returns 30 s after the call, and its pop-up is due another 30 s later, 60 s in
    // all.
    ToolManager::inst()->DoAction(30, [self, index] {
        if (MainPanel* p = self.get()) p->ShowBuffPanel(index, 30);
    });
}

void MainPanel::ShowBuffPanel(int index, float time) {
    if (eng::Button* b = BuffButton(index)) ui::SetShown(b->transform(), true);
    if (index < 1 || index > 3) return;
    // Captures the index and not the panel, as the pop-up is reached through singletons alone.
    ToolManager::inst()->DoAction(time, [index] {
        // Both conditions are tested now, not when the queued pop-up runs.
        if (BattlePanelOpen() || OfferedBuffRuns(index) || !UIRoot::Inst) return;
        UIRoot::Inst->AddBackEvts([index] {
            if (!UIRoot::Inst) return;
            // Offers are numbered from 1 and the entries of BuffPanel from 0, so offer 2 selects
            // entry 1.
            if (BuffPanel* panel = UIRoot::Inst->Add<BuffPanel>()) panel->Select(index - 1);
        });
    });
}

void MainPanel::SleepUnlockADButton() {
    ui::SetShown(UnlockADButton, false);
    eng::Ref<MainPanel> self(this);
    ToolManager::inst()->DoAction(300, [self] {
        if (!DataContral::playerData) return;
        // Items can also be bought with money during the 300 s rest. Once the last one is unlocked
        // there is nothing left to offer, so the button stays hidden.
        if (DataContral::CurrentWorld().ItemIndex >= Const::MaxItemNum - 1) return;
        MainPanel* p = self.get();
        if (!p) return;
        ui::SetShown(p->UnlockADButton, true);
        // During a battle the button still comes back; only the pop-up is dropped.
        if (BattlePanelOpen() || !UIRoot::Inst) return;
        UIRoot::Inst->AddBackEvts([] {
            if (UIRoot::Inst) UIRoot::Inst->Add<NewMoneyPanel>();
        });
    });
}

// ------------------------------------------------------------------ flights

void MainPanel::ShowMoney(eng::Vec3 startPos, float num, bool isShowTip) {
    // The factory below runs once per icon over several frames, so it holds a ref and returns null
    // when Icons is gone; CreateCoinAnim skips a null icon. The number of icons is 15 whatever the
    // amount.
    eng::Ref<eng::Transform> icons(Icons);
    CreateObjEffect(
        startPos, num, CoinIconTra.get(),
        [icons] { return icons ? VFX::GetResources("MoneyIcon", icons.get()) : nullptr; }, 15);
    if (isShowTip) ShowTip(startPos, num);
}

void MainPanel::ShowKey(const eng::Vec3& startPos, int traNum) {
    MainPanel* panel = UIRoot::Opened<MainPanel>();
    if (!panel) {
        // With no panel there is nothing to animate, but the SetMoney(0) that CreateObjEffect
        // would have made still happens, so listeners get the same event.
        SetMoney(0);
        return;
    }
    eng::Ref<eng::Transform> icons(panel->Icons);
    panel->CreateObjEffect(
        startPos, 0, panel->SkinBtn ? panel->SkinBtn->transform() : nullptr,
        [icons] { return icons ? VFX::GetResources("KeyIcon", icons.get()) : nullptr; }, traNum);
}

void MainPanel::ShowTip(eng::Vec3 pos, float num) {
    eng::Transform* tip = VFX::GetResources("UITip", Top.get());
    if (!tip) return;
    // A reused tip may carry the state of its last use, so scale, place and text are set before it
    // becomes active.
    tip->SetLocalScale(1);
    tip->SetPosition(pos);
    ui::SetText(tip, "Tip/Text", "$ " + UIRoot::GetNumStr(num, 0));
    tip->gameObject()->SetActive(true);
}

void MainPanel::CreateObjEffect(eng::Vec3 pos, float num, eng::Transform* tragetTra,
                                std::function<eng::Transform*()> func, int traNum) {
    // The amount is in the counter before any icon moves.
    SetMoney(num);
    // With the panel inactive no icons fly, but the amount has already been booked.
    if (traNum <= 0 || !func || !gameObject()->activeInHierarchy()) return;
    StartCoroutine(ICreateObjEffect(pos, tragetTra, std::move(func), traNum));
}

eng::Routine MainPanel::ICreateObjEffect(eng::Vec3 pos, eng::Ref<eng::Transform> target,
                                         std::function<eng::Transform*()> func, int traNum) {
    // Icon i leaves (i + 1) x 20 ms after the start: the waits are measured from the start, so a
    // frame longer than 20 ms sends the icons that are due together instead of delaying the rest.
    const double start = eng::Time::unscaledTime();
    for (int i = 0; i < traNum; ++i) {
        const double due = start + 0.02 * (i + 1);
        // If a frame ends 50 ms after the start, icons 0 and 1, due at 20 and 40 ms, leave
        // together and icon 2 waits for its 60 ms.
        if (eng::Time::unscaledTime() < due)
            co_await eng::WaitForSecondsRealtime(due - eng::Time::unscaledTime());
        CreateCoinAnim(func(), i, pos, target.get());
    }
    co_await eng::WaitForSecondsRealtime((traNum * 20 + 300) / 1000.0);
}

void MainPanel::CreateCoinAnim(eng::Transform* coin, int index, eng::Vec3 pos,
                               eng::Transform* tragetTra) {
    if (!coin) return;
    eng::Transform* parent = coin->parent();
    // The last landing shrank a reused icon to 0.4, so its scale is restored here.
    coin->SetLocalScale(1);
    coin->SetLocalEulerAngles({0, 0, eng::Random::Range(-90.0f, 90.0f)});
    // The flight runs in the parent's local space, so the world position is converted; without a
    // parent the two are the same.
    const eng::Vec3 start = parent ? parent->InverseTransformPoint(pos) : pos;
    coin->SetLocalPosition(start);
    const eng::Vec2 r = eng::Random::InsideUnitCircle();
    eng::Ref<eng::Transform> coinRef(coin), targetRef(tragetTra);
    // The flight has two legs of 0.5 s each. This one scatters the icon to a random point within
    // 150 local units of the start, and its callback begins the second leg. Both run in real time,
    // like the waits between the icons.
    eng::tween::LocalMove(coin, start + eng::Vec3{r.x, r.y, 0} * 150.0f, 0.5f)
        .SetRealtime()
        .OnComplete([coinRef, targetRef, index] {
            eng::Transform* c = coinRef.get();
            eng::Transform* t = targetRef.get();
            if (!c) return;
            if (!t) {
                VFX::RemoveResources(c);
                return;
            }
            eng::Transform* p = c->parent();
            // The target is located when the second leg starts and not at launch, so an icon heads
            // for the place the target has by then.
            const eng::Vec3 end = p ? p->InverseTransformPoint(t->position()) : t->position();
            eng::tween::LocalRotate(c, {0, 0, 0}, 0.5f).SetRealtime();
            eng::tween::Scale(c, 0.4f, 0.5f).SetEase(eng::Ease::InQuart).SetRealtime();
            eng::tween::LocalMove(c, end, 0.5f)
                .SetRealtime()
                .OnComplete([coinRef, targetRef, index] {
                    if (eng::Transform* arrived = coinRef.get()) {
                        arrived->SetLocalPosition({0, 3000, 0});
                        VFX::RemoveResources(arrived);
                    }
                    // Coins land with a ring; every third one, so a shower stays pleasant.
                    if (index % 3 == 0) GameSound::Play("Coin", index == 0 ? 0.8f : 0.5f);
                    eng::Transform* target = targetRef.get();
                    // Only icon 0 punches the target, so a shower of 15 gives one punch instead of
                    // 15 overlapping ones. The scale is set to 1 before and after, in case an
                    // earlier shower's punch is still playing.
                    if (index != 0 || !target) return;
                    target->SetLocalScale(1);
                    eng::tween::PunchScale(target, {0.2f, 0.2f, 0.2f}, 0.3f, 60, 0)
                        .SetRealtime()
                        .OnComplete([targetRef] {
                            if (eng::Transform* tt = targetRef.get()) tt->SetLocalScale(1);
                        });
                });
        });
}

// ------------------------------------------------------------------ lookups

eng::Button* MainPanel::BuffButton(int index) const {
    // Uses the same numbering as OfferedBuffRuns. Null for any other index is part of the
    // contract: BuffBtnCB relies on it to reject a bad index.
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
    // Must keep the numbering of BuffButton, since Awake walks both with one loop index.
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
