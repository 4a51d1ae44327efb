// PanelBindings: the button actions and event listeners an object attaches while it is set up,
// removed again all at once when it closes.
//
//   bindings_.Button(FightBtn.get(), this, [this] { FightBtnCB(); });
//   bindings_.Listen(Events::OnKeyChange, EvtListener::Bind(this, &SkinPanel::RefreshKey));
//   ...
//   bindings_.Clear();   // when closing: removes exactly what was attached here
//
// Each button action is bound to its owner: it is never called once the owner's destruction has
// been requested, even if Clear was not reached. Panels reach this through BasePanel (OnClick,
// Listen); item components that are not panels hold one of their own.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "core/EvtDispatcher.h"
#include "engine/core/Object.h"

namespace eng {
class Button;
}

class PanelBindings {
  public:
    PanelBindings() = default;
    PanelBindings(const PanelBindings&) = delete;
    PanelBindings& operator=(const PanelBindings&) = delete;
    ~PanelBindings() { Clear(); }

    // Attaches `action` to the clicks of `button`; a missing button (null) attaches nothing.
    void Button(eng::Button* button, const eng::Object* owner, std::function<void()> action);
    // Adds `listener` to the listeners of `evt`.
    void Listen(Events evt, EvtListener listener);
    // Removes every action and listener attached here, the last one first.
    void Clear();
    // How many actions and listeners are attached.
    size_t size() const { return buttons_.size() + listeners_.size(); }

  private:
    struct ButtonEntry {
        eng::Ref<eng::Button> button;
        uint64_t id = 0;
    };
    struct ListenerEntry {
        Events evt;
        EvtListener listener;
    };
    std::vector<ButtonEntry> buttons_;
    std::vector<ListenerEntry> listeners_;
};
