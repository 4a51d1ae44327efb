// Component: a piece of data or behaviour attached to a GameObject. The game object owns it; the
// component's gameObject() and transform() are valid for the component's whole life.
#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"

namespace eng {

class GameObject;
class Transform;
class RectTransform;
class FieldReader;

class Component : public Object {
  public:
    ~Component() override;

    GameObject* gameObject() const { return gameObject_; }
    Transform* transform() const;
    const std::string& name() const;

    template <class T>
    T* GetComponent() const;
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
    template <class T>
    T* GetComponentInParent() const;

    // The component's type name as registered for scene files ("Image", "MainPanel", ...), or the
    // C++ type name when it is not registered.
    std::string TypeName() const;

    // Reads the component's fields from a data file (see Serialization.h). Called once, right
    // after the component is created by the file builder and before any life-cycle hook.
    virtual void Deserialize(FieldReader& /*fields*/) {}

    // True for a Behaviour: the object's activation walks tell behaviours apart from plain
    // components without a dynamic_cast.
    bool isBehaviour() const { return isBehaviour_; }

  protected:
    Component() = default;
    friend class GameObject;
    // Set by Behaviour's constructor (isBehaviour).
    bool isBehaviour_ = false;
    // Called by the game object right after the component was attached, before any life-cycle
    // hook. Engine components use it to register with their subsystem.
    virtual void OnAttached() {}
    // Called before the component is released (its object is being destroyed or the component was
    // removed), after OnDestroy for behaviours. Engine components unregister here.
    virtual void OnDetached() {}

  private:
    GameObject* gameObject_ = nullptr;
    bool detached_ = false;  // OnDetached ran: the component has left its subsystems
};

}  // namespace eng
