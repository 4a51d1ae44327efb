/*
 * Connects the rows of the upgrade panel to the player's two tracks. Awake collects the rows below
 * Root and Init pairs them with the tracks by position, so the hierarchy order decides which row
 * shows which track. Closing is handed to MaxADHandler as a callback instead of being done
 * directly.
 */
#include "ui/HighItemPanel.h"

#include "data/DataContral.h"
#include "data/PlayerModel.h"
#include "engine/core/Log.h"
#include "engine/core/Serialization.h"
#include "engine/ui/Selectable.h"
#include "services/MaxADHandler.h"
#include "services/PZSDKManager.h"
#include "ui/HighItemCom.h"
#include "ui/UIRoot.h"

ENG_REGISTER_COMPONENT(HighItemPanel);

void HighItemPanel::Awake() {
    CloseBtn = FindComponent<eng::Button>("Root/Close");
    Debug = FindComponent<eng::Button>("Root/Debug");
    if (eng::Transform* root = FindElement("Root"))
        for (HighItemCom* row : root->gameObject()->GetComponentsInChildren<HighItemCom>(true))
            highItemComs.emplace_back(row);
}

void HighItemPanel::Init() {
    BasePanel::Init();
    MaxADHandler::Inst()->SetMaxTime(9999);
    OnClick(CloseBtn, [this] { CloseBtnCB(); });
    OnClick(Debug, [this] { DebugCB(); });
    PlayerModel* player = DataContral::Player.get();
    if (!player) {
        eng::Log::Error("HighItemPanel: no player model; the rows stay empty");
        return;
    }
    HighItemModel* tracks[] = {&player->MachineItem, &player->UpPowerItem};
    // Stops at the shorter of the two lists: a single row gets only MachineItem, and a third row
    // keeps a null Model and draws nothing.
    for (size_t i = 0; i < highItemComs.size() && i < 2; ++i)
        if (HighItemCom* row = highItemComs[i].get()) row->Init(tracks[i]);
}

void HighItemPanel::DebugCB() {
    // Presses 1 to 9 only count; the tenth resets the count and goes on, so the next call comes at
    // the twentieth.
    if (++num < kDebugPresses) return;
    num = 0;
    MaxADHandler::Inst()->ShowDebug();
}

void HighItemPanel::CloseBtnCB() {
    // The callback captures nothing and looks up UIRoot when it runs, so it does not depend on
    // this panel still existing.
    MaxADHandler::Inst()->PanelClose([] {
        if (UIRoot::Inst) UIRoot::Inst->Close<HighItemPanel>();
    });
}

void HighItemPanel::OnEnable() {
    if (PZSDKManager* sdk = PZSDKManager::Instance) {
        sdk->ShowInterstitial(kAdPlace);
        sdk->ShowNativeAd(kAdPlace);
    }
}

void HighItemPanel::OnDisable() {
    if (PZSDKManager* sdk = PZSDKManager::Instance) sdk->CloseNativeAd(kAdPlace);
}
