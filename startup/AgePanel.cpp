/*
 * Opens and closes a notice and stops game time while it is open. The buttons arrive as named
 * messages in OnMessage, and stopped_ remembers that this panel holds the time scale at 0, so that
 * OnDestroy can release it.
 */
#include "startup/AgePanel.h"

#include "engine/core/Log.h"
#include "engine/core/Serialization.h"
#include "engine/core/Time.h"

ENG_REGISTER_COMPONENT(AgePanel);

void AgePanel::Awake() {
    if (eng::Transform* t = transform()->Find("Panel")) {
        Panel = t->gameObject();
    } else {
        eng::Log::Error("AgePanel: ", gameObject()->name(), ": element 'Panel' is missing");
    }
}

void AgePanel::ShowPanel() {
    if (Panel) Panel->SetActive(true);
    eng::Time::SetTimeScale(0);
    stopped_ = true;
}

void AgePanel::closePanel() {
    if (Panel) Panel->SetActive(false);
    // Sets normal speed outright; a different scale from before the notice is not restored.
    eng::Time::SetTimeScale(1);
    stopped_ = false;
}

void AgePanel::OnDestroy() {
    // Going away with the notice open must not leave game time stopped for good.
    if (stopped_) eng::Time::SetTimeScale(1);
}

// Other method names are ignored, and the argument is not used.
void AgePanel::OnMessage(const std::string& method, const std::string&) {
    if (method == "ShowPanel") {
        ShowPanel();
    } else if (method == "closePanel") {
        closePanel();
    }
}
