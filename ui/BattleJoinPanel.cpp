/*
 * Shows the player and the rival side by side before a battle, searching for a rival first if
 * there is none. Init fills the player's half and starts TryShowOther, which obtains the rival and
 * fills the other half through RefreshOtherUI. Both buttons end in closing the panel, and Close
 * puts back the item scales changed while it was open.
 */
#include "ui/BattleJoinPanel.h"

#include <memory>
#include <string>
#include <vector>

#include "data/DataContral.h"
#include "data/GameConfigurations.pb.h"
#include "data/PlayerData.h"
#include "data/PlayerModel.h"
#include "data/ResourcesConfig.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Serialization.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "gameplay/AI.h"
#include "gameplay/GameContral.h"
#include "gameplay/Player.h"
#include "services/MaxADHandler.h"
#include "ui/BattlePanel.h"
#include "ui/Feedback.h"
#include "ui/GameSound.h"
#include "ui/UIRoot.h"
#include "ui/UiHelpers.h"

ENG_REGISTER_COMPONENT(BattleJoinPanel);

namespace {
// The picture "Icons/<name>" of food item `index` on the image of `at`.
void ShowItemIcon(eng::Transform* at, int index) {
    const GameConfigurations* tables = DataContral::ExcleData.get();
    // A missing image, unloaded tables or an index outside the table leaves the picture as it was.
    if (!at || !tables || index < 0 || index >= tables->m_newitemdata_size()) return;
    if (auto* image = at->gameObject()->GetComponent<eng::Image>())
        image->SetSprite("Icons/" + tables->m_newitemdata(index).name());
}

// GetNumStr of the weight per bite of food item `index`.
std::string ItemValue(int index) {
    const GameConfigurations* tables = DataContral::ExcleData.get();
    if (!tables || index < 0 || index >= tables->m_newitemdata_size()) return "0";
    return UIRoot::GetNumStr(tables->m_newitemdata(index).value(), 0);
}

}  // namespace

void BattleJoinPanel::Awake() {
    RootTra = FindElement("Root");
    FightBtn = FindComponent<eng::Button>("Root/Fight");
    BackBtn = FindComponent<eng::Button>("Root/Back");
    MyNameTxt = FindComponent<eng::Text>("Root/MyName");
    OtherNameTxt = FindComponent<eng::Text>("Root/OtherName");
    WaitInfoTra = FindElement("Root/WaitInfo");
    WaitTimeTxt = FindComponent<eng::Text>("Root/WaitInfo/WaitTime");
    MyIconsTra = FindElement("Root/Image/MyIcons");
    OtherIconsTra = FindElement("Root/Image/OtherIcons");
    MyInfoTxt = FindComponent<eng::Text>("Root/Image/MyInfo");
    OtherInfoTxt = FindComponent<eng::Text>("Root/Image/OtherInfo");
    MyTimeTxt = FindComponent<eng::Text>("Root/Image/MyTime");
    OtherTimeTxt = FindComponent<eng::Text>("Root/Image/OtherTime");
    CountryIcon = FindComponent<eng::Image>("Root/CountryIcon");
    // The rival's half stays hidden until RefreshOtherUI has somebody to show, so the layout's
    // placeholder contents are not seen.
    ui::SetShown(OtherIconsTra.get(), false);
    ui::SetShown(OtherInfoTxt, false);
    ui::SetShown(OtherNameTxt, false);
    ui::SetShown(CountryIcon, false);
    ui::SetShown(WaitInfoTra.get(), false);
}

void BattleJoinPanel::Init() {
    BasePanel::Init();
    RefreshMyUI();
    StartCoroutine(TryShowOther());
    OnClick(BackBtn, [this] { BackBtnCB(); });
    OnClick(FightBtn, [this] { FightBtnCB(); });
    MaxADHandler::Inst()->SetMaxTime(9999);
}

