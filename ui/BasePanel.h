// BasePanel: the base of every panel. A panel is built from its stored layout "UI/<ClassName>" by
// UIRoot::Add and lives until UIRoot::Close of its class destroys it.
//
// The panel contract, in the order things happen:
//   1. Awake (during Add, before Init): the panel finds its elements by fixed child paths
//      (FindElement / FindComponent below log a missing one and return null; the panel then goes
//      on without that element).
//   2. Init(): the base Init first (it keeps the tutorial overlay in front), then the panel
//      attaches its button actions and event listeners through OnClick and Listen below and
//      fills its texts. Runs once: a later Add of an open panel only shows it.
//   3. CloseBtnCB(): the panel's close action, which ends in UIRoot::Close<OwnClass>().
//   4. Close(): undoes the rest of Init. Runs only from Destroy, that is from UIRoot::Close;
//      right after it the base removes exactly the actions and listeners attached through
//      OnClick and Listen.
// The start hook (Start, on the panel's first frame) turns on the override-sorting switch of the
// panel's canvas; a panel that overrides Start calls BasePanel::Start first.
#pragma once

#include <functional>
#include <string>
#include <typeinfo>

#include "engine/core/Behaviour.h"
#include "ui/PanelBindings.h"

namespace eng {
class Canvas;
}

class BasePanel : public eng::Behaviour {
  public:
    // The panel's sort layer (its canvas's sorting order); -1 until one is chosen.
    int currentSortLayer = -1;

    virtual int GetCurrentSortLayer() { return currentSortLayer; }
    void Start() override;
    virtual void Init();
    virtual void CloseBtnCB() {}
    virtual void Close() {}

    // currentSortLayer = layer; the panel's canvas (if it has one yet) draws at that order.
    void SetCurrentSortLayer(int layer);
    // Close(), then the actions and listeners attached through OnClick and Listen are removed and
    // the panel's object is destroyed (at the end of the frame).
    void Destroy();
    void Show();
    void Hide();

    // The canvas UIRoot::Add gave the panel; null before that.
    eng::Canvas* PanelCanvas() const;

  protected:
    // Attaches `action` to the clicks of `button` until the panel closes; a missing button
    // attaches nothing.
    void OnClick(eng::Button* button, std::function<void()> action) {
        bindings_.Button(button, this, std::move(action));
    }
    template <class B>
    void OnClick(const eng::Ref<B>& button, std::function<void()> action) {
        OnClick(button.get(), std::move(action));
    }
    // Listens to `evt` with one of the panel's own methods until the panel closes.
    template <class C, class M>
    void Listen(Events evt, M C::*method) {
        bindings_.Listen(evt, EvtListener::Bind(static_cast<C*>(this), method));
    }

    // The element at `path` below the panel's object, or null after one error line naming the
    // layout and the path.
    eng::Transform* FindElement(const std::string& path) const;
    // The component T of the element at `path`; null (logged) when the element or the component
    // is missing.
    template <class T>
    T* FindComponent(const std::string& path) const {
        eng::Transform* t = FindElement(path);
        if (!t) return nullptr;
        T* c = t->gameObject()->template GetComponent<T>();
        if (!c) ReportMissing(path, typeid(T));
        return c;
    }

  private:
    PanelBindings bindings_;

    void ReportMissing(const std::string& path, const std::type_info& component) const;
};
