// CastComponent<T>(c): dynamic_cast<T*>(c) for the UI's hot paths (event delivery, raycasts,
// layouts), worked out once per dynamic type of `c`. Where the T inside an object lies relative
// to its Component part, or that there is none, is the same for every object of one type, so a
// small table per T keyed by the type_info answers the later casts with a compare and an add.
// Also for final classes: comparing type_infos of different types compares their names.
#pragma once

#include <cstddef>
#include <cstdint>
#include <typeinfo>

#include "engine/core/Component.h"

namespace eng {

template <class T>
T* CastComponent(Component* c) {
    constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
    struct Slot {
        const std::type_info* type = nullptr;
        std::ptrdiff_t offset = 0;
    };
    // Per thread: engines in other threads (tests) keep tables of their own.
    static thread_local Slot slots[64];
    const std::type_info* type = &typeid(*c);
    const std::uintptr_t a = reinterpret_cast<std::uintptr_t>(type);
    Slot& s = slots[((a >> 4) ^ (a >> 10)) & 63];
    if (s.type != type) {
        T* t = dynamic_cast<T*>(c);
        s.type = type;
        s.offset = t ? reinterpret_cast<char*>(t) - reinterpret_cast<char*>(c) : kNone;
        return t;
    }
    return s.offset == kNone ? nullptr
                             : reinterpret_cast<T*>(reinterpret_cast<char*>(c) + s.offset);
}

template <class T>
const T* CastComponent(const Component* c) {
    return CastComponent<T>(const_cast<Component*>(c));
}

}  // namespace eng
