#include "core/EvtDispatcher.h"

#include <exception>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace {

using Entry = std::shared_ptr<const EvtListener>;
using List = std::vector<Entry>;

// A slot per event; an empty slot means "no entry". Lists are shared so that a trigger keeps the
// list it walks alive even when a listener removes the whole entry meanwhile.
std::array<std::shared_ptr<List>, kEventCount>& Table() {
    static std::array<std::shared_ptr<List>, kEventCount> table;
    return table;
}

std::shared_ptr<List>* Slot(Events evt) {
    auto i = static_cast<std::size_t>(evt);
    if (i >= kEventCount) return nullptr;
    return &Table()[i];
}

}  // namespace

EvtListener EvtListener::Keyed(const void* owner, const void* key, Fn fn) {
    EvtListener l;
    l.receiver_ = owner;
    l.key_ = key;
    l.fn_ = std::move(fn);
    return l;
}

bool EvtListener::operator==(const EvtListener& o) const {
    if (receiver_ != o.receiver_ || methodType_ != o.methodType_ || key_ != o.key_) return false;
    if (same_ != nullptr) return o.same_ != nullptr && same_(method_.data(), o.method_.data());
    return o.same_ == nullptr;
}

void EvtDispatcher::AddListener(Events evt, EvtListener listener) {
    auto* slot = Slot(evt);
    if (!slot) {
        eng::Log::Error("EvtDispatcher.AddListener: no event with the value ", int(evt));
        return;
    }
    // Only adding creates state, so the teardown reset is registered here (and never from inside
    // another reset, which would grow the reset list while the engine walks it).
    static const bool resetRegistered = [] {
        eng::Engine::AddStaticReset([] { EvtDispatcher::RemoveAllListener(); });
        return true;
    }();
    (void)resetRegistered;
    if (!*slot) *slot = std::make_shared<List>();
    (*slot)->push_back(std::make_shared<const EvtListener>(std::move(listener)));
}

void EvtDispatcher::RemoveListener(Events evt, const EvtListener& listener) {
    auto* slot = Slot(evt);
    if (!slot || !*slot) return;
    List& list = **slot;
    for (std::size_t i = list.size(); i-- > 0;) {
        if (*list[i] == listener) list.erase(list.begin() + std::ptrdiff_t(i));
    }
}

void EvtDispatcher::RemoveListener(Events evt) {
    auto* slot = Slot(evt);
    if (!slot || !*slot) return;
    (*slot)->clear();
    slot->reset();
}

void EvtDispatcher::RemoveAllListener() {
    for (auto& slot : Table()) {
        if (slot) slot->clear();
        slot.reset();
    }
}

bool EvtDispatcher::HasEvent(Events evt) {
    auto* slot = Slot(evt);
    return slot && *slot;
}

size_t EvtDispatcher::ListenerCount(Events evt) {
    auto* slot = Slot(evt);
    return slot && *slot ? (*slot)->size() : 0;
}

void EvtDispatcher::Trigger(Events evt, const EvtArgs& args) {
    auto* slot = Slot(evt);
    if (!slot || !*slot) return;
    std::shared_ptr<List> list = *slot;  // the live list, held while we walk it
    for (std::size_t i = list->size(); i-- > 0;) {
        // Removals during earlier calls may have shortened the list below the walk's position.
        if (i >= list->size()) continue;
        Entry entry = (*list)[i];  // keeps the callback alive if it removes itself
        if (!entry || !*entry) {
            eng::Log::Error("evt is NULL!!");
            continue;
        }
        try {
            (*entry)(args);
        } catch (const std::exception& e) {
            eng::Log::Error("Event is Trigger:", EventName(evt), ":", e.what());
        } catch (...) {
            eng::Log::Error("Event is Trigger:", EventName(evt), ":", "unknown error");
        }
    }
}
