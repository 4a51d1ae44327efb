// BasePanel: the base of every panel. A panel is built from its stored layout "UI/<ClassName>" by
// UIRoot::Add, initialised once, shown, and destroyed when it closes.
//
// This first part holds the life cycle the panel framework drives; the sort-layer canvas work is
// added with the framework.
#pragma once

#include "engine/core/Behaviour.h"

class BasePanel : public eng::Behaviour {
  public:
    // The panel's sort layer; -1 until one is chosen.
    int currentSortLayer = -1;

    virtual int GetCurrentSortLayer() { return currentSortLayer; }
    void SetCurrentSortLayer(int layer) { currentSortLayer = layer; }
    // Runs once, after the panel is placed: attaches its buttons and listeners.
    virtual void Init() {}
    virtual void CloseBtnCB() {}
    // Undoes Init.
    virtual void Close() {}
    // Close(), then the panel's object is destroyed.
    void Destroy();
    void Show();
    void Hide();
};
