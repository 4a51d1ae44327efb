// Object: the base of everything that lives in a scene (game objects and their components), and
// Ref<T>, the weak handle that deferred work and cross-object fields hold.
//
// Ownership: a scene owns its root game objects, a transform owns its children, a game object
// owns its components; all through shared pointers that nothing outside the engine keeps. When an
// object is destroyed (at the end of the frame in which Destroy() was called) its last owner lets
// go and every Ref to it reads as empty from then on. A Ref never keeps an object alive.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>

namespace eng {

class Object : public std::enable_shared_from_this<Object> {
  public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique within the process; never reused.
    uint64_t GetInstanceID() const { return id_; }
    // True once Destroy() was requested for this object or an ancestor; the object still exists
    // until the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested_; }

  protected:
    friend class Engine;
    friend class GameObject;
    bool destroyRequested_ = false;

  private:
    uint64_t id_;
};

// A weak handle to an Object of type T. Empty after the object is destroyed.
template <class T>
class Ref {
  public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* p) { Reset(p); }
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& o) {
        Reset(o.get());
    }

    Ref& operator=(T* p) {
        Reset(p);
        return *this;
    }

    void Reset(T* p = nullptr) {
        ptr_ = p;
        if (p) {
            weak_ = static_cast<const Object*>(p)->weak_from_this();
        } else {
            weak_.reset();
        }
    }

    // The object, or nullptr when it was never set or has been destroyed.
    T* get() const { return (ptr_ && !weak_.expired()) ? ptr_ : nullptr; }
    // Dereference: the caller knows the object is alive (use get() or bool() where it may not be).
    T* operator->() const { return get(); }
    T& operator*() const { return *get(); }
    explicit operator bool() const { return get() != nullptr; }

    // True when the handle was set to an object that has since been destroyed.
    bool IsStale() const { return ptr_ && weak_.expired(); }

    template <class U>
    bool operator==(const Ref<U>& o) const {
        return static_cast<const void*>(get()) == static_cast<const void*>(o.get());
    }
    bool operator==(const T* p) const { return get() == p; }

  private:
    std::weak_ptr<const Object> weak_;
    T* ptr_ = nullptr;
};

}  // namespace eng
