/*
 * Gives every panel its shared life cycle: sorting and entrance on the first frame, show and hide,
 * teardown, and logged lookups of layout elements. Each use of the canvas allows for its absence,
 * since a panel exists before it is given one.
 */
#include "ui/BasePanel.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "tutorial/TutorialPanel.h"
#include "ui/UIRoot.h"

namespace {
// The entrance and exit every panel plays (drawn only; see Canvas::PlayAppear).
constexpr float kAppearSeconds = 0.2f, kAppearFromScale = 0.88f;
constexpr float kExitSeconds = 0.12f, kExitToScale = 0.92f;

void PlayAppear(eng::Canvas* c) {
    // Unscaled time keeps the entrance running while game time is slowed or paused.
    c->PlayAppear(eng::Engine::Current().time().unscaledTime(), kAppearSeconds, kAppearFromScale);
    c->SetExit(kExitSeconds, kExitToScale);
}
}  // namespace

void BasePanel::Start() {
    if (eng::Canvas* c = PanelCanvas()) {
        c->SetOverrideSorting(true);
        PlayAppear(c);
    }
}

void BasePanel::Init() {
    if (!UIRoot::Inst) return;
    if (TutorialPanel* tutorial = UIRoot::Inst->Get<TutorialPanel>())
        tutorial->transform()->SetAsLastSibling();
}

void BasePanel::SetCurrentSortLayer(int layer) {
    currentSortLayer = layer;
    if (eng::Canvas* c = PanelCanvas()) c->SetSortingOrder(layer);
}

// Close runs first, so a panel's own cleanup still finds its bindings and its object in place.
void BasePanel::Destroy() {
    Close();
    bindings_.Clear();
    eng::GameObject::Destroy(gameObject());
}

void BasePanel::Show() {
    // Only a hidden panel replays the entrance; showing a visible one again does not restart it.
    if (!gameObject()->activeSelf())
        if (eng::Canvas* c = PanelCanvas()) PlayAppear(c);
    gameObject()->SetActive(true);
}

void BasePanel::Hide() {
    gameObject()->SetActive(false);
}

eng::Canvas* BasePanel::PanelCanvas() const {
    return gameObject()->GetComponent<eng::Canvas>();
}

eng::Transform* BasePanel::FindElement(const std::string& path) const {
    eng::Transform* t = transform()->Find(path);
    if (!t) ReportMissing(path, typeid(eng::Transform));
    return t;
}

void BasePanel::ReportMissing(const std::string& path, const std::type_info& component) const {
    // typeid of *this yields the derived class, so the log names the real panel's layout, not
    // BasePanel.
    const std::string layout = "UI/" + UIRoot::ClassName(typeid(*this));
    if (component == typeid(eng::Transform))
        eng::Log::Error(layout, ": no element \"", path, "\"");
    else
        eng::Log::Error(layout, ": the element \"", path, "\" has no ",
                        UIRoot::ClassName(component));
}
