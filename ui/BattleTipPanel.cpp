/*
 * Ties the life of a temporary opponent to the life of a challenge panel. Init pauses the
 * interstitial countdown, then has GameContral create the opponent whose data fills in the name
 * and flag. From there the buttons lead two ways: Fight leaves the opponent in place for the
 * battle, while Close and No undo its preparation and discard it. Both ways lift the pause.
 */
#include "ui/BattleTipPanel.h"

#include "data/Const.h"
#include "data/DataContral.h"
#include "data/GameConfigurations.pb.h"
#include "data/ResourcesConfig.h"
#include "engine/core/Log.h"
#include "engine/core/Serialization.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "gameplay/AI.h"
#include "gameplay/GameContral.h"
#include "services/MaxADHandler.h"
#include "ui/UIRoot.h"

ENG_REGISTER_COMPONENT(BattleTipPanel);

namespace {
constexpr float kChallengeWeight = 200;
}

void BattleTipPanel::Awake() {
    RootTra = FindElement("Root");
    BackgroundImg = FindComponent<eng::Image>("Root/Background");
    TitleTxt = FindComponent<eng::Text>("Root/Title");
    InfoTxt = FindComponent<eng::Text>("Root/Info");
    CloseBtn = FindComponent<eng::Button>("Root/Close");
    FightBtn = FindComponent<eng::Button>("Root/Fight");
    NoBtn = FindComponent<eng::Button>("Root/No");
    NameTxt = FindComponent<eng::Text>("Root/Name");
    CountryImg = FindComponent<eng::Image>("Root/Name/Country");
}

void BattleTipPanel::Init() {
    BasePanel::Init();
    OnClick(CloseBtn, [this] { CloseBtnCB(); });
    OnClick(NoBtn, [this] { NoBtnCB(); });
    OnClick(FightBtn, [this] { FightBtnCB(); });
    MaxADHandler::Inst()->IsPause = true;
    GameContral* gc = GameContral::Inst;
    if (!gc) return;
    gc->CreatAI(false);
    AI* ai = gc->AI.get();
    // The buttons are wired by now, so the panel can still be closed without an opponent; it just
    // keeps its layout name and flag.
    if (!ai) {
        eng::Log::Error("BattleTipPanel: the world has no opponent to challenge the player");
        return;
    }
    ai->ChangeItemScale();
    ai->AddWeight(kChallengeWeight);
    if (ai->Data) InitUI(*ai->Data);
}

void BattleTipPanel::InitUI(const AINameData& data) {
    if (NameTxt) NameTxt->SetText(data.name());
    const ResourcesConfig* config = DataContral::Config.get();
    const int country = data.countryindex();
    // Both ends are checked before the cast, since a negative index would become a huge size_t.
    // With 5 icons, 0 to 4 set a flag, while -1 and 5 leave the layout's.
    if (CountryImg && config && country >= 0 && size_t(country) < config->CountryIcons.size())
        CountryImg->SetSprite(config->CountryIcons[size_t(country)]);
}

void BattleTipPanel::FightBtnCB() {
    MaxADHandler::Inst()->IsPause = false;
    if (UIRoot::Inst) UIRoot::Inst->Close<BattleTipPanel>();
    if (GameContral::Inst) GameContral::Inst->ReadyBattleTip();
}

void BattleTipPanel::CloseBtnCB() {
    if (UIRoot::Inst) UIRoot::Inst->Close<BattleTipPanel>();
    if (GameContral* gc = GameContral::Inst) {
        // Undoes ChangeItemScale from Init and needs the opponent, so it comes before ResetAI.
        // After Close, this method uses only the singletons and none of the panel's own fields.
        if (gc->AI) gc->AI->RestoreItemScale();
        gc->ResetAI();
    }
    MaxADHandler* ads = MaxADHandler::Inst();
    ads->IsPause = false;
    ads->SetMaxTime(Const::ADMaxTime + 10);
}