void BattleJoinPanel::RefreshMyUI() {
    if (!DataContral::playerData) return;
    const int index = DataContral::CurrentWorld().CurrentItemIndex;
    ShowItemIcon(MyIconsTra.get(), index);
    ui::SetText(MyInfoTxt, ItemValue(index));
    if (const PlayerModel* model = DataContral::Player.get()) {
        const std::string pause = eng::FormatGeneral(model->MachineItem.Value());
        ui::SetText(MyTimeTxt, pause);
        // Both sides show the player's own value; nothing is read from the rival for this text.
        ui::SetText(OtherTimeTxt, pause);
    }
}

void BattleJoinPanel::RefreshOtherUI() {
    GameContral* gc = GameContral::Inst;
    AI* ai = gc ? gc->AI.get() : nullptr;
    // The rival must already exist: TryShowOther calls this only after finding one or calling
    // CreatAI.
    if (!ai) {
        eng::Log::Error("BattleJoinPanel: there is no opponent to show");
        return;
    }
    ui::SetShown(OtherIconsTra.get(), true);
    ui::SetShown(OtherInfoTxt, true);
    ui::SetShown(OtherNameTxt, true);
    ui::SetShown(CountryIcon, true);
    ShowItemIcon(OtherIconsTra.get(), ai->CurrentIndex);
    ui::SetText(OtherInfoTxt, ItemValue(ai->CurrentIndex));
    if (ai->Data) {
        ui::SetText(OtherNameTxt, ai->Data->name());
        const ResourcesConfig* config = DataContral::Config.get();
        const int country = ai->Data->countryindex();
        // The country index comes from table data, so it is checked against the icon list; outside
        // it the flag keeps its present sprite.
        if (eng::Image* flag = CountryIcon.get();
            flag && config && country >= 0 && size_t(country) < config->CountryIcons.size())
            flag->SetSprite(config->CountryIcons[size_t(country)]);
    }
    ai->ChangeItemScale();
}

// Takes one of three paths: a rival that already exists is shown at once, the first battle creates
// one without waiting, and any later battle plays the countdown before creating one.
eng::Routine BattleJoinPanel::TryShowOther() {
    GameContral* gc = GameContral::Inst;
    if (!gc) co_return;
    if (gc->Player) gc->Player->ChangeItemScale();
    if (gc->AI) {
        RefreshOtherUI();
        co_return;
    }
    PlayerData* data = DataContral::playerData.get();
    if (data && data->IsFristBattle) {
        // The flag is cleared as soon as it is used, so the next time the panel opens without a
        // rival it takes the countdown path.
        data->IsFristBattle = false;
        gc->CreatAI(true);
        RefreshOtherUI();
        ui::SetShown(FightBtn, true);
        co_return;
    }
    // Fight is hidden for the whole search, because a tap on it would open the battle before a
    // rival exists.
    ui::SetShown(FightBtn, false);
    ui::SetShown(WaitInfoTra.get(), true);
    // Held as a Ref because StartShuffle may return null and the object may be gone by the time
    // the countdown ends; it is tested before being destroyed.
    const eng::Ref<eng::GameObject> shuffle(StartShuffle());
    // Each number stays up for kSearchStep seconds, so the search lasts three steps and the rival
    // appears after "1".
    for (const char* count : {"3", "2", "1"}) {
        ui::SetText(WaitTimeTxt, count);
        co_await eng::WaitForSeconds(kSearchStep);
    }
    ui::SetShown(WaitInfoTra.get(), false);
    if (eng::GameObject* s = shuffle.get()) eng::GameObject::Destroy(s);
    // The controller may have gone with its scene while the search ran.
    if (!GameContral::Inst) co_return;
    // Inst is read afresh here, not through gc, since that pointer was taken before the waits and
    // may no longer be valid.
    GameContral::Inst->CreatAI(true);
    RefreshOtherUI();
    ui::SetShown(FightBtn, true);
    // Found: the rival's flag and name pop in.
    Feedback::PopIn(CountryIcon ? CountryIcon->transform() : nullptr);
    Feedback::PopIn(OtherNameTxt ? OtherNameTxt->transform() : nullptr);
    Feedback::Burst(CountryIcon ? CountryIcon->transform() : nullptr, 12, 120);
    GameSound::Play("Stop");
}

