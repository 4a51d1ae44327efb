/*
 * Keeps a star choice in SelectIndex until it is submitted or dropped. Awake finds the controls
 * and puts them in the unrated state, Init wires the buttons, and Select enables rating and
 * redraws the stars. Both ways out end in CloseBtnCB, but RateBtnCB sets the saved flag first.
 */
#include "ui/ReceivedPanel.h"

#include <string>

#include "data/DataContral.h"
#include "data/PlayerData.h"
#include "engine/core/Log.h"
#include "engine/core/Serialization.h"
#include "engine/ui/Selectable.h"
#include "ui/UIRoot.h"

ENG_REGISTER_COMPONENT(ReceivedPanel);

void ReceivedPanel::Awake() {
    RootTra = FindElement("Root");
    Background = FindElement("Root/Background");
    Title = FindElement("Root/Title");
    RateBtn = FindComponent<eng::Button>("Root/Rate");
    CloseBtn = FindComponent<eng::Button>("Root/Close");
    ShowList = FindElement("Root/ShowList");
    // The objects are numbered from 1 and the array from 0: StarBtns[0] is "Button (1)".
    for (int k = 0; k < kStars; ++k)
        StarBtns[size_t(k)] =
            FindComponent<eng::Button>("Root/GameObject/Button (" + std::to_string(k + 1) + ")");
    if (RateBtn) RateBtn->SetInteractable(false);
    if (eng::Transform* stars = ShowList.get())
        for (int j = 0; j < stars->childCount(); ++j)
            stars->GetChild(j)->gameObject()->SetActive(false);
}

void ReceivedPanel::Init() {
    BasePanel::Init();
    // k is captured by value, so each button keeps its own index after the loop.
    for (int k = 0; k < kStars; ++k) OnClick(StarBtns[size_t(k)], [this, k] { Select(k); });
    OnClick(RateBtn, [this] { RateBtnCB(); });
    OnClick(CloseBtn, [this] { CloseBtnCB(); });
}

void ReceivedPanel::Select(int index) {
    if (index < 0 || index >= kStars) return;
    if (RateBtn) RateBtn->SetInteractable(true);
    SelectIndex = index;
    // Index 2 shows children 0 to 2 and hides the others, so a lower choice also takes stars away.
    if (eng::Transform* stars = ShowList.get())
        for (int j = 0; j < stars->childCount(); ++j)
            stars->GetChild(j)->gameObject()->SetActive(j <= index);
}

void ReceivedPanel::RateBtnCB() {
    if (PlayerData* data = DataContral::playerData.get()) data->HasReceived = true;
    if (SelectIndex == kStars - 1) eng::Log::Debug("GoodReceived");
    CloseBtnCB();
}

void ReceivedPanel::CloseBtnCB() {
    if (UIRoot::Inst) UIRoot::Inst->Close<ReceivedPanel>();
}
