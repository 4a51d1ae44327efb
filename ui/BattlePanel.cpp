/*
 * Runs the eating race and settles its result. Init fills the display and wires the buttons, then
 * the race waits for Start, a free buff or a granted buff video, which meet in StartBtnCB. That
 * call sets both characters eating and launches the ICountdown coroutine, whose end leads to
 * FinishRace and the result screen. From there Back or a granted video hands the outcome to
 * GameContral::EndBattle and closes the panel. Time, started_ and raceEnd_ describe the running
 * race; IsWin and RewardNum carry its result to the payout handlers. Callbacks that can fire later
 * hold an eng::Ref and check it before touching the panel.
 */
#include "ui/BattlePanel.h"

#include <algorithm>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "core/EvtDispatcher.h"
#include "data/Const.h"
#include "data/DataContral.h"
#include "data/GameConfigurations.pb.h"
#include "data/PlayerData.h"
#include "data/PlayerModel.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Serialization.h"
#include "engine/render/Camera.h"
#include "engine/ui/Effects.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "gameplay/AI.h"
#include "gameplay/BattleBothBuff.h"
#include "gameplay/BattleClickBuff.h"
#include "gameplay/BattleDoubleBuff.h"
#include "gameplay/BothBuff.h"
#include "gameplay/BuffMgr.h"
#include "gameplay/ClickBuff.h"
#include "gameplay/DoubleBuff.h"
#include "gameplay/GameContral.h"
#include "gameplay/Player.h"
#include "services/ADButton.h"
#include "services/MaxADHandler.h"
#include "services/PZSDKManager.h"
#include "tutorial/TutorialManager.h"
#include "ui/BuffPanel.h"
#include "ui/Feedback.h"
#include "ui/GameColors.h"
#include "ui/GameSound.h"
#include "ui/MainPanel.h"
#include "ui/UIRoot.h"
#include "ui/UiHelpers.h"

ENG_REGISTER_COMPONENT(BattlePanel);

namespace {

// Native advertisements of the race and of its result (their two names are the SDK's).
constexpr const char* kRaceAd = "战斗";
constexpr const char* kResultAd = "结算战斗界面";
constexpr const char* kResultAdClose = "战斗结算界面";

// One battle buff as the rest of the panel refers to it: `name` identifies the buff and is what
// FreeBuffName stores, `placement` is handed to the reward video call.
struct BattleBuffKind {
    const char* name;
    const char* placement;
};
// The position in this table is the `kind` passed around below. The button arrays in Init and
// BuffADCB and the branches in AddBattleBuff use the same order, so a reordering here has to be
// repeated in those places.
constexpr BattleBuffKind kBuffs[BattlePanel::kBuffCount] = {
    {"BattleClickBuff", "pvpautoclick"},
    {"BattleDoubleBuff", "pvpx2fat"},
    {"BattleBothBuff", "pvpdoubleeat"},
};
// Does nothing while the main panel is not open, so Init and Close can call it without checking.
void SetMainLine(bool shown) {
    if (MainPanel* main = UIRoot::Opened<MainPanel>())
        ui::SetShown(main->transform()->Find("Line"), shown);
}

// May be null, so callers test the result and skip the native ads when there is no SDK.
PZSDKManager* Sdk() {
    return PZSDKManager::Instance;
}

// Null for a missing button, silently, and for a button without the component, with an error in
// the log. Callers give up on null, so the tap then has no further effect.
ADButton* AdOf(const eng::Ref<eng::Button>& button) {
    eng::Button* b = button.get();
    ADButton* ad = b ? b->gameObject()->GetComponent<ADButton>() : nullptr;
    if (b && !ad)
        eng::Log::Error("UI/BattlePanel: ", b->transform()->GetPath(), " has no ADButton");
    return ad;
}

// The camera the player sees the race through: the battle camera while it is on, else the main
// camera.
eng::Camera* BattleView() {
    // The battle camera counts when its whole parent chain is active and it carries a Camera
    // component; failing any of these tests falls through to the main camera.
    if (GameContral* gc = GameContral::Inst)
        if (eng::GameObject* cam = gc->BattleCam.get(); cam && cam->activeInHierarchy())
            if (auto* c = cam->GetComponent<eng::Camera>()) return c;
    return eng::Camera::main();
}

}  // namespace

