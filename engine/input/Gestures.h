// Gestures: a touch-gesture recogniser over the frame's input (Input.h). Stage 3 of the frame runs
// Process() after the UI pointer events; every recognised gesture is raised at once through its
// signal, in the order described below. Gestures fire whether or not the pointer is over the UI:
// each event says so in `isOverGui` and the subscriber decides.
//
// One finger (no other finger down):
//   OnTouchStart      the finger went down.
//   OnSimpleTap       the finger went up within kTapMaxTime of going down, never having moved more
//                     than kTapMaxMove from where it went down, and no long tap fired.
//   OnDoubleTap       instead of OnSimpleTap, when the tap began within kDoubleTapInterval after
//                     the previous simple tap ended, within kDoubleTapMaxDistance of it. A double
//                     tap ends the sequence: a third quick tap is a simple tap again. Each physical
//                     tap therefore raises exactly one of the two, with no delay.
//   OnLongTap         the finger has been held kLongTapTime without moving more than kTapMaxMove
//                     (once; its release is then no tap).
//   OnSwipeStart / OnSwipe / OnSwipeEnd
//                     the finger moved more than kSwipeStartDistance from where it went down;
//                     OnSwipe follows every later frame in which it moved; OnSwipeEnd when it goes
//                     up (or is cancelled).
//   OnDragStart / OnDrag / OnDragEnd
//                     the same movement when the finger went down on a pickable object (the picker
//                     set with SetPicker returned one): a drag instead of a swipe, with
//                     `pickedObject`. Without a picker every one-finger movement is a swipe.
//   OnTouchUp         the finger went up or was cancelled (after the tap, swipe or drag end).
// Two fingers:
//   When a second finger goes down, the first finger's swipe or drag ends (its end event fires)
//   and neither finger can tap any more. A pinch begins: OnPinch fires at once with pinchDelta 0
//   (the first event of every pinch carries no movement), then in every frame in which the
//   distance between the two fingers changed, with the change in pixels (positive: spreading).
//   OnTwoFingerDrag fires in every frame in which the midpoint of the two fingers moved, with the
//   midpoint's movement in deltaPosition. OnPinchEnd fires when either finger goes up.
// Mouse wheel (Input::QueueWheel): a frame with wheel movement raises OnPinch with that many
//   pixels; the first such frame is preceded by an OnPinch with pinchDelta 0, and the first frame
//   without wheel movement raises OnPinchEnd. The wheel pinches whatever the multi-touch switch.
//
// Within a frame: fingers that went up are handled first, then fingers that went down, then
// movements, then long taps, then the wheel.
//
// Event fields: `deltaPosition` is the movement since this finger's previous event (for a swipe or
// drag start: since it went down); `swipeVector` is the same movement for swipe and drag events
// (what a camera turns by), `totalVector` the movement since the finger went down and
// `swipeDirection` its rough direction.
//
// Subscriptions return tokens (`auto id = gestures.OnSimpleTap.Add(fn); ... .Remove(id)`), or are
// bound to their subscriber (`OnSimpleTap.Add(this, fn)`: dropped when it is destroyed); a
// subscriber may remove itself or others during a callback (see Signal.h).
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/input/Signal.h"

namespace eng {

class GameObject;
class Input;

enum class SwipeDirection { None, Left, Right, Up, Down, UpLeft, UpRight, DownLeft, DownRight };

struct Gesture {
    int fingerIndex = 0;  // the finger's id (the first finger's for two-finger gestures)
    int touchCount = 0;   // fingers down when the event fired, a finger going up included
    Vec2 position;        // screen pixels (two fingers: their midpoint)
    Vec2 startPosition;   // where the finger went down
    Vec2 deltaPosition;
    Vec2 swipeVector;
    Vec2 totalVector;
    SwipeDirection swipeDirection = SwipeDirection::None;
    float swipeLength = 0;   // length of totalVector
    float pinchDelta = 0;    // change of the finger distance in pixels (positive: spreading)
    float actionTime = 0;    // seconds since the finger went down
    bool isOverGui = false;  // a UI raycast target is under `position`
    Ref<GameObject> pickedUIElement;  // the topmost UI element under `position`
    Ref<GameObject> pickedObject;     // drags: the object the picker returned
};

class Gestures {
  public:
    // Thresholds, in screen pixels and seconds of unscaled time.
    static constexpr float kTapMaxMove = 15;
    static constexpr float kTapMaxTime = 0.5f;
    static constexpr float kLongTapTime = 1.0f;
    static constexpr float kDoubleTapInterval = 0.3f;
    static constexpr float kDoubleTapMaxDistance = 50;
    static constexpr float kSwipeStartDistance = 15;

