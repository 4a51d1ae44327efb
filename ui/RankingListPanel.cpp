/*
 * Fills a fixed set of row objects from the ranking list. Init collects the rows before the first
 * Refresh and then subscribes Refresh to the list's event, so later changes redraw the same rows.
 * Closing by the button goes through the ad handler, whose callback asks UIRoot for the actual
 * close.
 */
#include "ui/RankingListPanel.h"

#include "core/EvtDispatcher.h"
#include "engine/core/Serialization.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "gameplay/BaseMember.h"
#include "gameplay/RankingListControl.h"
#include "services/MaxADHandler.h"
#include "services/PZSDKManager.h"
#include "ui/RankItem.h"
#include "ui/UIRoot.h"

ENG_REGISTER_COMPONENT(RankingListPanel);

void RankingListPanel::Awake() {
    TitleTxt = FindComponent<eng::Text>("Title");
    InfoTxt = FindComponent<eng::Text>("Info");
    RankingListTra = FindElement("RankingList");
    CloseBtn = FindComponent<eng::Button>("Close");
}

void RankingListPanel::Init() {
    BasePanel::Init();
    // Emptied first, so that another Init does not add the same rows twice.
    RankItems.clear();
    if (RankingListTra)
        for (RankItem* row : RankingListTra->gameObject()->GetComponentsInChildren<RankItem>(true))
            RankItems.emplace_back(row);
    Refresh();
    Listen(Events::OnRankingListUpdate, &RankingListPanel::Refresh);
    OnClick(CloseBtn, [this] { CloseBtnCB(); });
    MaxADHandler::Inst()->SetMaxTime(9999);
}

void RankingListPanel::Refresh() {
    std::vector<BaseMember*> members;
    if (RankingListControl* ranking = RankingListControl::Inst) members = ranking->GetRankingList();
    for (size_t i = 0; i < RankItems.size(); ++i) {
        RankItem* row = RankItems[i].get();
        if (!row) continue;
        // With four members, rows 0 to 3 are filled and the rest hidden; a null entry hides its
        // row too.
        const bool filled = i < members.size() && members[i];
        row->gameObject()->SetActive(filled);
        if (filled) row->Refresh(*members[i]);
    }
}

void RankingListPanel::CloseBtnCB() {
    // The callback holds no pointer to this panel and looks UIRoot up when it runs, so it does not
    // depend on when it is called.
    MaxADHandler::Inst()->PanelClose([] {
        if (UIRoot::Inst) UIRoot::Inst->Close<RankingListPanel>();
    });
}

void RankingListPanel::OnEnable() {
    if (PZSDKManager* sdk = PZSDKManager::Instance) {
        sdk->ShowInterstitial(kAdPlace);
        sdk->ShowNativeAd(kAdPlace);
    }
}

void RankingListPanel::OnDisable() {
    if (PZSDKManager* sdk = PZSDKManager::Instance) sdk->CloseNativeAd(kAdPlace);
}