// A kind outside 0..2 gives an empty string instead of reading past the table.
const char* BattlePanel::BuffName(int kind) {
    return kind >= 0 && kind < kBuffCount ? kBuffs[kind].name : "";
}

const char* BattlePanel::BuffPlacement(int kind) {
    return kind >= 0 && kind < kBuffCount ? kBuffs[kind].placement : "";
}

// Resolves the elements by path, so a renamed child has to be renamed here too. Must run before
// Init, which attaches its handlers to these references.
void BattlePanel::Awake() {
    RootTra = FindElement("Root");
    FinishRootTra = FindElement("FinishRoot");
    MyInfoTxt = FindComponent<eng::Text>("Root/MyInfo");
    OtherInfoTxt = FindComponent<eng::Text>("Root/OtherInfo");
    TimeTxt = FindComponent<eng::Text>("Root/Image/Time");
    CurrentItemTra = FindElement("Root/CurrentItem");
    EatProgress = FindComponent<eng::Image>("Root/CurrentItem/Progress");
    ADRoot = FindElement("Root/AD");
    StartBtn = FindComponent<eng::Button>("Root/AD/Start");
    ClickADButton = FindComponent<eng::Button>("Root/AD/Click");
    DoubleADButton = FindComponent<eng::Button>("Root/AD/Double");
    BothADButton = FindComponent<eng::Button>("Root/AD/Both");
    ClickFreeButton = FindComponent<eng::Button>("Root/AD/Click/Free");
    DoubleFreeButton = FindComponent<eng::Button>("Root/AD/Double/Free");
    BothFreeButton = FindComponent<eng::Button>("Root/AD/Both/Free");
    PlayerLine = FindElement("Root/BattleLine/PlayerLine");
    AILine = FindElement("Root/BattleLine/AILine");
    PlayerLineTxt = FindComponent<eng::Text>("Root/BattleLine/PlayerLine/Text");
    AILineTxt = FindComponent<eng::Text>("Root/BattleLine/AILine/Text");
    BackBtn = FindComponent<eng::Button>("FinishRoot/Back");
    WinRootTxt = FindElement("FinishRoot/WinRoot");
    FailedRootTxt = FindElement("FinishRoot/FailedRoot");
    WinADButton = FindComponent<eng::Button>("FinishRoot/WinRoot/ADButton");
    FaildADButton = FindComponent<eng::Button>("FinishRoot/FailedRoot/ADButton");
    // The result screen stays hidden until RefreshFinishRoot shows it after the race.
    ui::SetShown(FinishRootTra.get(), false);
}

void BattlePanel::OnEnable() {
    if (PZSDKManager* sdk = Sdk()) {
        sdk->ShowInterstitial("");
        // Belongs to the time before the race: StartBtnCB closes it under the same name.
        sdk->ShowNativeAd(kRaceAd);
    }
}

