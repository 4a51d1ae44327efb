/*
 * Ties taps, buffs, the opponent, the crowd and the panels together for the running scene. Awake
 * finds the children and resets the counters, Start subscribes to gestures, and a delayed
 * AfterStart does the set-up that needs the loaded record. A tap goes through On_SimpleTap into a
 * short boost and, while counting is open, toward IShowMultiple, the coroutine that keeps counting
 * closed for the length of an offer. PlayerReadyBattle and EndBattle are counterparts: the weight
 * and model pose changed by the first are put back by the second.
 */
#include "gameplay/GameContral.h"

#include <nlohmann/json.hpp>

#include "core/EvtDispatcher.h"
#include "core/ToolManager.h"
#include "data/Const.h"
#include "data/DataContral.h"
#include "data/GameConfigurations.pb.h"
#include "data/PlayerData.h"
#include "data/PlayerModel.h"
#include "data/ResourcesConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Serialization.h"
#include "engine/input/Gestures.h"
#include "engine/input/Input.h"
#include "engine/platform/Haptics.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "gameplay/AI.h"
#include "gameplay/BothBuff.h"
#include "gameplay/BuffMgr.h"
#include "gameplay/CameraControl.h"
#include "gameplay/ChildLookup.h"
#include "gameplay/ClickBuff.h"
#include "gameplay/DoubleBuff.h"
#include "gameplay/OtherAI.h"
#include "gameplay/Player.h"
#include "gameplay/ShowPerson.h"
#include "gameplay/VFX.h"
#include "services/MaxADHandler.h"
#include "tutorial/TutorialManager.h"
#include "ui/BattleJoinPanel.h"
#include "ui/BattlePanel.h"
#include "ui/MainPanel.h"
#include "ui/UIRoot.h"

ENG_REGISTER_COMPONENT(GameContral);

GameContral* GameContral::Inst = nullptr;

namespace {

// Height HideAI gives the opponent's holder. Hiding moves the holder far down and leaves its
// active state alone.
constexpr float kHiddenDepth = -100000;

MainPanel* OpenMainPanel() {
    return UIRoot::Opened<MainPanel>();
}

void SendEvent(const std::string& name, const nlohmann::json& params) {
    MaxADHandler::Inst()->SendEvent(name, params);
}

// The number comes from the player model's own count for this event, so 3 is sent as "battle_3".
// Without a player model nothing is sent.
void ReportBattleFinish(const char* result) {
    if (!DataContral::Player) return;
    int n = DataContral::Player->GetEventNum("battle_finish", true);
    SendEvent(
        "battle_finish",
        {{"battle_name", "battle_" + std::to_string(n)}, {"battle_number", n}, {"result", result}});
}

}  // namespace

std::vector<int32_t> GameContral::MultipleWeights(int multipleNum) {
    // Offer numbers outside the table are clamped: 0 reads the first row and 7 the third, {35, 50,
    // 55, 65}. MultipleNum can therefore go on rising between resets.
    int row = std::clamp(multipleNum, 1, 3) - 1;
    return {kMultipleWeights[row][0], kMultipleWeights[row][1], kMultipleWeights[row][2],
            kMultipleWeights[row][3]};
}

void GameContral::Awake() {
    eng::Engine::Current().input().SetMultiTouchEnabled(false);
    Inst = this;
    HasHandClick = false;
    HasAccelerateBuff = false;
    eng::Transform* t = transform();
    Player = ChildLookup::Get<::Player>(t, "Player");
    AITra = ChildLookup::Find(t, "AI");
    ShowPerson = ChildLookup::Get<::ShowPerson>(t, "ShowPerson");
    if (eng::Transform* cam = ChildLookup::Find(t, "BattleCam")) {
        BattleCam = cam->gameObject();
        BattleCam->SetActive(false);
    }
    // Both effects sit below the player's model. ClickBuff and DoubleBuff switch them and skip one
    // that was not found.
    if (Player) {
        playerClickHand_ = ChildLookup::Find(Player->transform(), "Model/Model/ClickHand");
        playerGlow_ = ChildLookup::Find(Player->transform(), "Model/Model/buff");
    }
    HideAI();
    MultipleNum = 1;
    ClickNum = 0;
    SaleMultiple = 1;
    IsAddClickNum = true;
    OtherAIList.clear();
    if (eng::Transform* crowd = ChildLookup::Find(t, "OtherAIs"))
        for (OtherAI* o : crowd->gameObject()->GetComponentsInChildren<OtherAI>(true))
            OtherAIList.emplace_back(o);
}

