/*
 * Sets the ad handler's IsPause in Init and clears it in CloseBtnCB, the callback that both bound
 * buttons share.
 */
#include "ui/ShareVideoPanel.h"

#include "engine/core/Serialization.h"
#include "engine/ui/Selectable.h"
#include "services/MaxADHandler.h"
#include "ui/UIRoot.h"

ENG_REGISTER_COMPONENT(ShareVideoPanel);

void ShareVideoPanel::Awake() {
    YesBtn = FindComponent<eng::Button>("Image/Root/Yes");
    NoBtn = FindComponent<eng::Button>("Image/Root/No");
    CloseBtn = FindComponent<eng::Button>("Image/Root/Close");
}

void ShareVideoPanel::Init() {
    BasePanel::Init();
    SetCurrentSortLayer(kSortLayer);
    MaxADHandler::Inst()->IsPause = true;
    OnClick(NoBtn, [this] { CloseBtnCB(); });
    OnClick(CloseBtn, [this] { CloseBtnCB(); });
}

void ShareVideoPanel::CloseBtnCB() {
    if (UIRoot::Inst) UIRoot::Inst->Close<ShareVideoPanel>();
    // Uses no member of the panel, so it does not matter what Close has already done to it.
    MaxADHandler::Inst()->IsPause = false;
}