void BattlePanel::Init() {
    BasePanel::Init();
    GameContral* gc = GameContral::Inst;
    // Both characters must exist before anything is set up. The early return below leaves the
    // interstitial countdown, the battle flag and the main-scene buffs untouched.
    if (!gc || !gc->Player || !gc->AI) {
        // Nothing to race against: the battle is called off as if left before fighting.
        eng::Log::Error("BattlePanel: opened without ",
                        gc && gc->Player ? "an opponent" : "a player",
                        "; the battle is called off");
        // The first argument is the outcome as this panel uses it: -1 called off, 0 lost, 1 won.
        // The second is the weight paid out.
        if (gc) gc->EndBattle(-1, 0);
        if (UIRoot::Inst) UIRoot::Inst->Close<BattlePanel>();
        return;
    }

    // Holds back interstitials during the battle. The two result videos set Const::ADMaxTime again
    // themselves, while Back leaves through MaxADHandler::PanelClose.
    MaxADHandler::Inst()->SetMaxTime(9999);
    // Replaces the member's default, so the constant decides the length of the race. Time must be
    // set before StartBtnCB, which derives raceEnd_ from it.
    Time = Const::BattleTime;
    ui::SetText(TimeTxt.get(), std::to_string(Time));

    OnClick(StartBtn, [this] { StartBtnCB(false); });
    OnClick(BackBtn, [this] { BackBtnCB(); });
    OnClick(WinADButton, [this] { WinADButtonCB(); });
    OnClick(FaildADButton, [this] { FaildADButtonCB(); });
    // Pointers to the members, listed in kBuffs order, let one loop wire both buttons of a buff
    // with the same index.
    const eng::Ref<eng::Button>* videos[kBuffCount] = {&ClickADButton, &DoubleADButton,
                                                       &BothADButton};
    const eng::Ref<eng::Button>* frees[kBuffCount] = {&ClickFreeButton, &DoubleFreeButton,
                                                      &BothFreeButton};
    for (int kind = 0; kind < kBuffCount; ++kind) {
        // `kind` is captured by value, so the handler keeps its own index after the loop variable
        // has moved on and gone.
        OnClick(videos[kind]->get(), [this, kind] { BuffADCB(kind); });
        OnClick(frees[kind]->get(), [this, kind] { FreeBuffCB(kind); });
    }
    Listen(Events::OnWeightChange, &BattlePanel::RefreshWeight);
    Listen(Events::OnStartEat, &BattlePanel::StartEat);

    // The listeners above report later changes, so the first values have to be drawn by hand.
    RefreshWeight();
    RefreshCurrentItem();
    if (MainPanel* main = UIRoot::Opened<MainPanel>()) main->HideUI();

    if (PlayerModel* model = DataContral::Player.get()) {
        // The number goes into the event twice, as text and as a value: with n = 3 the name is
        // "battle_3" and the number 3.
        const int n = model->GetEventNum("battle_start", true);
        MaxADHandler::Inst()->SendEvent(
            "battle_start", {{"battle_name", "battle_" + std::to_string(n)}, {"battle_number", n}});
    }
    if (PlayerData* data = DataContral::playerData.get()) data->IsBattle = true;
    SetMainLine(false);

    BuffMgr& buffs = BuffMgr::Inst();
    // GetBuff yields null when that buff is not running, in which case there is nothing to pause.
    if (BaseBuff* b = buffs.GetBuff<ClickBuff>()) b->Pause();
    if (BaseBuff* b = buffs.GetBuff<DoubleBuff>()) b->Pause();
    if (BaseBuff* b = buffs.GetBuff<BothBuff>()) b->Pause();

    // With a tutorial running, Start is hidden and the free buttons appear, so the race has to
    // begin through a buff button.
    const bool tutorial = TutorialManager::hasShow;
    for (const auto* free : frees) ui::SetShown(*free, tutorial);
    ui::SetShown(StartBtn, !tutorial);
}

void BattlePanel::Close() {
    SetMainLine(true);
    if (PZSDKManager* sdk = Sdk()) sdk->CloseNativeAd(kResultAdClose);
}

void BattlePanel::Update() {
    RefreshLine();
}

// ------------------------------------------------------------------ race display

void BattlePanel::RefreshWeight() {
    // Reads both weights from the characters themselves, so one event from either side brings both
    // texts and the bar up to date.
    GameContral* gc = GameContral::Inst;
    if (!gc) return;
    if (Player* p = gc->Player.get())
        ui::SetText(MyInfoTxt.get(), UIRoot::GetNumStr(p->Weight(), 0));
    if (AI* ai = gc->AI.get()) ui::SetText(OtherInfoTxt.get(), UIRoot::GetNumStr(ai->Weight(), 0));
    // Has no effect before the race starts, or in headless runs, because the bar does not exist
    // then.
    RefreshWeightBar();
}

