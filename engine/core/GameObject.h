// GameObject: a named scene object with an active flag, a layer, a transform and components.
//
// Life cycle of the behaviours on an object (the engine's Tick in Engine.h drives it):
//   Awake      once, when the object is first active in the hierarchy (at creation if it is);
//              for objects built from a scene or layout file, after the whole tree is built;
//   OnEnable   each time the behaviour becomes enabled and active in the hierarchy (after Awake);
//   Start      once, at the start of the first frame in which it is enabled and active;
//   Update / LateUpdate   every frame while enabled and active;
//   OnDisable  each time it stops being enabled and active (also before destruction);
//   OnDestroy  once, when the object or component is destroyed, if Awake ran.
// When a subtree is activated, hooks run parent first; when it is deactivated or destroyed,
// children first. Destroy() is deferred to the end of the frame.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace eng {

class Scene;
class Behaviour;

class GameObject final : public Object {
  public:
    // Creates an active object. With a parent it becomes that parent's last child, otherwise a
    // root of the active scene. With `rect`, its transform is a RectTransform (a UI element).
    static GameObject* Create(const std::string& name, Transform* parent = nullptr,
                              bool rect = false);
    // Requests destruction of an object (with its children) or a component at the end of the
    // frame. Null is ignored; a second request is ignored.
    static void Destroy(Object* obj);
    // Keeps a root object alive across scene changes (moves it to the persistent scene).
    static void DontDestroyOnLoad(GameObject* obj);

    GameObject(const std::string& name);
    ~GameObject() override;

    // Changes whenever any object's parent or components change, a behaviour is enabled or
    // disabled or a destruction is requested. Lookups up the tree that run every frame (the
    // canvas above an object) keep their answer until it changes.
    static uint64_t StructureVersion() { return structureVersion_; }
    static void StructureChanged() { ++structureVersion_; }

    const std::string& name() const { return name_; }
    void SetName(const std::string& n) { name_ = n; }
    Transform* transform() const { return transform_; }
    RectTransform* rectTransform() const;
    Scene* scene() const;

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    void SetActive(bool active);

    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }
    const std::string& tag() const { return tag_; }
    void SetTag(const std::string& t) { tag_ = t; }

    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        auto c = std::make_shared<T>(std::forward<Args>(args)...);
        T* raw = c.get();
        Attach(std::move(c));
        return raw;
    }
    // Attaches a component built elsewhere (the scene loader's factory).
    Component* AddComponent(std::shared_ptr<Component> c) {
        Component* raw = c.get();
        Attach(std::move(c));
        return raw;
    }

    template <class T>
    T* GetComponent() const {
        for (auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> out;
        for (auto& c : components_)
            if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
        return out;
    }

    // `c` as a T, or null: dynamic_cast, except that for a final class an exact type test gives
    // the same answer for a fraction of the cost of dynamic_cast's walk over the class hierarchy
    // (the searches that run every frame look for final classes).
    template <class T>
    static T* ComponentAs(Component* c) {
        if constexpr (std::is_final_v<T>) {
            return c && typeid(*c) == typeid(T) ? static_cast<T*>(c) : nullptr;
        } else {
            return dynamic_cast<T*>(c);
        }
    }
    // Depth first, this object first, children in order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        T* found = nullptr;
        VisitTree(includeInactive, [&](const GameObject& go) {
            if (!found) found = go.GetComponent<T>();
            return found == nullptr;
        });
        return found;
    }
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        VisitTree(includeInactive, [&](const GameObject& go) {
            for (T* t : go.GetComponents<T>()) out.push_back(t);
            return true;
        });
        return out;
    }
    // This object first, then each ancestor.
    template <class T>
    T* GetComponentInParent() const {
        for (const Transform* t = transform_; t; t = t->parent())
            if (T* c = t->gameObject()->GetComponent<T>()) return c;
        return nullptr;
    }

    const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

    // Walks this object and its descendants depth first. `fn` returns false to stop descending
    // into further objects. Inactive subtrees are skipped unless `includeInactive`.
    void VisitTree(bool includeInactive, const std::function<bool(const GameObject&)>& fn) const;

    // Delivers a named message to every enabled behaviour on this object (OnMessage). An
    // exception from one receiver is logged and the others still get the message.
    void SendMessage(const std::string& method, const std::string& argument);

    // --- used by the engine
    // Replaces the plain transform by a rectangle transform (keeping local values and children).
    void UseRectTransform();
    // True while the object tree is being built from a file: life-cycle hooks are held back until
    // the engine activates the finished tree.
    bool IsBuilding() const { return building_; }
    // A tree being built has had no activation hooks yet, whatever its flags say.
    void SetBuilding(bool b) {
        building_ = b;
        if (b) activated_ = false;
    }
    // Runs Awake/OnEnable for every behaviour in this subtree that is active and not yet awake.
    void ActivateTree();
    // Room for `n` components and `children` children in all, for a builder that knows them.
    void Reserve(size_t n, size_t children);
    // Removes a component (deferred part of Destroy(component)).
    void RemoveComponentNow(Component* c);

  private:
    static inline uint64_t structureVersion_ = 0;
    // activeInHierarchy's cache: valid while activeSeen_ is activityVersion_, which every change
    // of an object's active flag or parent moves on.
    static inline uint64_t activityVersion_ = 1;
    static void ActivityChanged() { ++activityVersion_; }
    mutable uint64_t activeSeen_ = 0;
    mutable bool activeCached_ = false;
    friend class Transform;
    friend class Scene;
    friend class Engine;
    void Attach(std::shared_ptr<Component> c);
    // Runs the activation hooks of this subtree after its effective state changed.
    void PropagateActivation(bool nowActive);
    // After this object's flag or parent changed: walks its subtree when the state it is now in
    // is not the one its hooks last ran for.
    void SyncActivation(bool nowActive) {
        if (nowActive != activated_ && !building_) PropagateActivation(nowActive);
    }
    void SetBuildingRecursive(bool b);
    // Marks this subtree as going away (Destroy was requested).
    void MarkDestroyRequested();
    // OnDisable / OnDestroy / detach notifications for the subtree, children first, for every
    // component not yet detached. Returns true when any ran: hooks may add children or components
    // to the dying subtree, so the callers repeat until a pass finds nothing new.
    bool RunDestroyHooks();
    // Repeats RunDestroyHooks until nothing new turns up (bounded).
    void RunDestroyHooksUntilSettled();
    // Detaches `c` from its subsystems once (OnDetached).
    static void Detach(Component& c);
    // Hooks, then release from the parent or scene.
    void DestroyNow();
    bool ActiveInHierarchyUncached() const;

    std::string name_;
    std::string tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool building_ = false;
    // The state, active or not, that the last activation walk to reach this object ran its hooks
    // for. It differs from activeInHierarchy() only while a walk is on its way to the object (a
    // hook further up the walk may move or switch it first), and while the tree is being built.
    // Reparenting and SetActive compare against it rather than against the flags before the
    // change, so an object a walk has not reached yet is never passed over.
    bool activated_ = false;
    Transform* transform_ = nullptr;
    std::vector<std::shared_ptr<Component>> components_;
    Scene* scene_ = nullptr;  // for roots; children ask their root
};

// ------------------------------------------------------------------ Component helpers
template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T>
std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
    return gameObject_->GetComponentsInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
    return gameObject_->GetComponentInParent<T>();
}

}  // namespace eng