void GameContral::Start() {
    Init();
    DressCrowd();
}

void GameContral::OnDestroy() {
    // The signals belong to the engine and the listeners capture this object, so a listener left
    // behind would call into a destroyed controller.
    for (auto& [signal, id] : taps_) signal->Remove(id);
    taps_.clear();
    // Cleared only while it still points here; another controller may have taken Inst over in its
    // own Awake.
    if (Inst == this) Inst = nullptr;
}

void GameContral::Update() {
    BuffMgr::Inst().BuffUpdate();
}

void GameContral::Init() {
    eng::Gestures& g = eng::Engine::Current().gestures();
    // One handler serves both signals. Each signal is stored with its listener id so that
    // OnDestroy can remove exactly these two.
    for (auto* s : {&g.OnSimpleTap, &g.OnDoubleTap})
        taps_.emplace_back(s, s->Add([this](const eng::Gesture& e) { On_SimpleTap(e); }));
    ToolManager::inst()->DoAction(1, this, [this] { AfterStart(); });
    PlayerData* data = DataContral::playerData.get();
    // The flag is cleared as soon as it is found. Left set, it would make BattleOpen true and stop
    // taps from counting, and the same battle would be reported again at the next set-up.
    if (data && data->IsBattle) {
        data->IsBattle = false;
        ReportBattleFinish("exit");
    }
    if (CameraControl::Inst) CameraControl::Inst->ShowOtherAI(true);
}

void GameContral::AfterStart() {
    PlayerData* data = DataContral::playerData.get();
    if (!data) return;
    if (Player) Player->Init();
    if (ShowPerson) ShowPerson->Init();
    if (UIRoot::Inst) UIRoot::Inst->Add<MainPanel>();
    if (data->ShowNewPlayerTutorial) {
        TutorialManager::GameFirstStartTutorial();
        // ItemIndex starts at 0 while event levels are one ahead: index 0 starts "Item1", the
        // level that UnlockNewItem finishes once the index has become 1.
        int next = DataContral::CurrentWorld().ItemIndex + 1;
        SendEvent("level_start",
                  {{"level_name", "Item" + std::to_string(next)}, {"level_number", next}});
        data->ShowNewPlayerTutorial = false;
    }
    if (!data->ShowBattleTutorial) MaxADHandler::Inst()->RefreshInterstitialAD(false);
}

void GameContral::DressCrowd() {
    const GameConfigurations* tables = DataContral::ExcleData.get();
    if (!tables) return;
    // Equal weights give every row of the name table the same chance.
    std::vector<int32_t> weights(size_t(tables->m_ainamedata_size()), 100);
    std::vector<int32_t> picks = ToolManager::GetIndexByWeight(8, weights);
    size_t materials = DataContral::Config ? DataContral::Config->ColorMats.size() : 0;
    // A random first colour, after which each character takes the next one and wraps round. With 5
    // materials and a = 3 the crowd gets 3, 4, 0, 1 and so on, so neighbours differ whenever there
    // are at least two materials.
    int a = materials > 0 ? eng::Random::Range(0, int(materials)) : 0;
    for (size_t i = 0; i < OtherAIList.size(); ++i) {
        OtherAI* o = OtherAIList[i].get();
        if (!o) continue;
        o->Init();
        // There can be fewer picks than characters. Those left over keep the identity they had,
        // but are still initialised and coloured.
        if (i < picks.size()) {
            o->SetCountry(tables->m_ainamedata(picks[i]));
        } else {
            eng::Log::Error(o->transform()->GetPath(),
                            ": no identity left for this crowd character");
        }
        if (materials > 0) o->SetColor(int((size_t(a) + i) % materials));
    }
}