void BattlePanel::RefreshWeightBar() {
    eng::RectTransform* mine = myShare_.get();
    GameContral* gc = GameContral::Inst;
    if (!mine || !gc || !gc->Player || !gc->AI) return;
    // Negative weights count as 0, which keeps the share between 0 and 1.
    const float me = std::max(0.0f, gc->Player->Weight()), them = std::max(0.0f, gc->AI->Weight());
    // Weights 300 and 100 give 300 / 400 = 0.75. Two zero weights would divide by zero, so they
    // are shown as an even split.
    const float share = me + them > 0 ? me / (me + them) : 0.5f;
    // Moving the right anchor resizes the player's part as a fraction of the track, so no pixel
    // width has to be computed.
    mine->SetAnchorMax({std::clamp(share, 0.0f, 1.0f), 1});
}

void BattlePanel::ShowWeightBar() {
    // myShare_ doubles as the mark that the bar has been built, so a second call adds nothing.
    if (!eng::Engine::Current().renderer() || myShare_) return;
    // Drawn only: the two weights side by side in the empty lower half, the player's share in
    // blue from the left, the rival's in orange from the right.
    auto part = [](eng::Transform* parent, const char* name, const char* role) {
        eng::GameObject* go = eng::GameObject::Create(name, parent, true);
        auto* image = go->AddComponent<eng::Image>();
        image->SetSprite("Main/Bar");
        image->SetType(eng::Image::Type::Sliced);
        image->SetColor(GameColor(role));
        // The bar is decoration and must not catch taps meant for buttons beneath it.
        image->SetRaycastTarget(false);
        return go->rectTransform();
    };
    eng::RectTransform* bar = part(transform(), "WeightBar", "Battle.BarTrack");
    bar->SetAnchors({0.5f, 0}, {0.5f, 0});
    bar->SetSizeDelta({600, 44});
    bar->SetAnchoredPosition({0, 190});
    // The rival's part spans the whole track, inset by 4 units a side. The player's part is
    // created after it and drawn over it, so what remains visible is the rival's share.
    eng::RectTransform* theirs = part(bar, "Theirs", "Battle.BarRival");
    theirs->SetAnchors({0, 0}, {1, 1});
    theirs->SetSizeDelta({-8, -8});
    eng::RectTransform* mine = part(bar, "Mine", "Battle.BarPlayer");
    // With the pivot on the left edge, the offset of 4 and the size reduction of 8 leave a 4-unit
    // margin at both ends. At a share of 0.5 the part covers 300 - 8 = 292 units, from 4 to 296.
    mine->SetPivot({0, 0.5f});
    mine->SetAnchors({0, 0}, {0.5f, 1});
    mine->SetSizeDelta({-8, -8});
    mine->SetAnchoredPosition({4, 0});
    // Must be set before RefreshWeightBar, which returns at once while it is null.
    myShare_ = mine;
    RefreshWeightBar();
    Feedback::PopIn(bar);
}

void BattlePanel::RefreshCurrentItem() {
    const GameConfigurations* tables = DataContral::ExcleData.get();
    eng::Transform* item = CurrentItemTra.get();
    // playerData is checked before CurrentWorld is asked for the item index.
    if (!tables || !item || !DataContral::playerData) return;
    const int index = DataContral::CurrentWorld().CurrentItemIndex;
    // An index outside the item table leaves the previous picture and texts in place.
    if (index < 0 || index >= tables->m_newitemdata_size()) return;
    const auto& row = tables->m_newitemdata(index);
    if (eng::Transform* icon = item->Find("Icons"))
        if (auto* image = icon->gameObject()->GetComponent<eng::Image>())
            image->SetSprite("Icons/" + row.name());
    ui::SetText(item, "Name", DataContral::ItemName(index));
    ui::SetText(item, "Value", UIRoot::GetNumStr(row.value(), 0));
}

