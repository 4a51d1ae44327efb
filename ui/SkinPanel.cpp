/*
 * Runs the three skin tabs around one piece of shared state: CurrentSkinType, CurrentSkinModel,
 * ListTra and SkinItems, which SelectSkinType sets together and the selecting and unlocking
 * methods then work on. A tap travels from an item to SelectItem, which writes the model,
 * refreshes the player and redraws the grid. Buying goes from OpenBtnCB to the UnlockSkinPanel,
 * and its result enters through Unlock, which reuses SelectItem to wear the skin. Init has to
 * fetch the models and initialise the items before it selects a tab, because drawing a grid reads
 * both.
 */
#include "ui/SkinPanel.h"

#include <cmath>
#include <string>

#include <nlohmann/json.hpp>

#include "core/EvtDispatcher.h"
#include "data/Const.h"
#include "data/DataContral.h"
#include "data/PlayerData.h"
#include "data/PlayerModel.h"
#include "data/SkinInfo.h"
#include "data/SkinModel.h"
#include "engine/core/Log.h"
#include "engine/core/Serialization.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "gameplay/GameContral.h"
#include "gameplay/Player.h"
#include "gameplay/ShowPerson.h"
#include "services/ADButton.h"
#include "services/MaxADHandler.h"
#include "services/PZSDKManager.h"
#include "ui/SkinItemCom.h"
#include "ui/UIRoot.h"
#include "ui/UiHelpers.h"
#include "ui/UnlockSkinPanel.h"

ENG_REGISTER_COMPONENT(SkinPanel);

namespace {

void SetInteractable(const eng::Ref<eng::Button>& b, bool on) {
    if (eng::Button* button = b.get()) button->SetInteractable(on);
}

// The showcase figure's camera draws into the texture the panel's picture shows; it only runs
// while the panel is open.
constexpr const char* kShowCamPath = "ShowCam";

}  // namespace

void SkinPanel::Awake() {
    RootTra = FindElement("Root");
    CloseBtn = FindComponent<eng::Button>("Root/Close");
    NameTxt = FindComponent<eng::Text>("Root/Name");
    ColorListTra = FindElement("Root/ColorList");
    HatListTra = FindElement("Root/HatList");
    GlassListTra = FindElement("Root/GlassList");
    OpenBtn = FindComponent<eng::Button>("Root/Open");
    MoneyTxt = FindComponent<eng::Text>("Root/Open/Money");
    ColorBtn = FindComponent<eng::Button>("Root/Color");
    HatBtn = FindComponent<eng::Button>("Root/Hat");
    GlassBtn = FindComponent<eng::Button>("Root/Glass");
    ADButton = FindComponent<eng::Button>("Root/ADButton");
    if (eng::Transform* tip = FindElement("Root/Tip")) {
        if (tip->childCount() > 0)
            TipShow = tip->GetChild(0);
        else
            eng::Log::Error("UI/SkinPanel: Root/Tip has no indicator child");
    }
    PersonImage = FindComponent<eng::RawImage>("Root/RawImage");
    if (eng::Transform* bg = FindElement("BackGround"))
        BackGround = bg->gameObject()->rectTransform();

    // The showcase fills the square above the bottom sheet.
    eng::RectTransform* image = PersonImage ? PersonImage->rectTransform() : nullptr;
    eng::RectTransform* root = UIRoot::Inst ? UIRoot::Inst->rectTransform : nullptr;
    if (image && root) {
        float sheet = BackGround ? BackGround->rect().height : 0;
        // A negative height is turned positive before it is subtracted. A root 1920 high with a
        // sheet of 800 leaves a square of 1120; with no room left the picture keeps the size it
        // has.
        if (sheet < 0) sheet = -sheet;
        const float side = root->rect().height - sheet;
        if (side > 0) image->SetSizeDelta({side, side});
    }
}

void SkinPanel::OnEnable() {
    if (PZSDKManager* sdk = PZSDKManager::Instance) sdk->ShowInterstitial(kInterstitial);
}

SkinModel* SkinPanel::ModelOf(SkinType type) const {
    switch (type) {
        case SkinType::Color:
            return ColorSkin;
        case SkinType::Hat:
            return HatSkin;
        case SkinType::Glass:
            return GlassSkin;
    }
    return nullptr;
}

eng::Transform* SkinPanel::ListOf(SkinType type) const {
    switch (type) {
        case SkinType::Color:
            return ColorListTra.get();
        case SkinType::Hat:
            return HatListTra.get();
        case SkinType::Glass:
            return GlassListTra.get();
    }
    return nullptr;
}

