/*
 * Pairs each button with the listener id its click signal returned, so that Clear detaches exactly
 * those listeners and leaves the list ready for reuse.
 */
#include "ui/PanelButtons.h"

#include "engine/ui/Selectable.h"

void PanelButtons::Bind(eng::Button* button, const eng::Object* owner,
                        std::function<void()> action) {
    if (!button) return;
    entries_.push_back({button, button->onClick.AddListener(owner, std::move(action))});
}

void PanelButtons::Clear() {
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (eng::Button* b = it->button.get()) b->onClick.RemoveListener(it->id);
    entries_.clear();
}