bool GameContral::BattleOpen() const {
    // The battle panel keeps PlayerData.IsBattle set while it is up.
    if (UIRoot::Inst && UIRoot::Inst->Get<BattleJoinPanel>()) return true;
    return DataContral::playerData && DataContral::playerData->IsBattle;
}

void GameContral::On_SimpleTap(const eng::Gesture& gesture) {
    if (gesture.fingerIndex != 0) return;
    // The boost comes before the counting checks, so a tap during an offer or a battle still
    // accelerates.
    Accelerate(gesture.position);
    const PlayerData* data = DataContral::playerData.get();
    if (!IsAddClickNum || !data || data->ShowBattleTutorial || BattleOpen()) return;
    ClickNum += 1;
    if (ClickNum < kClicksPerOffer) return;
    ClickNum = 0;
    // The drawn index 0 to 3 becomes a multiplier of 2 to 5. In the first offer the weights 35,
    // 40, 15 and 5 add up to 95, so a 2 has 35 chances in 95. MultipleNum rises only after the
    // draw, so the next offer uses the next row.
    int k = ToolManager::GetIndexByWeight(MultipleWeights(MultipleNum));
    IsAddClickNum = false;
    SaleMultiple = k + 2;
    MultipleNum += 1;
    // An older offer still waiting would reopen counting and hide the button in the middle of the
    // new one.
    if (iShowMultiple) StopCoroutine(iShowMultiple);
    iShowMultiple = StartCoroutine(IShowMultiple());
}

void GameContral::Accelerate(eng::Vec2 screenPosition) {
    TriggerTaptic("vibrate");
    if (UIRoot::Inst)
        if (eng::Transform* fx = VFX::GetResources("ClickEffect", UIRoot::Inst->transform()))
            fx->SetLocalPosition(eng::Vec3(UIRoot::Inst->ScreenToUIPos(screenPosition)));
    // The flag changes before the speeds are refreshed, here and when the timer ends, so that the
    // refresh works from the new state.
    HasHandClick = true;
    if (Player) {
        Player->RefreshWaitSpeed();
        Player->RefreshEatSpeed();
    }
    EvtDispatcher::Trigger(Events::OnAccelerate);
    // Each tap restarts the timer. Taps at 0 s and 0.2 s keep the boost until 0.45 s; without the
    // kill the first timer would end it at 0.25 s.
    if (tweener) tweener.Kill();
    tweener = eng::tween::DelayedCall(this, kAccelerateTime, [this] {
        HasHandClick = false;
        if (Player) {
            Player->RefreshWaitSpeed();
            Player->RefreshEatSpeed();
        }
    });
}

eng::Routine GameContral::IShowMultiple() {
    IsAddClickNum = false;
    MainPanel* panel = OpenMainPanel();
    // Kept as a Ref because the panel can disappear during the wait below; the button is looked up
    // again before it is hidden.
    eng::Ref<eng::Button> button = panel ? panel->MultipleADButton.get() : nullptr;
    if (eng::Button* b = button.get()) {
        b->gameObject()->SetActive(true);
        if (eng::Transform* num = b->transform()->Find("Num"))
            if (auto* text = num->gameObject()->GetComponent<eng::Text>())
                text->SetText(std::to_string(SaleMultiple));
        if (eng::Transform* bar = b->transform()->Find("Base/Progress"))
            if (auto* fill = bar->gameObject()->GetComponent<eng::Image>()) {
                // Finishes a tween left on the bar by an earlier offer, so that two tweens do not
                // drive the same fill. The new one is linear: a half-full bar means 7.5 s remain.
                eng::tween::Complete(fill, false);
                fill->SetFillAmount(1);
                eng::tween::FillAmount(fill, 0, kOfferTime).SetEase(eng::Ease::Linear);
            }
    }
    co_await eng::WaitForSeconds(kOfferTime);
    // Runs even when no button was found, otherwise counting would stay closed.
    IsAddClickNum = true;
    if (eng::Button* b = button.get()) b->gameObject()->SetActive(false);
}

