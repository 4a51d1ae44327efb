// UIRoot: the single, persistent root of the user interface. It owns the camera that draws the
// panels ("UICamera"), the rectangle every panel is placed under ("Root"), the list of open
// panels, the counter that hands out sort layers, and the popup queue that holds offers back until
// the player is on the main screen. It also prints every amount and countdown the player sees
// (GetNumStr, GetTimeStr).
//
// Panels are opened, found and closed only here:
//   Add<T>()    the first open panel of class T is shown again and returned as it is (no Init, no
//               new sort layer, no change of its place in the list); otherwise the layout
//               "UI/<T>" is built under Root (the panel's Awake finds its elements), given the
//               next automatic sort layer 2, 4, 6 ... unless it chose one (automatic layers stay
//               at or below kLastAutomaticLayer: see RenumberAutomaticLayers), placed, given a
//               canvas drawn by UICamera at its layer and a UIGraphicRaycaster, listed, initialised
//               (Init) and shown. A class without a layout, or a layout without that class, is
//               logged and Add returns null.
//   Get<T>()    the first open panel of class T, or null.
//   Close<T>()  unlists the first open panel of class T and destroys it (its Close runs now, the
//               object goes at the end of the frame). When the player is then back on the main
//               screen, OnBackMainPanel is raised, "Back!" logged, and one frame later ONE queued
//               popup runs if the player is still there.
// Class tests are exact: a subclass of T does not count as T.
//
// The root object (the prefab "UIRoot", content/prefabs/UIRoot.json, placed by the boot scene)
// survives scene changes and is never destroyed while the game runs.
#pragma once

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "ui/BasePanel.h"

namespace eng {
class Camera;
class Canvas;
class RectTransform;
}  // namespace eng

class UIRoot : public eng::Behaviour {
  public:
    // The root; set when its object is created, cleared when it goes.
    static UIRoot* Inst;

    // The camera of the child "UICamera"; it draws every panel.
    eng::Ref<eng::Camera> UICamera;
    // The child "Root": every panel is placed under it (the root's own rectangle when the prefab
    // lacks it). Children of this object, so they live exactly as long as the root.
    eng::RectTransform* Root = nullptr;
    // The child "Banner", the banner-advertisement area (looked up, not used by the game).
    eng::Transform* Banner = nullptr;
    // The root object's own canvas and rectangle.
    eng::Ref<eng::Canvas> canvas;
    eng::RectTransform* rectTransform = nullptr;
    // Open panels in the order they were opened.
    std::vector<eng::Ref<BasePanel>> m_currentUI;
    // The highest automatic sort layer: every fixed layer (the tutorial overlay's, the loading
    // overlay's, the money bar's while the shop is open, the consent panel's) is above it.
    static constexpr int kLastAutomaticLayer = 96;
    // The last sort layer handed out automatically; starts at 0 and grows by 2 with every panel
    // opened, until the next one would pass kLastAutomaticLayer.
    int currentUILayer = 0;
    // The popup queue: offers waiting for the main screen, first in first out.
    std::deque<std::function<void()>> BackEvts;

    // The unit suffixes of GetNumStr, by the number of divisions by 1000: "", "K", "m", "b",
    // "t", "aa" ... "az", "ba" ... "bz".
    static const std::array<std::string, 57> units;

    template <class T>
    T* Add() {
        if (BasePanel* open = Find(typeid(T))) {
            open->Show();
            return static_cast<T*>(open);
        }
        return static_cast<T*>(Open(typeid(T)));
    }
    template <class T>
    T* Get() {
        return static_cast<T*>(Find(typeid(T)));
    }
    // Get<T>() of the root; null also when there is no root (outside a run, in unit tests).
    template <class T>
    static T* Opened() {
        return Inst ? Inst->Get<T>() : nullptr;
    }
    template <class T>
    void Close() {
        CloseFirst(typeid(T));
    }