void BattlePanel::StartEat() {
    eng::Image* bar = EatProgress.get();
    if (!bar) return;
    // A bite that starts while the bar still fills: the bar jumps to full and fills again.
    eng::tween::Complete(bar, false);
    // The tween can finish after the panel is gone; the Ref lets the callback notice that and
    // stop.
    eng::Ref<BattlePanel> self(this);
    // Linear, so the filled part matches the elapsed part of the bite: half full at half of
    // Const::EatTime.
    fill_ = eng::tween::FillAmount(bar, 1, Const::EatTime)
                .SetEase(eng::Ease::Linear)
                .OnComplete([self] {
                    BattlePanel* p = self.get();
                    if (!p) return;
                    // Emptied for the next bite, whose fill has to start from 0.
                    if (eng::Image* b = p->EatProgress.get()) b->SetFillAmount(0);
                    if (eng::Transform* item = p->CurrentItemTra.get()) {
                        // A punch ends where it starts: finish the last one first so the item
                        // does not creep.
                        eng::tween::Complete(item, false);
                        eng::tween::PunchScale(item, {0.2f, 0.2f, 0.2f}, 0.2f, 60, 0);
                    }
                });
}

void BattlePanel::RefreshLine() {
    // Once Back is pressed the markers stay where they were last placed, while the close protocol
    // runs.
    if (IsFinish) return;
    GameContral* gc = GameContral::Inst;
    if (!gc) return;
    if (Player* p = gc->Player.get())
        PlaceLine(PlayerLine.get(), PlayerLineTxt.get(), p->Model.get(), p->Hight());
    if (AI* ai = gc->AI.get())
        PlaceLine(AILine.get(), AILineTxt.get(), ai->Model.get(), ai->Hight());
}

void BattlePanel::PlaceLine(eng::Transform* line, eng::Text* label, eng::Transform* model,
                            float hight) {
    if (!line) return;
    // Written before the checks below, so the height text stays current even when the marker
    // cannot be placed.
    ui::SetText(label, UIRoot::HightStr(hight, 2));
    eng::Camera* cam = BattleView();
    if (!model || !cam || !UIRoot::Inst || !UIRoot::Inst->Root) return;
    // The top of the head: 0.2 x the height reading above the character's seat.
    eng::Vec3 head = model->position();
    // Takes x and z from the model but y from its parent, the seat, so movement of the model
    // within the seat does not shift the marker. A model without a parent uses its own y.
    head.y = model->parent() ? model->parent()->position().y : head.y;
    // A height reading of 10 puts the head 2 world units above the seat.
    head.y += 0.2f * hight;
    const eng::Vec3 screen = cam->WorldToScreenPoint(head);
    // A point behind the camera projects to a meaningless screen position, so the marker keeps its
    // last place.
    if (screen.z <= 0) return;
    // Carries the screen point over to the plane of the UI root, the space in which the marker is
    // positioned.
    eng::Vec3 onPlane;
    if (!eng::RectTransformUtility::ScreenPointToWorldPointInRectangle(
            UIRoot::Inst->Root, {screen.x, screen.y}, onPlane))
        return;
    const eng::Vec3 at = line->position();
    // The y alone is replaced, so the marker slides up and down and keeps its own column.
    line->SetPosition({at.x, onPlane.y, at.z});
}

// ------------------------------------------------------------------ start

void BattlePanel::StartBtnCB(bool /*hasBuff*/) {
    // Start, the free buffs and the granted videos all arrive here. A second pass would run a
    // second countdown on the same Time and shorten the race.
    if (started_) return;
    started_ = true;
    // Lets a late video grant work out the remaining time with fractions, which the whole-second
    // Time cannot give. Started at game time 100 with 25 s, the race ends at 125.
    raceEnd_ = eng::Engine::Current().time().time() + Time;
    ui::SetShown(ADRoot.get(), false);
    if (GameContral* gc = GameContral::Inst) {
        if (gc->Player) gc->Player->Play();
        if (gc->AI) gc->AI->Play();
    }
    StartCoroutine(ICountdown());
    ShowGo();
    if (PZSDKManager* sdk = Sdk()) sdk->CloseNativeAd(kRaceAd);
}

