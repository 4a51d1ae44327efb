// Input: raw pointer, key, text and wheel input, queued by the front ends between frames and
// applied at the start of stage 3 of each frame (BeginFrame). Game code and the UI read the state
// of the current frame: the touch list, the mouse emulation, keys, the typed text and the axes.
//
// Queue rules (BeginFrame):
//   - Events are applied in the order they were queued; none is lost or reordered.
//   - A frame shows at most one transition per finger (Began or Ended) and per key (down or up):
//     a finger that goes down is reported Began at its press position for a whole frame, and a
//     finger that goes up is reported Ended for a whole frame. When the queue holds more than one
//     frame can show (a down and an up of the same finger queued before one frame), BeginFrame
//     stops at the first event that would break this rule and leaves it, and everything queued
//     after it, for the next frames. So a down and an up queued together still make a tap: Began
//     in this frame, Ended in the next one. Front ends that inject complete gestures at once (the
//     console's tap) run frames until HasPending() is false.
//   - Several moves of one finger within a frame collapse into one Moved touch at the last
//     position; its deltaPosition is the whole movement since the previous frame.
//
// Touches: a touch is listed from the frame in which its finger went down (Began) through the
// frame in which it went up (Ended) or was cancelled (Canceled); in between it is Moved (its
// position changed this frame) or Stationary. The list is ordered by the time the fingers went
// down. With multi-touch off (SetMultiTouchEnabled(false)) only one finger exists: the finger that
// went down while no other was down; fingers that go down while it is held are ignored until they
// go up. Switching multi-touch off while several fingers are down cancels all but the oldest.
//
// Mouse emulation: mouse button 0 follows the finger that went down while no finger was held as
// the mouse (the window front end's mouse is finger 0), until it goes up; mousePosition is that
// finger's position, or the last hover position (a Move queued for a finger that is not down).
// Only button 0 exists; the others always read as up.
//
// Axes: "Mouse X" and "Mouse Y" are the pointer's movement this frame in pixels times
// kMouseAxisPerPixel (0.1: ten pixels make one unit of axis), positive to the right and up; 0 in
// the frame a finger goes down. Unknown axis names read 0 and are reported once.
//
// Wheel: QueueWheel adds pixels of pinch distance (positive: spread, zoom in); the gesture
// recogniser turns the wheel into pinch gestures (see Gestures.h).
#pragma once

#include <cstdint>
#include <deque>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

enum class PointerPhase { Down, Move, Up, Cancel };

// The keys the game and the UI read. Escape is the Android back key.
enum class Key {
    Escape,
    Return,
    Backspace,
    Delete,
    Tab,
    Space,
    LeftArrow,
    RightArrow,
    UpArrow,
    DownArrow,
    Count
};

struct Touch {
    int fingerId = 0;
    TouchPhase phase = TouchPhase::Began;
    Vec2 position;       // screen pixels, origin bottom-left, y up
    Vec2 deltaPosition;  // movement since the previous frame
    Vec2 rawStartPosition;
    double startTime = 0;  // unscaled time of the frame in which it went down
};

class Input {
  public:
    static constexpr float kMouseAxisPerPixel = 0.1f;

    Input();

    // --- front ends: queue input between frames (screen pixels, origin bottom-left, y up)
    void QueuePointer(int fingerId, PointerPhase phase, Vec2 screenPosition);
    void QueueKey(Key key, bool down);
    // Typed text (UTF-8), delivered to the focused input field.
    void QueueText(const std::string& utf8);
    // Pinch distance in pixels from the mouse wheel or a trackpad (positive: spread).
    void QueueWheel(float pinchPixels);
    // Cancels every finger that is down (focus loss, a scene the front end tears down).
    void QueueCancelAll();
    // True while queued events wait for later frames.
    bool HasPending() const { return !queue_.empty(); }

    // --- the frame (called by the engine)
    // Start of stage 3: the queued input becomes this frame's input. Without an argument the
    // time is the current engine's unscaled time (0 without an engine).
    void BeginFrame();
    void BeginFrame(double unscaledNow);
    // End of the frame: the per-frame flags (went down / went up, typed text, wheel) are cleared.
    void EndFrame();

    // --- reading this frame's input
    int touchCount() const { return int(touches_.size()); }
    // The touch at `index` of this frame's list; an index out of range is reported and gives a
    // cancelled touch at the origin.
    const Touch& GetTouch(int index) const;
    const std::vector<Touch>& touches() const { return touches_; }

    bool GetMouseButton(int button) const { return button == 0 && mouseHeld_; }
    bool GetMouseButtonDown(int button) const { return button == 0 && mouseDown_; }
    bool GetMouseButtonUp(int button) const { return button == 0 && mouseUp_; }
    Vec2 mousePosition() const { return mousePosition_; }
    Vec2 mouseDelta() const { return mouseDelta_; }

    bool GetKey(Key key) const { return held_[size_t(key)]; }
    bool GetKeyDown(Key key) const { return down_[size_t(key)]; }
    bool GetKeyUp(Key key) const { return up_[size_t(key)]; }
    // The text typed this frame (UTF-8).
    const std::string& inputString() const { return text_; }
    // Pinch pixels from the wheel this frame.
    float wheelDelta() const { return wheel_; }
    float GetAxis(std::string_view name) const;

    bool multiTouchEnabled() const { return multiTouch_; }
    void SetMultiTouchEnabled(bool on) { multiTouch_ = on; }

    // Unscaled time of this frame and its duration (for the gesture thresholds).
    double frameTime() const { return now_; }
    float frameDelta() const { return frameDelta_; }

  private:
    struct Event {
        enum class Kind { Pointer, Key, Text, Wheel, CancelAll } kind = Kind::Pointer;
        int finger = 0;
        PointerPhase phase = PointerPhase::Move;
        Vec2 position;
        Key key = Key::Escape;
        bool down = false;
        std::string text;
        float wheel = 0;
    };
    // Applies `e` to this frame if the frame can still show it; false leaves it queued.
    bool Apply(const Event& e);
    Touch* FindTouch(int finger);
    void EndTouch(Touch& t, TouchPhase phase);

    std::deque<Event> queue_;
    std::vector<Touch> touches_;
    std::set<int> ignored_;       // fingers hidden by the multi-touch switch
    std::set<int> transitioned_;  // fingers that began or ended this frame
    bool held_[size_t(Key::Count)] = {};
    bool down_[size_t(Key::Count)] = {};
    bool up_[size_t(Key::Count)] = {};
    std::string text_;
    float wheel_ = 0;
    bool multiTouch_ = true;
    bool mouseHeld_ = false, mouseDown_ = false, mouseUp_ = false;
    int mouseFinger_ = -1;  // the finger the mouse button follows
    Vec2 mousePosition_, mouseDelta_;
    double now_ = 0;
    float frameDelta_ = 0;
    bool timeSet_ = false;
    mutable std::set<std::string, std::less<>> unknownAxes_;
};

}  // namespace eng