    // True when the player is on the main screen: a game controller exists (the main scene is
    // loaded) and the open panels are exactly [MainPanel], or two panels of which the second is
    // the tutorial overlay.
    bool ChackIsMainPanel();
    // Runs `cb` now when on the main screen, else appends it to BackEvts. A queued action waits
    // without time limit and is never dropped.
    void AddBackEvts(std::function<void()> cb);

    // A world position as the point of the interface plane that covers it: through the scene's
    // main camera to the screen, then onto the Root rectangle. The screen point when the second
    // step fails; `worldPos` unchanged without a main camera.
    eng::Vec3 GetUIPos(eng::Vec3 worldPos) const;
    // A screen position (pixels, origin bottom-left) as a local position in the root's own
    // rectangle; zero when the conversion fails.
    eng::Vec2 ScreenToUIPos(eng::Vec2 screenPos) const;

    // `num` shortened for display. Below 1000 (negative values included) it is rounded, halves
    // away from zero, to two decimals ("0.00") for index 2, one ("0.0") for index 1 and none
    // ("0") for any other index. From 1000 on it is divided by 1000 until it is below 1000 and
    // printed with two decimals and the unit of the number of divisions; the unit is chosen
    // before rounding, so 999999 prints "1000.00K". Rounding works on the number's 15 significant
    // decimal digits, so a value that reads as a half (1.005) rounds up. Beyond the last unit
    // ("bz", 1000^56) the quotient keeps its extra integer digits. NaN prints "0", infinities
    // "∞" and "-∞".
    static std::string GetNumStr(double num, int index);
    // Seconds as a clock, in single-precision arithmetic: "[dd:][hh:]mm:ss". Days, hours and
    // minutes are truncated toward zero; days show when non-zero, hours when they or the days
    // are; the seconds are rounded, halves away from zero, so 59.6 prints "00:60". With
    // `remainMS` the seconds take the pattern "00:00" instead of "00" (no caller does). NaN
    // prints "00:00", infinities "∞" and "-∞".
    static std::string GetTimeStr(float s, bool remainMS);
    // The localization table's text of `term` in the player's language, with "{0}" replaced by
    // `arg`; a term without a text (logged once) shows as itself followed by `arg`.
    static std::string Term(const std::string& term, const std::string& arg = {});
    // A height reading as every screen shows it: GetNumStr(hight, index), a space and the
    // height unit (the term "kgs").
    static std::string HightStr(double hight, int index);

    // A pooled "WeightTips" under Root near `pos`, showing GetNumStr(num, 0) in its "Image/Text"
    // and rising to local height 80 over 0.5 s. It comes out scattered by (-100..99, -200..49)
    // units and moves at once to the next of a few spots above the head (PlaceWeightTip), so
    // quick bites do not pile up on the face.
    void ShowWeightTips(float num, eng::Vec3 pos);

    // Called once by the start-up flow; there is nothing to do.
    void Init() {}

    void Awake() override;
    void OnDestroy() override;

    // The class name a panel's layout is stored under ("OfflinePanel").
    static std::string ClassName(const std::type_info& type);

  private:
    void PlaceWeightTip(eng::Transform* tip, eng::Transform* image, eng::Vec3 pos);
    static void DressWeightTip(eng::Transform* image);
    // The weight tips being drawn, oldest first (window runs), and the spot the next one takes.
    struct LiveTip {
        eng::Ref<eng::Transform> tip;
        double born;
        float baseX, baseY, lift;
    };
    std::vector<LiveTip> weightTips_;
    unsigned weightTipSpot_ = 0;
    BasePanel* Find(const std::type_info& type);
    BasePanel* Open(const std::type_info& type);
    void CloseFirst(const std::type_info& type);
    // Forgets panels whose objects were destroyed without Close.
    void Prune();
    // Gives the open panels with automatic layers the layers 2, 4, 6 ... again, in their drawing
    // order, and sets the counter to the last of them, so a newer panel still goes above the
    // older ones without reaching the fixed layers.
    void RenumberAutomaticLayers();
    // One frame after a return to the main screen: runs the first queued popup if still there.
    eng::Routine IPopup();
};
