/*
 * Keeps, for every attachment, the id or listener needed to undo it, so Clear can detach those
 * entries and leave other subscribers alone.
 */
#include "ui/PanelBindings.h"

#include "engine/ui/Selectable.h"

void PanelBindings::Button(eng::Button* button, const eng::Object* owner,
                           std::function<void()> action) {
    if (!button) return;
    buttons_.push_back({button, button->onClick.AddListener(owner, std::move(action))});
}

void PanelBindings::Listen(Events evt, EvtListener listener) {
    // Passed without a move, because the next line still needs the listener for the record that
    // Clear removes it by.
    EvtDispatcher::AddListener(evt, listener);
    listeners_.push_back({evt, std::move(listener)});
}

void PanelBindings::Clear() {
    for (auto it = listeners_.rbegin(); it != listeners_.rend(); ++it)
        EvtDispatcher::RemoveListener(it->evt, it->listener);
    listeners_.clear();
    for (auto it = buttons_.rbegin(); it != buttons_.rend(); ++it)
        if (eng::Button* b = it->button.get()) b->onClick.RemoveListener(it->id);
    buttons_.clear();
}