void GameContral::ResetMultipleData() {
    // A stopped routine never reaches its last lines, so reopening counting and hiding the button
    // have to be done here as well.
    if (iShowMultiple) StopCoroutine(iShowMultiple);
    iShowMultiple = {};
    MultipleNum = 1;
    IsAddClickNum = true;
    ClickNum = 0;
    SaleMultiple = 1;
    if (MainPanel* panel = OpenMainPanel())
        if (panel->MultipleADButton) panel->MultipleADButton->gameObject()->SetActive(false);
}

void GameContral::ClickBuff(bool isOpen) {
    // Set before the refresh for the same reason as in Accelerate. Unlike a tap, the buff
    // refreshes only the wait speed.
    HasAccelerateBuff = isOpen;
    if (Player) Player->RefreshWaitSpeed();
    if (playerClickHand_) playerClickHand_->gameObject()->SetActive(isOpen);
}

void GameContral::DoubleBuff(bool isOpen) {
    if (playerGlow_) playerGlow_->gameObject()->SetActive(isOpen);
}

void GameContral::AddClickBuff() {
    // The leading :: selects the buff class; inside this class the plain name means the method
    // ClickBuff.
    BuffMgr::Inst().AddBuff(std::make_unique<::ClickBuff>("ClickBuff", kMainBuffTime));
}

void GameContral::AddDoubleBuff() {
    BuffMgr::Inst().AddBuff(std::make_unique<::DoubleBuff>("DoubleBuff", kMainBuffTime));
}

void GameContral::AddBothBuff() {
    BuffMgr::Inst().AddBuff(std::make_unique<::BothBuff>("BothBuff", kMainBuffTime));
}

void GameContral::CreatAI(bool isShow) {
    if (isShow) ShowAI();
    // The opponent must already be below the holder. If none is found AI becomes null, and
    // ReadyBattle then leaves the holder hidden.
    AI = AITra ? AITra->gameObject()->GetComponentInChildren<::AI>(true) : nullptr;
    if (AI) AI->Init();
}

void GameContral::ShowAI() {
    if (AITra) AITra->SetPosition({0, 0, 0});
}

void GameContral::HideAI() {
    if (AITra) AITra->SetPosition({0, kHiddenDepth, 0});
}

void GameContral::ReadyBattle() {
    if (UIRoot::Inst) UIRoot::Inst->Add<BattleJoinPanel>();
    PlayerReadyBattle();
    if (BattleCam) BattleCam->SetActive(true);
    if (AI) ShowAI();
    if (CameraControl::Inst) CameraControl::Inst->ShowOtherAI(false);
}

void GameContral::PlayerReadyBattle() {
    ::Player* p = Player.get();
    if (!p) return;
    p->Stop();
    // Pairs with LoadWeight in EndBattle, which also undoes the model offset and turn set below.
    p->SaveWeight();
    if (eng::Transform* model = p->Model.get()) {
        model->SetLocalPosition({2.9f, 0, 1.03f});
        model->SetLocalEulerAngles({0, -21, 0});
    }
}

void GameContral::ReadyBattleTip() {
    PlayerReadyBattle();
    if (CameraControl::Inst) CameraControl::Inst->CompleteMove();
    // Clears the weight an opponent may still carry. BattleCam is not switched on along this path,
    // unlike in ReadyBattle.
    if (AI) {
        ShowAI();
        AI->XWeightValue = 0;
        AI->YWeightValue = 0;
        AI->SetWeight(0);
    }
    if (CameraControl::Inst) CameraControl::Inst->ShowOtherAI(false);
    if (UIRoot::Inst) UIRoot::Inst->Add<BattlePanel>();
}