    Gestures();
    ~Gestures();

    Signal<const Gesture&> OnTouchStart{"OnTouchStart"};
    Signal<const Gesture&> OnTouchUp{"OnTouchUp"};
    Signal<const Gesture&> OnSimpleTap{"OnSimpleTap"};
    Signal<const Gesture&> OnDoubleTap{"OnDoubleTap"};
    Signal<const Gesture&> OnLongTap{"OnLongTap"};
    Signal<const Gesture&> OnSwipeStart{"OnSwipeStart"};
    Signal<const Gesture&> OnSwipe{"OnSwipe"};
    Signal<const Gesture&> OnSwipeEnd{"OnSwipeEnd"};
    Signal<const Gesture&> OnDragStart{"OnDragStart"};
    Signal<const Gesture&> OnDrag{"OnDrag"};
    Signal<const Gesture&> OnDragEnd{"OnDragEnd"};
    Signal<const Gesture&> OnPinch{"OnPinch"};
    Signal<const Gesture&> OnPinchEnd{"OnPinchEnd"};
    Signal<const Gesture&> OnTwoFingerDrag{"OnTwoFingerDrag"};

    // Stage 3 of the frame, after the UI: recognises gestures in this frame's input.
    void Process(Input& input);

    // The object a finger went down on, for drags (a 3D pick through the main camera); null for
    // none. Called once per finger when it goes down. With an `owner` (the behaviour whose code
    // the function runs) the picker is dropped once the owner's destruction is requested, so it
    // never runs on a destroyed object; without one, whoever set it must clear it in time.
    void SetPicker(std::function<GameObject*(Vec2)> pick) { SetPicker(nullptr, std::move(pick)); }
    void SetPicker(const Object* owner, std::function<GameObject*(Vec2)> pick);
    // The topmost UI raycast target under a screen point, or null. The default asks the current
    // engine's UI event system. The owner rule is the picker's.
    void SetUiPicker(std::function<GameObject*(Vec2)> pick) {
        SetUiPicker(nullptr, std::move(pick));
    }
    void SetUiPicker(const Object* owner, std::function<GameObject*(Vec2)> pick);
    // Forgets every gesture in progress without raising end events.
    void Reset();
    // While `blocked` returns true (checked at the start of every Process) no gesture reaches
    // the subscribers: the gestures in progress end (their end events and OnTouchUp fire once),
    // fingers that go down are ignored until they are lifted, the wheel does nothing. For an
    // overlay that covers the whole game. The owner rule is the picker's; a null function clears.
    void SetBlocker(const Object* owner, std::function<bool()> blocked);

  private:
    struct Finger {
        int id = 0;
        Vec2 start, last;
        double startTime = 0;
        bool moved = false;  // beyond kTapMaxMove at some point
        bool noTap = false;  // a second finger joined: no tap, swipe or drag any more
        bool longTapped = false;
        bool swiping = false, dragging = false;
        Ref<GameObject> picked;
    };
    Finger* Find(int id);
    Gesture Make(const Finger& f, Vec2 position, double now) const;
    void Fill(Gesture& g) const;
    void EndMovement(Finger& f, Vec2 position, double now);
    void Raise(const Signal<const Gesture&>& s, Gesture& g);

    std::vector<Finger> fingers_;
    bool pinching_ = false;
    int pinchA_ = 0, pinchB_ = 0;
    float pinchDistance_ = 0;
    Vec2 pinchCentre_;
    bool wheelPinching_ = false;
    bool lastTapValid_ = false;
    double lastTapEnd_ = 0;
    Vec2 lastTapPosition_;
    // A picking function and, when bound, its owner.
    struct Picker {
        std::function<GameObject*(Vec2)> fn;
        bool bound = false;
        std::weak_ptr<const Object> owner;
        void Set(const Object* o, std::function<GameObject*(Vec2)> f);
        // The function, or null when none is set or its owner is gone (then it is dropped).
        const std::function<GameObject*(Vec2)>* Get();
    };
    Picker picker_;
    mutable Picker uiPicker_;
    struct Blocker {
        std::function<bool()> fn;
        bool bound = false;
        std::weak_ptr<const Object> owner;
        // True while a blocker is set, its owner lives and it says so.
        bool Blocks();
    };
    Blocker blocker_;
    // Ends every gesture in progress (end events, OnTouchUp), then forgets them.
    void EndAll(double now);
};

}  // namespace eng