// Returns the temporary flag image, which the caller must destroy, or null when there is no flag
// element, no icon or no renderer. The search itself runs the same without it.
eng::GameObject* BattleJoinPanel::StartShuffle() {
    eng::Image* flag = CountryIcon.get();
    const ResourcesConfig* config = DataContral::Config.get();
    if (!flag || !config || config->CountryIcons.empty() || !eng::Engine::Current().renderer())
        return nullptr;
    // Drawn only: while the search runs, rivals' flags shuffle where the found one will show.
    eng::GameObject* go = eng::GameObject::Create("Shuffle", flag->transform()->parent(), true);
    // Anchors, pivot, size and position are copied under the same parent, so the shuffled flags
    // sit exactly where the real one will appear.
    go->rectTransform()->SetAnchors(flag->rectTransform()->anchorMin(),
                                    flag->rectTransform()->anchorMax());
    go->rectTransform()->SetPivot(flag->rectTransform()->pivot());
    go->rectTransform()->SetSizeDelta(flag->rectTransform()->sizeDelta());
    go->rectTransform()->SetAnchoredPosition(flag->rectTransform()->anchoredPosition());
    auto* image = go->AddComponent<eng::Image>();
    // The image is decoration and must not catch taps meant for the controls beneath it.
    image->SetRaycastTarget(false);
    image->SetPreserveAspect(flag->preserveAspect());
    // The step counter is shared and the icon list is copied, because the callback outlives this
    // function.
    auto step = std::make_shared<size_t>(0);
    eng::Ref<eng::Image> ref(image);
    const std::vector<eng::SpritePtr> flags = config->CountryIcons;
    image->SetSprite(flags[0]);
    // The tween serves purely as a timer: its value stays 0 and its setter does nothing, but every
    // 0.09 seconds a loop completes and the callback changes the flag. It repeats without end, so
    // it relies on the image being destroyed.
    eng::tween::To(
        image, [] { return 0.0f; }, [](float) {}, 1.0f, 0.09f)
        .SetRealtime()
        .SetLoops(-1, eng::LoopType::Restart)
        .OnStepComplete([ref, step, flags] {
            // The next index follows a fixed rule, not chance: with ten flags it runs 3, 4, 1, 0
            // and then repeats. The remainder keeps it inside the list, which was checked above to
            // be non-empty.
            if (eng::Image* i = ref.get()) {
                *step = (*step * 7 + 3) % flags.size();
                i->SetSprite(flags[*step]);
                GameSound::Play("Tick", 0.35f);
            }
        });
    return go;
}

void BattleJoinPanel::FightBtnCB() {
    if (!UIRoot::Inst) return;
    // Closing first restores the item scales before the battle panel is added.
    UIRoot::Inst->Close<BattleJoinPanel>();
    UIRoot::Inst->Add<BattlePanel>();
}

void BattleJoinPanel::BackBtnCB() {
    if (GameContral::Inst) GameContral::Inst->EndBattle(-1, 0);
    // The callback holds a Ref instead of a bare this, so if the panel has been destroyed by the
    // time it runs, nothing happens.
    eng::Ref<BattleJoinPanel> self(this);
    MaxADHandler::Inst()->PanelClose([self] {
        if (BattleJoinPanel* p = self.get()) p->CloseBtnCB();
    });
}

void BattleJoinPanel::CloseBtnCB() {
    if (UIRoot::Inst) UIRoot::Inst->Close<BattleJoinPanel>();
}

void BattleJoinPanel::Close() {
    // Undoes the ChangeItemScale calls made in TryShowOther and RefreshOtherUI. Player and rival
    // are tested separately, because the panel can close during the search, when there is no rival
    // yet.
    if (GameContral* gc = GameContral::Inst) {
        if (gc->Player) gc->Player->RestoreItemScale();
        if (gc->AI) gc->AI->RestoreItemScale();
    }
}