void GameContral::EndBattle(int state, float rewardNum) {
    if (CameraControl::Inst) CameraControl::Inst->ShowOtherAI(true);
    BuffMgr& buffs = BuffMgr::Inst();
    if (BaseBuff* b = buffs.GetBuff<::ClickBuff>()) b->Restore();
    if (BaseBuff* b = buffs.GetBuff<::DoubleBuff>()) b->Restore();
    if (BaseBuff* b = buffs.GetBuff<::BothBuff>()) b->Restore();
    if (BattleCam) BattleCam->SetActive(false);
    HideAI();
    if (::Player* p = Player.get()) {
        if (eng::Transform* model = p->Model.get()) {
            model->SetLocalPosition({0, 0, 0});
            model->SetLocalEulerAngles({0, 21, 0});
        }
        // The saved weight is taken back before the reward is scheduled, so the reward adds to the
        // restored weight.
        p->LoadWeight();
        p->Play();
        if (rewardNum != 0) {
            // The player may be destroyed within the half second, so the action holds a Ref and
            // not the raw pointer.
            eng::Ref<::Player> ref(p);
            ToolManager::inst()->DoAction(0.5f, [ref, rewardNum] {
                if (::Player* q = ref.get())
                    q->AddWeight(rewardNum);
                else  // the player went home meanwhile: the world reads it back on return
                    ::Player::AddWeightToRecord(rewardNum);
            });
        }
    }
    // An abandoned battle stops here: the scene is restored, but IsBattle, the opponent and the
    // battle button stay as they are and no result is sent.
    if (state == -1) return;
    EvtDispatcher::Trigger(Events::OnFinishBattle);
    if (DataContral::playerData) DataContral::playerData->IsBattle = false;
    ReportBattleFinish(state == 1 ? "win" : "lose");
    ResetAI();
    if (MainPanel* panel = OpenMainPanel())
        if (eng::Button* battle = panel->BattleBtn.get()) {
            battle->gameObject()->SetActive(false);
            // The button is hidden for 20 s and may be gone by then, hence the Ref.
            eng::Ref<eng::Button> ref(battle);
            ToolManager::inst()->DoAction(20, [ref] {
                if (eng::Button* b = ref.get()) b->gameObject()->SetActive(true);
            });
        }
}

void GameContral::ResetAI() {
    if (::AI* ai = AI.get()) {
        ai->XWeightValue = 0;
        ai->YWeightValue = 0;
        ai->SetWeight(0);
    }
    // With the reference dropped, ReadyBattle shows no opponent until CreatAI has found one again.
    AI = nullptr;
}

void GameContral::UnlockNewItem(bool useMoney) {
    PlayerData* data = DataContral::playerData.get();
    const GameConfigurations* tables = DataContral::ExcleData.get();
    if (!data || !tables) return;
    WorldData& w = DataContral::CurrentWorld();
    // ItemIndex is the last unlocked row. With 10 rows, index 9 gives 10 >= 10 and nothing is
    // charged or changed.
    if (w.ItemIndex + 1 >= tables->m_newitemdata_size()) {
        eng::Log::Error("GameContral.UnlockNewItem: every food item is already unlocked");
        return;
    }
    // The price must be read before the index moves: at index 2 this pays for row 3.
    if (useMoney) MainPanel::SetMoney(-tables->m_newitemdata(w.ItemIndex + 1).unlockcoin());
    w.ItemIndex += 1;
    // The index has already moved on. Going from 0 to 1 finishes "Item1" and starts "Item2".
    SendEvent("level_finish", {{"level_name", "Item" + std::to_string(w.ItemIndex)},
                               {"level_number", w.ItemIndex},
                               {"eat_count", data->EatNum}});
    SendEvent("level_start", {{"level_name", "Item" + std::to_string(w.ItemIndex + 1)},
                              {"level_number", w.ItemIndex + 1}});
    w.CurrentItemIndex = w.ItemIndex;
    if (MainPanel* panel = OpenMainPanel()) panel->RefreshItems();
    if (Player) Player->SelectItem(w.CurrentItemIndex);
    ResetMultipleData();
    EvtDispatcher::Trigger(Events::OnUnlockItem);
    // Index 2 is reached by the second unlock from a fresh start. Clearing the flag afterwards
    // also lets taps begin to count toward offers.
    if (data->ShowBattleTutorial && w.ItemIndex == 2) {
        TutorialManager::ShowBattleTutorial();
        data->ShowBattleTutorial = false;
    }
}

void GameContral::TriggerTaptic(const std::string& type) {
    const PlayerData* data = DataContral::playerData.get();
    if (!data || !data->HasVibrations) return;
    eng::Engine::Current().haptics().Play(type);
}
