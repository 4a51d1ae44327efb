// Signal: an ordered list of callbacks with removal tokens, shared by the gesture events and the
// UI events (button clicks, value changes).
//
//   auto id = gestures.OnSimpleTap.Add([this](const eng::Gesture& g) { ... });
//   gestures.OnSimpleTap.Remove(id);
//
// Invoke() calls the callbacks in the order they were added. It is safe for a callback to remove
// itself or any other callback, or to add new ones, while the signal is being invoked: a callback
// removed during the walk is not called any more, one added during the walk is first called by
// the next Invoke(). A callback that is running stays alive until it returns, even if it removed
// itself. An exception thrown by a callback is logged and the walk goes on with the next one.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {

// A token for one added callback; 0 is never handed out.
using ListenerId = uint64_t;

namespace detail {
// Logs an exception that escaped a callback of `what` (defined in Signal.cpp, keeps Log.h out of
// this header).
void ReportListenerException(const char* what, const std::exception* e);
ListenerId NextListenerId();
}  // namespace detail

template <class... Args>
class Signal {
  public:
    using Callback = std::function<void(Args...)>;

    explicit Signal(const char* name = "signal") : name_(name) {}
    Signal(const Signal&) = delete;
    Signal& operator=(const Signal&) = delete;

    // Adds a callback; returns its token. An empty function is ignored (returns 0).
    ListenerId Add(Callback fn) {
        if (!fn) return 0;
        auto slot = std::make_shared<Slot>();
        slot->id = detail::NextListenerId();
        slot->fn = std::move(fn);
        slots_.push_back(slot);
        return slot->id;
    }
    // Removes the callback with this token. Returns false when there is none (already removed).
    bool Remove(ListenerId id) {
        for (auto it = slots_.begin(); it != slots_.end(); ++it) {
            if ((*it)->id == id) {
                (*it)->removed = true;
                slots_.erase(it);
                return true;
            }
        }
        return false;
    }
    void Clear() {
        for (auto& s : slots_) s->removed = true;
        slots_.clear();
    }
    size_t size() const { return slots_.size(); }
    bool empty() const { return slots_.empty(); }

    void Invoke(Args... args) const {
        if (slots_.empty()) return;
        // The snapshot keeps every slot (and so its function) alive through the walk.
        std::vector<std::shared_ptr<Slot>> snapshot = slots_;
        for (auto& s : snapshot) {
            if (s->removed) continue;
            try {
                s->fn(args...);
            } catch (const std::exception& e) {
                detail::ReportListenerException(name_, &e);
            } catch (...) {
                detail::ReportListenerException(name_, nullptr);
            }
        }
    }

  private:
    struct Slot {
        ListenerId id = 0;
        Callback fn;
        bool removed = false;
    };
    std::vector<std::shared_ptr<Slot>> slots_;
    const char* name_;
};

}  // namespace eng
