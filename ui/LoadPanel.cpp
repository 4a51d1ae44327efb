/*
 * Animates the dots of a loading text with a timer in Update, while Show schedules the end of the
 * overlay.
 */
#include "ui/LoadPanel.h"

#include <string>

#include "core/ToolManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Serialization.h"
#include "engine/core/Time.h"
#include "engine/scene/Localization.h"
#include "engine/ui/Text.h"
#include "gameplay/ChildLookup.h"
#include "ui/UIRoot.h"

ENG_REGISTER_COMPONENT(LoadPanel);

namespace {
std::string Loading() {
    return eng::Engine::Current().localization().Get("load_Loading");
}
}  // namespace

void LoadPanel::Awake() {
    SetCurrentSortLayer(kSortLayer);
    text = ChildLookup::Get<eng::Text>(transform(), "Image/Text");
}

void LoadPanel::Init() {
    BasePanel::Init();
    SetCurrentSortLayer(kSortLayer);
    if (text) text->SetText(Loading() + "...");
}

void LoadPanel::Update() {
    value += eng::Time::deltaTime();
    if (value <= 0.3f) return;
    // Restarts from zero rather than keeping the excess, so a long frame still moves the dots by
    // one step.
    value = 0;
    static const char* const dots[] = {"", ".", "..", "..."};
    if (text) text->SetText(Loading() + dots[num % 4]);
    num += 1;
}

void LoadPanel::Show(float time, std::function<void()> cb) {
    // The action captures only cb, not the panel, and closes the overlay before cb runs.
    ToolManager::inst()->DoAction(time, [cb = std::move(cb)] {
        if (UIRoot::Inst) UIRoot::Inst->Close<LoadPanel>();
        if (cb) cb();
    });
}
