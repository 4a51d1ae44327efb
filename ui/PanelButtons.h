// PanelButtons: the button actions a panel attaches in its Init and removes again in its Close.
//
//   buttons_.Bind(FightBtn.get(), this, [this] { FightBtnCB(); });
//   ...
//   buttons_.Clear();   // in Close
//
// Each action is bound to its owner (the panel): it is never called once the owner's destruction
// has been requested, even if Clear was not reached.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/Object.h"

namespace eng {
class Button;
}

class PanelButtons {
  public:
    // Attaches `action` to the clicks of `button`; a missing button (null) attaches nothing.
    void Bind(eng::Button* button, const eng::Object* owner, std::function<void()> action);
    // Removes every action attached here, the last one first.
    void Clear();
    // How many actions are attached.
    size_t size() const { return entries_.size(); }

  private:
    struct Entry {
        eng::Ref<eng::Button> button;
        uint64_t id = 0;
    };
    std::vector<Entry> entries_;
};
