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
//
// A callback may be bound to an owner (Add(owner, fn)): from the moment the owner's destruction
// is requested it is no longer called and it is dropped, so a listener that captures `this` of a
// behaviour cannot outlive it. Unbound callbacks must be removed by whoever added them.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"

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
    ListenerId Add(Callback fn) { return Add(nullptr, std::move(fn)); }
    // Adds a callback that lives only as long as `owner` (see above); a null owner binds nothing.
    ListenerId Add(const Object* owner, Callback fn) {
        if (!fn) return 0;
        auto slot = std::make_shared<Slot>();
        slot->id = detail::NextListenerId();
        slot->fn = std::move(fn);
        if (owner) {
            slot->owner = owner->weak_from_this();
            slot->bound = true;
        }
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
    // Callbacks added and not removed (bound ones whose owner is gone are not counted).
    size_t size() const {
        DropOrphans();
        return slots_.size();
    }
    bool empty() const { return size() == 0; }

    void Invoke(Args... args) const {
        DropOrphans();
        if (slots_.empty()) return;
        // The snapshot keeps every slot (and so its function) alive through the walk.
        std::vector<std::shared_ptr<Slot>> snapshot = slots_;
        for (auto& s : snapshot) {
            if (s->removed) continue;
            if (s->OwnerGone()) {  // destroyed by an earlier callback of this walk
                s->removed = true;
                continue;
            }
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
        bool bound = false;
        std::weak_ptr<const Object> owner;
        bool OwnerGone() const {
            if (!bound) return false;
            std::shared_ptr<const Object> o = owner.lock();
            return !o || o->IsDestroyRequested();
        }
    };
    // Forgets bound callbacks whose owner is gone (the list itself is bookkeeping, not state
    // callers see, hence mutable).
    void DropOrphans() const {
        for (auto it = slots_.begin(); it != slots_.end();) {
            if ((*it)->OwnerGone()) {
                (*it)->removed = true;
                it = slots_.erase(it);
            } else {
                ++it;
            }
        }
    }
    mutable std::vector<std::shared_ptr<Slot>> slots_;
    const char* name_;
};

}  // namespace eng