// A kind outside 0..2 adds nothing. Ownership of the new buff passes to BuffMgr.
void BattlePanel::AddBattleBuff(int kind, float time) {
    std::unique_ptr<BaseBuff> buff;
    if (kind == 0) buff = std::make_unique<BattleClickBuff>(kBuffs[0].name, time);
    if (kind == 1) buff = std::make_unique<BattleDoubleBuff>(kBuffs[1].name, time);
    if (kind == 2) buff = std::make_unique<BattleBothBuff>(kBuffs[2].name, time);
    if (buff) BuffMgr::Inst().AddBuff(std::move(buff));
}

void BattlePanel::BuffADCB(int kind) {
    const eng::Ref<eng::Button>* videos[kBuffCount] = {&ClickADButton, &DoubleADButton,
                                                       &BothADButton};
    // No new video can be asked for once the race runs; one requested earlier may still be granted
    // during it, which the callback handles.
    if (kind < 0 || kind >= kBuffCount || started_) return;
    ADButton* ad = AdOf(*videos[kind]);
    if (!ad) return;
    eng::Ref<BattlePanel> self(this);
    ad->ShowRewardAD(kBuffs[kind].placement, [self, kind](bool granted) {
        BattlePanel* p = self.get();
        if (!granted || !p) return;
        if (!p->started_) {
            // Added before StartBtnCB so the buff is already in place when the characters begin to
            // eat.
            p->AddBattleBuff(kind, float(Const::BattleTime));
            p->StartBtnCB(true);
            return;
        }
        // Watched before Start, granted after it: the buff runs for the rest of the race, which
        // is never started a second time.
        const double rest = p->raceEnd_ - eng::Engine::Current().time().time();
        // Both are checked because the countdown moves in steps and can lag slightly behind the
        // clock; either one reaching 0 means the race is over.
        if (p->Time <= 0 || rest <= 0) {
            eng::Log::Error(
                "BattlePanel: the ", kBuffs[kind].name,
                " video was granted after the race ended; there is no race left to buff");
            return;
        }
        p->AddBattleBuff(kind, float(rest));
    });
}

void BattlePanel::FreeBuffCB(int kind) {
    if (kind < 0 || kind >= kBuffCount || started_) return;
    AddBattleBuff(kind, float(Const::BattleTime));
    StartBtnCB(true);
    // Remembered for the result screen, where ShowBuffPanel looks up the matching main-scene
    // offer.
    FreeBuffName = kBuffs[kind].name;
}

void BattlePanel::ShowGo() {
    GameSound::Play("Open");
    // Comes before the renderer check below because ShowWeightBar makes the same check itself.
    ShowWeightBar();
    if (!eng::Engine::Current().renderer()) return;
    // Drawn only: a big "GO!" that pops in the middle of the screen and fades.
    eng::GameObject* go = eng::GameObject::Create("GoFlash", transform(), true);
    auto* text = go->AddComponent<eng::Text>();
    text->SetText("GO!");
    text->SetFontSize(150);
    text->SetFontStyle(eng::FontStyle::Bold);
    text->SetAlignment(eng::TextAnchor::MiddleCenter);
    text->SetHorizontalOverflow(eng::Text::HorizontalOverflow::Overflow);
    text->SetVerticalOverflow(eng::Text::VerticalOverflow::Overflow);
    text->SetColor(GameColor("Battle.GoText"));
    text->SetRaycastTarget(false);
    auto* outline = go->AddComponent<eng::Outline>();
    outline->SetEffectColor(GameColor("Battle.GoOutline"));
    outline->SetEffectDistance({4, -4});
    go->rectTransform()->SetSizeDelta({600, 240});
    go->transform()->SetLocalScale({0.4f, 0.4f, 1});
    // Grows from 0.4 to full size in 0.25 s with a slight overshoot. The fade waits until 0.45 s
    // and takes 0.3 s, so the text is gone after 0.75 s. Both run in real time, independent of the
    // game's time scale.
    eng::tween::Scale(go->transform(), 1.0f, 0.25f).SetEase(eng::Ease::OutBack).SetRealtime();
    // The text is a child of the panel and may be destroyed with it before the fade ends, hence
    // the Ref.
    eng::Ref<eng::GameObject> ref(go);
    eng::tween::Fade(text, 0, 0.3f).SetDelay(0.45f).SetRealtime().OnComplete([ref] {
        if (eng::GameObject* g = ref.get()) eng::GameObject::Destroy(g);
    });
    Feedback::Burst(go->transform(), 18, 320);
}

