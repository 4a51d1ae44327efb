// Pointer events: the data of one pointer, the handler interfaces a Behaviour implements to
// receive UI events, and ExecuteEvents, which delivers an event to an object.
//
//   class RotatingTouch : public eng::Behaviour, public eng::IDragHandler {
//       void OnDrag(eng::PointerEventData& e) override { ... e.position ... }
//   };
//
// A handler receives events only while it is enabled and its object is active. The event system
// (EventSystem.h) finds the receiver of an event as the first object, from the topmost raycast hit
// up the parent chain, that has a handler for it; all handlers of that object receive it.
#pragma once

#include <exception>
#include <memory>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/ComponentCast.h"

namespace eng {

class Canvas;
class Graphic;

// One hit of a UI raycast.
struct RaycastResult {
    Ref<GameObject> gameObject;  // the graphic's object
    Ref<Graphic> graphic;
    Ref<Canvas> canvas;    // the canvas the graphic draws in
    int sortingOrder = 0;  // that canvas's sorting order
    int depth = 0;         // draw position within the canvas (higher: drawn later, on top)
    Vec2 screenPosition;
    Vec3 worldPosition;  // the point of the graphic's plane that was hit
    bool isValid() const { return bool(gameObject); }
};

enum class PointerButton { Left, Right, Middle };

struct BaseEventData {
    virtual ~BaseEventData() = default;
    // A handler may mark the event as used; the event system does not look at it further.
    bool used = false;
    void Use() { used = true; }
};

struct PointerEventData : BaseEventData {
    int pointerId = 0;   // the finger id
    Vec2 position;       // screen pixels, origin bottom-left
    Vec2 delta;          // movement since the previous frame
    Vec2 pressPosition;  // where the pointer went down
    PointerButton button = PointerButton::Left;
    Ref<GameObject> pointerEnter;     // the object the pointer is over (topmost hit)
    Ref<GameObject> pointerPress;     // the object that received the down (or would click)
    Ref<GameObject> rawPointerPress;  // the object hit when the pointer went down
    Ref<GameObject> lastPress;        // the previous press target (click counting)
    Ref<GameObject> pointerDrag;      // the object that receives the drag events
    RaycastResult pointerCurrentRaycast;
    RaycastResult pointerPressRaycast;
    std::vector<Ref<GameObject>> hovered;  // every object that got an enter and no exit yet
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;
    int clickCount = 0;
    double clickTime = 0;

    bool IsPointerMoving() const { return delta.x != 0 || delta.y != 0; }
};

class IPointerEnterHandler {
  public:
    virtual ~IPointerEnterHandler() = default;
    virtual void OnPointerEnter(PointerEventData& e) = 0;
};
class IPointerExitHandler {
  public:
    virtual ~IPointerExitHandler() = default;
    virtual void OnPointerExit(PointerEventData& e) = 0;
};
class IPointerDownHandler {
  public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& e) = 0;
};
class IPointerUpHandler {
  public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& e) = 0;
};
class IPointerClickHandler {
  public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& e) = 0;
};
// Sent to the drag receiver when the pointer goes down, before any drag (a scroll view stops its
// inertia here).
class IInitializePotentialDragHandler {
  public:
    virtual ~IInitializePotentialDragHandler() = default;
    virtual void OnInitializePotentialDrag(PointerEventData& e) = 0;
};
class IBeginDragHandler {
  public:
    virtual ~IBeginDragHandler() = default;
    virtual void OnBeginDrag(PointerEventData& e) = 0;
};
class IDragHandler {
  public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& e) = 0;
};
class IEndDragHandler {
  public:
    virtual ~IEndDragHandler() = default;
    virtual void OnEndDrag(PointerEventData& e) = 0;
};
class IDropHandler {
  public:
    virtual ~IDropHandler() = default;
    virtual void OnDrop(PointerEventData& e) = 0;
};
class ISelectHandler {
  public:
    virtual ~ISelectHandler() = default;
    virtual void OnSelect(BaseEventData& e) = 0;
};
class IDeselectHandler {
  public:
    virtual ~IDeselectHandler() = default;
    virtual void OnDeselect(BaseEventData& e) = 0;
};

namespace ExecuteEvents {

namespace detail {
void ReportHandlerException(const GameObject* go, const char* what, const std::exception* e);

// A component that can receive events: a behaviour that is enabled, or any other component, on
// an object that is active and not being destroyed.
inline bool Receives(const Component* c) {
    if (c->IsDestroyRequested()) return false;
    if (auto* b = CastComponent<Behaviour>(c)) return b->isActiveAndEnabled();
    return c->gameObject()->activeInHierarchy();
}
}  // namespace detail

// True when `go` has a component that receives events of handler type H.
template <class H>
bool CanHandle(const GameObject* go) {
    if (!go) return false;
    for (auto& c : go->components())
        if (CastComponent<H>(c.get()) && detail::Receives(c.get())) return true;
    return false;
}

// The first object from `go` up the parent chain that can handle H, or null.
template <class H>
GameObject* GetEventHandler(GameObject* go) {
    for (Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (CanHandle<H>(t->gameObject())) return t->gameObject();
    return nullptr;
}

// Calls `fn` on every receiving H of `go`. An exception from a handler is logged and the other
// handlers still run. Returns true when some handler received the event.
template <class H, class D>
bool Execute(GameObject* go, D& data, void (H::*fn)(D&), const char* what = "a UI event") {
    // Most objects on the way have no handler: nothing to copy for them.
    if (!CanHandle<H>(go)) return false;
    // A snapshot: a handler may add components to its object.
    std::vector<std::shared_ptr<Component>> comps = go->components();
    bool any = false;
    for (auto& c : comps) {
        H* h = CastComponent<H>(c.get());
        if (!h || !detail::Receives(c.get())) continue;
        any = true;
        try {
            (h->*fn)(data);
        } catch (const std::exception& e) {
            detail::ReportHandlerException(go, what, &e);
        } catch (...) {
            detail::ReportHandlerException(go, what, nullptr);
        }
    }
    return any;
}

// Delivers to GetEventHandler<H>(go); returns the object that received it, or null.
template <class H, class D>
GameObject* ExecuteHierarchy(GameObject* go, D& data, void (H::*fn)(D&),
                             const char* what = "a UI event") {
    GameObject* target = GetEventHandler<H>(go);
    if (target) Execute<H>(target, data, fn, what);
    return target;
}

}  // namespace ExecuteEvents

}  // namespace eng
