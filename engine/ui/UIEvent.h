// UIEvent: the listener list of a UI control (a button's onClick, an input field's onEndEdit).
//
//   auto id = button->onClick.AddListener([this] { SellBtnCB(); });
//   button->onClick.RemoveListener(id);
//
// The rules of Signal.h hold: listeners run in the order they were added; a listener may remove
// itself or others while the event runs (a removed listener is not called any more, an added one
// only from the next invocation); an exception from a listener is logged and the others still
// run. Listeners that capture an object must be removed when that object goes away (a panel
// removes in its Close what its Init added), or be bound to it: AddListener(this, fn) stops
// calling fn once the owner's destruction is requested.
#pragma once

#include <utility>

#include "engine/input/Signal.h"

namespace eng {

template <class... Args>
class UIEvent {
  public:
    explicit UIEvent(const char* name = "a UI event") : signal_(name) {}

    ListenerId AddListener(typename Signal<Args...>::Callback fn) {
        return signal_.Add(std::move(fn));
    }
    ListenerId AddListener(const Object* owner, typename Signal<Args...>::Callback fn) {
        return signal_.Add(owner, std::move(fn));
    }
    bool RemoveListener(ListenerId id) { return signal_.Remove(id); }
    void RemoveAllListeners() { signal_.Clear(); }
    size_t listenerCount() const { return signal_.size(); }
    void Invoke(Args... args) const { signal_.Invoke(args...); }

  private:
    Signal<Args...> signal_;
};

}  // namespace eng
