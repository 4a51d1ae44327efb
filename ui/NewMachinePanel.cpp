/*
 * Picks the picture of the saved machine rank and scales it up from zero, switching the effect on
 * when that tween completes.
 */
#include "ui/NewMachinePanel.h"

#include "core/ToolManager.h"
#include "data/DataContral.h"
#include "data/PlayerData.h"
#include "engine/core/Serialization.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Selectable.h"
#include "ui/UIRoot.h"

ENG_REGISTER_COMPONENT(NewMachinePanel);

void NewMachinePanel::Awake() {
    CloseBtn = FindComponent<eng::Button>("Close");
    MoneyListTra = FindElement("Root/MoneyList");
    Effect = FindElement("Root/Effect");
}

void NewMachinePanel::Init() {
    BasePanel::Init();
    OnClick(CloseBtn, [this] { CloseBtnCB(); });
    // Hidden before the early return, so the effect stays off even without a picture list.
    if (Effect) Effect->gameObject()->SetActive(false);
    eng::Transform* list = MoneyListTra.get();
    if (!list) return;
    const PlayerData* data = DataContral::playerData.get();
    ToolManager::SetAllChildActiveState(list, false, {data ? data->MachineItemRank : 0});
    list->SetLocalScale(eng::Vec3::Zero());
    // The callback holds its own reference instead of the panel, and tests it because the panel
    // may be closed before the growth ends.
    eng::Ref<eng::Transform> effect(Effect);
    eng::tween::Scale(list, 1.0f, kGrowTime).SetEase(eng::Ease::OutBack).OnComplete([effect] {
        if (effect) effect->gameObject()->SetActive(true);
    });
}

void NewMachinePanel::CloseBtnCB() {
    if (UIRoot::Inst) UIRoot::Inst->Close<NewMachinePanel>();
}