eng::Routine BattlePanel::ICountdown() {
    // Suspends for a second of game time per step, so the race pauses along with the game clock.
    // The result follows directly after the step that brings Time to 0.
    while (Time > 0) {
        co_await eng::WaitForSeconds(1);
        Time -= 1;
        ui::SetText(TimeTxt.get(), std::to_string(Time));
        // The last five seconds pulse, with a tick.
        if (Time > 0 && Time <= 5 && TimeTxt) {
            GameSound::Play("Tick");
            Feedback::Punch(TimeTxt->transform(), 0.45f);
        }
    }
    FinishRace();
}

void BattlePanel::FinishRace() {
    GameContral* gc = GameContral::Inst;
    Player* player = gc ? gc->Player.get() : nullptr;
    AI* ai = gc ? gc->AI.get() : nullptr;
    // Both characters are stopped before their weights are read for the decision. A missing one
    // counts as weight 0.
    if (player) player->Stop();
    if (ai) ai->Stop();
    const float mine = player ? player->Weight() : 0;
    const float theirs = ai ? ai->Weight() : 0;
    // A tie is a loss.
    IsWin = mine > theirs;
    RefreshFinishRoot();
}

// ------------------------------------------------------------------ result

void BattlePanel::RefreshFinishRoot() {
    ui::SetShown(FinishRootTra.get(), true);
    GameContral* gc = GameContral::Inst;
    // Weights 300 and 100 give a reward of 200. It is fixed here, once the race has stopped, and
    // the payout handlers reuse it. If a character is missing, the earlier value stays.
    if (gc && gc->Player && gc->AI) RewardNum = (gc->Player->Weight() + gc->AI->Weight()) * 0.5f;
    ui::SetShown(WinRootTxt.get(), IsWin);
    ui::SetShown(FailedRootTxt.get(), !IsWin);
    Feedback::PopIn(IsWin ? WinRootTxt.get() : FailedRootTxt.get());
    if (IsWin)
        Feedback::Celebrate(WinRootTxt.get(), "Win", 20);
    else
        GameSound::Play("Lose");
    if (IsWin) {
        ui::SetText(WinRootTxt.get(), "RewardNum", UIRoot::GetNumStr(RewardNum, 0));
        ui::SetText(WinRootTxt.get(), "RewardKeyNum", UIRoot::GetNumStr(Const::WinRewardKeyNum, 0));
        if (eng::Button* video = WinADButton.get()) {
            // The doubled amounts must match what WinADButtonCB pays: for a reward of 200 the
            // button promises 400.
            ui::SetText(video->transform(), "Num", UIRoot::GetNumStr(RewardNum * 2, 0));
            ui::SetText(video->transform(), "KeyNum",
                        UIRoot::GetNumStr(2 * Const::WinRewardKeyNum, 0));
        }
    } else {
        ui::SetText(FailedRootTxt.get(), "RewardNum", UIRoot::GetNumStr(RewardNum, 0));
        // The loss video pays the reward once, not doubled, so the same number is written.
        if (eng::Button* video = FaildADButton.get())
            ui::SetText(video->transform(), "Num", UIRoot::GetNumStr(RewardNum, 0));
    }
    if (PZSDKManager* sdk = Sdk()) sdk->ShowNativeAd(kResultAd);
}

// Animation for a win. The callers credit the keys through SetKey and the weight through
// EndBattle, which is why the money call carries an amount of 0.
void BattlePanel::ShowFlights(eng::Vec3 from, int keys) {
    MainPanel::ShowKey(from, keys);
    if (MainPanel* main = UIRoot::Opened<MainPanel>()) main->ShowMoney(from, 0, false);
}

