// BaseBuff: a timed boost (faster eating, double weight per bite, eating with both hands), in
// a main-scene form shown with a countdown on the main panel and a battle form granted for one
// battle. BuffMgr owns the active buffs and counts them down.
//
// A buff is created with its name, its duration in seconds (-1: endless) and three optional
// actions; the game passes none. Each operation runs the optional action first, then the kind's
// own effect (the derived classes): Start when the buff is first added, Update with the
// remaining seconds every frame it counts down, DurationAdd when a second grant of the same kind
// extends it, End when its time is up or all buffs are stopped, Pause / Restore around a battle
// (a paused buff does not count down and its effect is off).
#pragma once

#include <functional>
#include <string>

class MainPanel;

class BaseBuff {
  public:
    BaseBuff(std::string name, float duration, std::function<void()> startCB = nullptr,
             std::function<void(float)> updataCB = nullptr, std::function<void()> endCB = nullptr);
    virtual ~BaseBuff() = default;
    BaseBuff(const BaseBuff&) = delete;
    BaseBuff& operator=(const BaseBuff&) = delete;

    std::string Name;
    // Total seconds granted so far; -1 means endless.
    float duration;
    // Remaining seconds.
    float startTime = 0;
    bool isPause = false;
    std::function<void()> StartCB;
    std::function<void(float)> UpdataCB;
    std::function<void()> EndCB;

    virtual void Start();
    virtual void Update(float time);
    virtual void DurationAdd() {}
    virtual void End();
    virtual void Pause();
    virtual void Restore();

  protected:
    // The main panel's buff controls, by the panel's buff number (1 click, 2 double, 3 both);
    // nothing when the main panel is not open.
    static void ShowOfferButton(int index, bool show);
    static void ShowCountdown(int index, bool show);
    static void SetCountdown(int index, float seconds);
    // The main panel offers the buff again (its button returns 30 s later).
    static void OfferAgain(int index);
};
