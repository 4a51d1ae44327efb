#include "ui/BattleJoinPanel.h"

#include "engine/core/Serialization.h"
#include "engine/ui/Selectable.h"
#include "gameplay/AI.h"
#include "gameplay/ChildLookup.h"
#include "gameplay/GameContral.h"
#include "gameplay/Player.h"
#include "services/MaxADHandler.h"
#include "ui/UIRoot.h"

ENG_REGISTER_COMPONENT(BattleJoinPanel);

void BattleJoinPanel::Awake() {
    RootTra = ChildLookup::Find(transform(), "Root");
    BackBtn = ChildLookup::Get<eng::Button>(transform(), "Root/Back");
}

void BattleJoinPanel::Init() {
    BasePanel::Init();
    if (BackBtn) backListener_ = BackBtn->onClick.AddListener([this] { BackBtnCB(); });
}

void BattleJoinPanel::BackBtnCB() {
    if (GameContral::Inst) GameContral::Inst->EndBattle(-1, 0);
    eng::Ref<BattleJoinPanel> self(this);
    MaxADHandler::Inst()->PanelClose([self] {
        if (BattleJoinPanel* p = self.get()) p->CloseBtnCB();
    });
}

void BattleJoinPanel::CloseBtnCB() {
    if (UIRoot::Inst) UIRoot::Inst->Close<BattleJoinPanel>();
}

void BattleJoinPanel::Close() {
    if (BackBtn) BackBtn->onClick.RemoveListener(backListener_);
    if (GameContral* gc = GameContral::Inst) {
        if (gc->Player) gc->Player->RestoreItemScale();
        if (gc->AI) gc->AI->RestoreItemScale();
    }
}
