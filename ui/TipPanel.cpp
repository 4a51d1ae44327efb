#include "ui/TipPanel.h"

#include "core/ToolManager.h"
#include "engine/core/Serialization.h"
#include "engine/ui/Text.h"
#include "ui/UIRoot.h"

ENG_REGISTER_COMPONENT(TipPanel);

void TipPanel::Awake() {
    Tip = FindComponent<eng::Text>("Tip");
}

void TipPanel::Show(float time, const std::string& str) {
    if (Tip) Tip->SetText(str);
    if (time == -1) return;
    // Bound to this panel: once it is closed, the delayed close would hit a later message.
    ToolManager::inst()->DoAction(time, this, [] {
        if (UIRoot::Inst) UIRoot::Inst->Close<TipPanel>();
    });
}