void SkinPanel::Init() {
    BasePanel::Init();
    if (PlayerModel* player = DataContral::Player.get()) {
        ColorSkin = &player->ColorModel;
        HatSkin = &player->HatModel;
        GlassSkin = &player->GlassModel;
    } else {
        // The model pointers stay null and Init goes on: SelectItem and Unlock then return early
        // and CanOpen gives false.
        eng::Log::Error("SkinPanel: opened before the player model exists");
    }
    if (RootTra)
        for (SkinItemCom* item : RootTra->gameObject()->GetComponentsInChildren<SkinItemCom>(true))
            item->Init();
    // Each tab is selected once, since SelectItem draws only the current grid and a later tab
    // click does not redraw it. The hat comes last because the last call decides the tab the panel
    // opens on.
    SelectSkinType(SkinType::Glass, true);
    SelectSkinType(SkinType::Color, true);
    SelectSkinType(SkinType::Hat, true);

    Listen(Events::OnKeyChange, &SkinPanel::OnKeyChange);
    OnClick(ColorBtn, [this] { SelectSkinType(SkinType::Color, false); });
    OnClick(HatBtn, [this] { SelectSkinType(SkinType::Hat, false); });
    OnClick(GlassBtn, [this] { SelectSkinType(SkinType::Glass, false); });
    OnClick(OpenBtn, [this] { OpenBtnCB(); });
    OnClick(CloseBtn, [this] { CloseBtnCB(); });
    OnClick(ADButton, [this] { ADButtonCB(); });

    if (eng::Button* ad = ADButton.get())
        if (eng::Transform* t = ad->transform()->Find("Text"))
            if (auto* text = t->gameObject()->GetComponent<eng::Text>())
                text->SetText("+" + std::to_string(Const::ADRewardKey));

    if (GameContral::Inst)
        if (ShowPerson* show = GameContral::Inst->ShowPerson.get()) show->ResetPlayer();
    SetShowCamera(true);
    MaxADHandler::Inst()->SetMaxTime(9999);
}

void SkinPanel::SetShowCamera(bool on) {
    GameContral* gc = GameContral::Inst;
    ShowPerson* show = gc ? gc->ShowPerson.get() : nullptr;
    if (!show) return;
    if (eng::Transform* cam = show->transform()->Find(kShowCamPath))
        cam->gameObject()->SetActive(on);
}

void SkinPanel::SelectSkinType(SkinType skinType, bool isInit) {
    CurrentSkinType = skinType;
    CurrentSkinModel = ModelOf(skinType);
    ListTra = ListOf(skinType);

    const float tipX = skinType == SkinType::Color ? kColorTipX
                       : skinType == SkinType::Hat ? kHatTipX
                                                   : kGlassTipX;
    // After a quick tab change, a slide still running would pull the indicator towards the old x
    // against the new one.
    if (tipMove_) tipMove_.Kill();
    if (eng::Transform* tip = TipShow.get())
        tipMove_ = eng::tween::LocalMoveX(tip, tipX, kTipMoveTime);

    SetInteractable(ColorBtn, skinType != SkinType::Color);
    SetInteractable(HatBtn, skinType != SkinType::Hat);
    SetInteractable(GlassBtn, skinType != SkinType::Glass);
    for (SkinType t : {SkinType::Color, SkinType::Hat, SkinType::Glass})
        if (eng::Transform* list = ListOf(t)) list->gameObject()->SetActive(t == skinType);

    // Collected in child order, so a position in this list matches the item's Index as long as
    // each child of the grid carries a SkinItemCom; SelectItem compares by position.
    SkinItems.clear();
    if (eng::Transform* list = ListTra.get())
        for (int i = 0; i < list->childCount(); ++i)
            if (auto* item = list->GetChild(i)->gameObject()->GetComponent<SkinItemCom>())
                SkinItems.emplace_back(item);
    RefreshGetState();
    // On a plain tab click the items keep the states they were last drawn with; a skin change made
    // through this panel has already redrawn its own grid.
    if (isInit && CurrentSkinModel) SelectItem(CurrentSkinModel->CurrentIndex(), true);
}

bool SkinPanel::CanOpen() const {
    if (CurrentSkinType == SkinType::Color || !CurrentSkinModel) return false;
    const PlayerData* data = DataContral::playerData.get();
    // Having exactly the price is enough: with a price of 10, 10 keys pass and 9 do not. Without
    // player data nothing can be bought.
    return data && data->KeyNum >= Const::UnlockSkinMoney && !CurrentSkinModel->IsAllSkinUnlock();
}

