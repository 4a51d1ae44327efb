/*
 * Animates the loading overlay with two separate clocks, one for the bar and one for the dots.
 * Init restarts the bar's clock, Update advances both, and Show switches the bar to a straight run
 * from its present fill to full while a delayed action closes the panel.
 */
#include "ui/LoadPanel.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/ToolManager.h"
#include "engine/core/Engine.h"
#include "engine/core/Serialization.h"
#include "engine/core/Time.h"
#include "engine/scene/Localization.h"
#include "engine/ui/Graphic.h"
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
    if (eng::Transform* fill = transform()->Find("Bar/Fill"))
        bar = fill->gameObject()->GetComponent<eng::Image>();
    RefreshBar();
}

void LoadPanel::Init() {
    BasePanel::Init();
    SetCurrentSortLayer(kSortLayer);
    if (text) text->SetText(Loading() + "...");
    shownTime = 0;
    closeTime = -1;
    RefreshBar();
}

void LoadPanel::RefreshBar() {
    if (!bar) return;
    // Rises ever more slowly: about 0.51 after 1.5 s and 0.69 after 3 s.
    float fill = kOpenFill * (1 - std::exp(-shownTime / kOpenSeconds));
    // A closing time of 0 fills the bar at once, which also avoids a division by zero.
    if (closeTime >= 0)
        fill = closeTime <= 0
                   ? 1
                   : closeFrom + (1 - closeFrom) * std::min(1.0f, closeElapsed / closeTime);
    bar->SetFillAmount(fill);
}

void LoadPanel::Update() {
    shownTime += eng::Time::deltaTime();
    if (closeTime >= 0) closeElapsed += eng::Time::deltaTime();
    RefreshBar();
    value += eng::Time::deltaTime();
    if (value <= 0.3f) return;
    value = 0;
    static const char* const dots[] = {"", ".", "..", "..."};
    if (text) text->SetText(Loading() + dots[num % 4]);
    num += 1;
}

void LoadPanel::Show(float time, std::function<void()> cb) {
    // Starting at the drawn fill avoids a jump: Show(2) at 0.5 gives 0.75 after one second.
    closeFrom = bar ? bar->fillAmount() : 0;
    closeTime = std::max(0.0f, time);
    closeElapsed = 0;
    RefreshBar();
    ToolManager::inst()->DoAction(time, [cb = std::move(cb)] {
        if (UIRoot::Inst) UIRoot::Inst->Close<LoadPanel>();
        if (cb) cb();
    });
}
