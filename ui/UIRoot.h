// UIRoot: the persistent root of the user interface. Panels are opened, found and closed only
// through it.
//
// This first part opens and closes panels: Add<T> shows the open panel of class T, or builds a
// new one from its stored layout "UI/<ClassName>" under the child "Root", gives it the next
// automatic sort layer (2, 4, 6, ...), lists it, runs its Init and shows it. A class without a
// layout (or whose layout lacks the class) is reported and Add returns null. Close<T> unlists the
// panel and destroys it. Class tests are exact: a subclass of T does not count as T.
#pragma once

#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Behaviour.h"
#include "ui/BasePanel.h"

class UIRoot : public eng::Behaviour {
  public:
    // The root; set when its object is created.
    static UIRoot* Inst;

    // The child every panel is placed under (the root's own transform when it has no "Root").
    eng::Transform* Root = nullptr;
    // Open panels in the order they were opened.
    std::vector<eng::Ref<BasePanel>> m_currentUI;
    // The last automatic sort layer handed out; only ever grows.
    int currentUILayer = 0;

    template <class T>
    T* Add() {
        if (BasePanel* open = Find(typeid(T))) {
            open->Show();
            return static_cast<T*>(open);
        }
        return static_cast<T*>(Open(typeid(T)));
    }
    // The first open panel whose class is exactly T, or null.
    template <class T>
    T* Get() {
        return static_cast<T*>(Find(typeid(T)));
    }
    // Closes the first open panel whose class is exactly T: it leaves the list, its Close() runs
    // and its object is destroyed at the end of the frame. Nothing when none is open. (The return
    // to the main screen and its popup queue come with the framework.)
    template <class T>
    void Close() {
        CloseType(typeid(T));
    }

    void Awake() override;
    void OnDestroy() override;

    // Seconds as a clock: "MM:SS", with "HH:" in front when there are hours and "DD:HH:" when
    // there are days. Whole parts are truncated, the seconds rounded (halves away from zero), so
    // 59.6 prints as "00:60"; single-precision arithmetic throughout. With `remainMS` the seconds
    // use the pattern "00:00" instead of "00" (no caller does that).
    static std::string GetTimeStr(float s, bool remainMS);

    // The class name a panel's layout is stored under ("OfflinePanel").
    static std::string ClassName(const std::type_info& type);

  private:
    BasePanel* Find(const std::type_info& type);
    BasePanel* Open(const std::type_info& type);
    void CloseType(const std::type_info& type);
};
