// EvtDispatcher: the game's one global publish/subscribe channel, keyed by Events.
//
// Subscribers register a listener when they are set up and remove an equal one when they close
// or are destroyed:
//
//   EvtDispatcher::AddListener(Events::OnMoneyChange, EvtListener::Bind(this,
//   &HighItemCom::RefreshUI));
//   ...
//   EvtDispatcher::RemoveListener(Events::OnMoneyChange, EvtListener::Bind(this,
//   &HighItemCom::RefreshUI));
//
// Contract of Trigger: the event's live list is walked from its last entry down to its first, so
// the most recently added listener runs first. A listener may remove itself during its own call;
// listeners added during a trigger are not called by it. A listener that throws is logged as
// "Event is Trigger:<name>:<text>" and the walk goes on; a null listener is logged as
// "evt is NULL!!". Raising re-entrantly (from inside a listener) runs the nested trigger to the end
// before the outer walk continues.
//
// A listener bound to a scene object (any eng::Object) holds a weak handle: once the object is
// destroyed the listener stays in its list but is skipped silently, so a subscriber that forgot to
// unsubscribe cannot be called after its death.
//
// The table is static and lives for the process; it is cleared whenever an engine is torn down, so
// every new engine (each test, each console restart) starts with no listeners. Main thread only.
#pragma once

#include <any>
#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "core/Events.h"
#include "engine/core/Object.h"

// The argument list an event carries; the game always raises with an empty one.
using EvtArgs = std::vector<std::any>;

// A callback with an identity. Two listeners are equal when they call the same method on the same
// receiver (Bind), or carry the same owner and key (Keyed); a default-constructed one is null.
class EvtListener {
  public:
    using Fn = std::function<void(const EvtArgs&)>;

    EvtListener() = default;

    template <class C>
    static EvtListener Bind(C* receiver, void (C::*method)(const EvtArgs&)) {
        return Make(receiver, method,
                    [](C& c, void (C::*m)(const EvtArgs&), const EvtArgs& a) { (c.*m)(a); });
    }
    template <class C>
    static EvtListener Bind(C* receiver, void (C::*method)()) {
        return Make(receiver, method, [](C& c, void (C::*m)(), const EvtArgs&) { (c.*m)(); });
    }
    // A callback that is not a member function (a free function, a lambda in a test), identified
    // by `owner` and `key`: pass the same two pointers to build an equal listener for removal.
    static EvtListener Keyed(const void* owner, const void* key, Fn fn);

    explicit operator bool() const { return bool(fn_); }
    bool operator==(const EvtListener& o) const;
    void operator()(const EvtArgs& args) const { fn_(args); }

  private:
    // Room for a member-function pointer of any class on the supported ABIs.
    static constexpr std::size_t kMethodBytes = 2 * sizeof(void*);
    using SameFn = bool (*)(const unsigned char*, const unsigned char*);

    template <class C, class M, class Call>
    static EvtListener Make(C* receiver, M method, Call call) {
        static_assert(sizeof(M) <= kMethodBytes, "member pointer larger than expected");
        EvtListener l;
        l.receiver_ = receiver;
        l.methodType_ = typeid(M);
        std::memcpy(l.method_.data(), &method, sizeof(M));
        l.same_ = &SameMethod<M>;
        if (!receiver) return l;  // a null listener: reported when triggered
        if constexpr (std::is_base_of_v<eng::Object, C>) {
            eng::Ref<C> ref(receiver);
            l.fn_ = [ref, method, call](const EvtArgs& a) {
                if (C* c = ref.get()) call(*c, method, a);
            };
        } else {
            l.fn_ = [receiver, method, call](const EvtArgs& a) { call(*receiver, method, a); };
        }
        return l;
    }
    template <class M>
    static bool SameMethod(const unsigned char* a, const unsigned char* b) {
        M x, y;
        std::memcpy(&x, a, sizeof(M));
        std::memcpy(&y, b, sizeof(M));
        return x == y;
    }

    const void* receiver_ = nullptr;
    std::type_index methodType_ = typeid(void);
    std::array<unsigned char, kMethodBytes> method_{};
    SameFn same_ = nullptr;
    const void* key_ = nullptr;  // Keyed listeners
    Fn fn_;
};

class EvtDispatcher {
  public:
    EvtDispatcher() = delete;

    // Appends the listener to the event's list (creating the entry), also when it is already
    // there: it then runs once per occurrence.
    static void AddListener(Events evt, EvtListener listener);
    // Removes every occurrence of an equal listener; the entry stays, possibly empty.
    static void RemoveListener(Events evt, const EvtListener& listener);
    // Clears the event's list and removes its entry.
    static void RemoveListener(Events evt);
    static void RemoveAllListener();
    // True while the event has an entry, whether or not it holds listeners.
    static bool HasEvent(Events evt);
    // How many listeners the event's list holds (0 without an entry).
    static size_t ListenerCount(Events evt);
    // Calls the event's listeners, most recently added first (see the contract above).
    static void Trigger(Events evt, const EvtArgs& args = {});
};