void SkinPanel::RefreshGetState() {
    const bool unlockTab = CurrentSkinType != SkinType::Color;
    if (unlockTab) SetInteractable(OpenBtn, CanOpen());
    ui::SetShown(ADButton, unlockTab);
    ui::SetShown(OpenBtn, unlockTab);
    const PlayerData* data = DataContral::playerData.get();
    // The formatter gets the count as a double and rounds it: 6.6 keys against a price of 10 read
    // as "7/10".
    keyCount_.Set(MoneyTxt.get(), data ? data->KeyNum : 0, [](double keys) {
        return std::to_string(int(std::lround(keys))) + "/" +
               std::to_string(Const::UnlockSkinMoney);
    });
}

void SkinPanel::OnKeyChange() {
    RefreshGetState();
}

void SkinPanel::SelectItem(int index, bool isInit) {
    SkinModel* model = CurrentSkinModel;
    if (!model) return;
    // With isInit the index comes from the model itself, so there is nothing to store, and the
    // equality test would end the call before the grid is first drawn.
    if (!isInit) {
        if (index == model->CurrentIndex()) return;
        model->SelectSkin(index);
    }
    GameContral* gc = GameContral::Inst;
    if (Player* player = gc ? gc->Player.get() : nullptr) {
        switch (CurrentSkinType) {
            case SkinType::Color:
                player->RefreshColor();
                break;
            case SkinType::Hat:
                player->RefreshHat();
                break;
            case SkinType::Glass:
                player->RefreshGlasses();
                break;
        }
    }
    // With -1 no position matches, so no item shows the worn marker. ChangeState also rereads
    // ownership, which is how a skin just unlocked loses its lock.
    for (size_t i = 0; i < SkinItems.size(); ++i)
        if (SkinItemCom* item = SkinItems[i].get()) item->ChangeState(int(i) == index);
}

void SkinPanel::Unlock(int unlockIndex) {
    SkinModel* model = CurrentSkinModel;
    if (!model) return;
    if (unlockIndex < 0 || unlockIndex >= SkinInfo::kSkinCount) {
        eng::Log::Error("SkinPanel: no skin ", unlockIndex, " to unlock");
        return;
    }
    // The unlock comes first because SelectItem redraws the locks from the model; the unlock
    // controls come last, as the skin just won may have been the last locked one.
    model->UnlockSkin(unlockIndex);
    SelectItem(unlockIndex, false);
    RefreshGetState();
    const std::string kind = CurrentSkinType == SkinType::Hat ? "hats" : "eyewear";
    // The reported names count from 1: hat index 2 is sent as "hats_03".
    MaxADHandler::Inst()->SendEvent(
        "skin_unlock",
        {{"skin_type", kind}, {"skin_name", kind + "_0" + std::to_string(unlockIndex + 1)}});
}

void SkinPanel::OpenBtnCB() {
    // Tested again here instead of relying on the button's state; passing also means that
    // CurrentSkinModel is not null for the code below.
    if (!CanOpen()) {
        eng::Log::Error("SkinPanel: nothing to unlock on this tab with ",
                        DataContral::playerData ? DataContral::playerData->KeyNum : 0,
                        " keys; no keys spent");
        return;
    }
    std::vector<int> locked;
    for (int32_t i : CurrentSkinModel->GetLockSkinList()) locked.push_back(int(i));
    const SkinType type = CurrentSkinType;
    if (PlayerModel* player = DataContral::Player.get()) player->SetKey(-Const::UnlockSkinMoney);
    if (!UIRoot::Inst) return;
    if (UnlockSkinPanel* carousel = UIRoot::Inst->Add<UnlockSkinPanel>())
        carousel->Init(type, locked);
}

void SkinPanel::ADButtonCB() {
    eng::Button* b = ADButton.get();
    // The member ADButton hides the class of the same name inside SkinPanel, so the class is
    // written with the leading ::.
    auto* ad = b ? b->gameObject()->GetComponent<::ADButton>() : nullptr;
    if (!ad) {
        if (b) eng::Log::Error("UI/SkinPanel: Root/ADButton has no ADButton");
        return;
    }
    // The callback captures nothing of the panel, so it does not depend on the panel still being
    // open when the video ends.
    ad->ShowRewardAD(kKeyVideo, [](bool granted) {
        if (!granted) return;
        if (PlayerModel* player = DataContral::Player.get()) player->SetKey(Const::ADRewardKey);
    });
}

void SkinPanel::CloseBtnCB() {
    // The closing is done in the callback, when the scheduler runs it, and finds the panel through
    // UIRoot instead of holding a pointer to it.
    MaxADHandler::Inst()->PanelClose([] {
        if (UIRoot::Inst) UIRoot::Inst->Close<SkinPanel>();
    });
}

void SkinPanel::Close() {
    SetShowCamera(false);
}