void BattlePanel::BackBtnCB() {
    ShowBuffPanel();
    // Set at once, outside the callback, so the markers stop before the close protocol has
    // finished.
    IsFinish = true;
    eng::Ref<BattlePanel> self(this);
    // Payout and closing wait in this callback until the ad scheduler lets the panel close.
    MaxADHandler::Inst()->PanelClose([self] {
        BattlePanel* p = self.get();
        if (!p) return;
        const eng::Vec3 from =
            p->BackBtn ? p->BackBtn->transform()->position() : p->transform()->position();
        // A win passes outcome 1 with the reward; a loss passes 0 and no weight, since that reward
        // is tied to the loss video.
        if (GameContral* gc = GameContral::Inst)
            gc->EndBattle(p->IsWin ? 1 : 0, p->IsWin ? p->RewardNum : 0);
        if (p->IsWin) {
            if (PlayerModel* model = DataContral::Player.get())
                model->SetKey(Const::WinRewardKeyNum);
            p->ShowFlights(from, Const::WinRewardKeyNum);
        }
        if (MainPanel* main = UIRoot::Opened<MainPanel>()) main->ShowUI();
        if (PlayerData* data = DataContral::playerData.get()) data->IsTutorialBattle = false;
        if (UIRoot::Inst) UIRoot::Inst->Close<BattlePanel>();
    });
}

void BattlePanel::WinADButtonCB() {
    ShowBuffPanel();
    ADButton* ad = AdOf(WinADButton);
    if (!ad) return;
    eng::Ref<BattlePanel> self(this);
    ad->ShowRewardAD("pvpvictory", [self](bool granted) {
        BattlePanel* p = self.get();
        // Without a grant nothing is paid and the result screen stays open, so Back remains
        // available.
        if (!granted || !p) return;
        // Read while the panel is still open, because the flights start from this point after
        // Close.
        const eng::Vec3 from =
            p->BackBtn ? p->BackBtn->transform()->position() : p->transform()->position();
        if (GameContral* gc = GameContral::Inst) gc->EndBattle(1, p->RewardNum * 2);
        if (MainPanel* main = UIRoot::Opened<MainPanel>()) main->ShowUI();
        // This path does not go through PanelClose, so the countdown held since Init is released
        // here.
        MaxADHandler::Inst()->SetMaxTime(Const::ADMaxTime);
        if (UIRoot::Inst) UIRoot::Inst->Close<BattlePanel>();
        if (PlayerModel* model = DataContral::Player.get())
            model->SetKey(2 * Const::WinRewardKeyNum);
        p->ShowFlights(from, 2 * Const::WinRewardKeyNum);
    });
}

// Follows the win video's course with outcome 0, the undoubled reward, and no keys or flights.
void BattlePanel::FaildADButtonCB() {
    ShowBuffPanel();
    ADButton* ad = AdOf(FaildADButton);
    if (!ad) return;
    eng::Ref<BattlePanel> self(this);
    ad->ShowRewardAD("pvpfailure", [self](bool granted) {
        BattlePanel* p = self.get();
        if (!granted || !p) return;
        if (GameContral* gc = GameContral::Inst) gc->EndBattle(0, p->RewardNum);
        if (MainPanel* main = UIRoot::Opened<MainPanel>()) main->ShowUI();
        MaxADHandler::Inst()->SetMaxTime(Const::ADMaxTime);
        if (UIRoot::Inst) UIRoot::Inst->Close<BattlePanel>();
    });
}

void BattlePanel::ShowBuffPanel() {
    if (!TutorialManager::hasShow) return;
    // Stays -1 when no free buff was taken, as when the race began through a granted video, and
    // then nothing is offered.
    int index = -1;
    for (int kind = 0; kind < kBuffCount; ++kind)
        if (FreeBuffName == kBuffs[kind].name) index = kind;
    if (index < 0 || !UIRoot::Inst) return;
    // The main panel numbers its buff buttons from 1, the buff panel its offers from 0.
    if (MainPanel* main = UIRoot::Opened<MainPanel>())
        if (eng::Button* button = main->BuffButton(index + 1))
            button->gameObject()->SetActive(true);
    if (BuffPanel* offer = UIRoot::Inst->Add<BuffPanel>()) offer->Select(index);
}
