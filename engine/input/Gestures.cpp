/*
 * Turns the touches and wheel movement of a frame into gesture events. Process runs its steps in a
 * fixed order: lifted fingers, new fingers, pinch, one-finger movement, long taps, wheel. Between
 * frames, fingers_ remembers where and when a finger went down and what it has become, and the
 * pinch and last-tap fields carry the rest. Make builds an event from a finger, and Raise adds the
 * UI element under it before invoking the signal. Subscribers may call Reset in the middle, so the
 * steps work on copies or look fingers up again.
 */
#include "engine/input/Gestures.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace eng {
namespace {

// The larger axis wins when it is more than twice the other: (10,4) is Right, since 10 > 8, while
// (10,6) is UpRight. Vectors under 0.001 on both axes have no direction.
SwipeDirection DirectionOf(Vec2 v) {
    float ax = std::fabs(v.x), ay = std::fabs(v.y);
    if (ax < 1e-3f && ay < 1e-3f) return SwipeDirection::None;
    // Within about 27 degrees of an axis the swipe is straight, otherwise diagonal.
    if (ax > 2 * ay) return v.x > 0 ? SwipeDirection::Right : SwipeDirection::Left;
    if (ay > 2 * ax) return v.y > 0 ? SwipeDirection::Up : SwipeDirection::Down;
    if (v.y > 0) return v.x > 0 ? SwipeDirection::UpRight : SwipeDirection::UpLeft;
    return v.x > 0 ? SwipeDirection::DownRight : SwipeDirection::DownLeft;
}

bool IsEnd(TouchPhase p) {
    return p == TouchPhase::Ended || p == TouchPhase::Canceled;
}

}  // namespace

Gestures::Gestures() = default;
Gestures::~Gestures() = default;

void Gestures::Picker::Set(const Object* o, std::function<GameObject*(Vec2)> f) {
    fn = std::move(f);
    // Remembered apart from the weak pointer, which is empty both when no owner was given and when
    // the owner has died; only the second case may drop the function.
    bound = o != nullptr;
    owner = o ? o->weak_from_this() : std::weak_ptr<const Object>();
}

// Returns null without a function. Once the owner is gone or about to be destroyed, the function
// is dropped for good, so it is not called with captures that died with the owner.
const std::function<GameObject*(Vec2)>* Gestures::Picker::Get() {
    if (!fn) return nullptr;
    if (bound) {
        std::shared_ptr<const Object> o = owner.lock();
        if (!o || o->IsDestroyRequested()) {
            fn = nullptr;
            bound = false;
            return nullptr;
        }
    }
    return &fn;
}

void Gestures::SetPicker(const Object* owner, std::function<GameObject*(Vec2)> pick) {
    picker_.Set(owner, std::move(pick));
}

void Gestures::SetUiPicker(const Object* owner, std::function<GameObject*(Vec2)> pick) {
    uiPicker_.Set(owner, std::move(pick));
}

// Follows the same owner rule as Picker::Get; a blocker whose owner is gone no longer blocks.
bool Gestures::Blocker::Blocks() {
    if (!fn) return false;
    if (bound) {
        std::shared_ptr<const Object> o = owner.lock();
        if (!o || o->IsDestroyRequested()) {
            fn = nullptr;
            bound = false;
            return false;
        }
    }
    return fn();
}

void Gestures::SetBlocker(const Object* owner, std::function<bool()> blocked) {
    blocker_.fn = std::move(blocked);
    blocker_.bound = owner != nullptr;
    blocker_.owner = owner ? owner->weak_from_this() : std::weak_ptr<const Object>();
}

// Closes what is under way without raising taps. The state is cleared before the events go out, so
// their touchCount is 0 and a finger still held starts nothing until it goes down anew. Movements
// end at the last known position, with a zero delta.
void Gestures::EndAll(double now) {
    // Copies: subscribers may call Reset() while the end events are raised.
    const std::vector<Finger> fingers = fingers_;
    const bool pinching = pinching_, wheelPinching = wheelPinching_;
    Reset();
    if (pinching && !fingers.empty()) {
        Gesture g = Make(fingers.front(), pinchCentre_, now);
        Raise(OnPinchEnd, g);
    }
    for (Finger f : fingers) {
        EndMovement(f, f.last, now);
        Gesture up = Make(f, f.last, now);
        Raise(OnTouchUp, up);
    }
    if (wheelPinching) {
        Gesture g;
        Raise(OnPinchEnd, g);
    }
}

// Forgets the state silently, raising no end events. The last tap is forgotten too, so the next
// one cannot complete a double tap.
void Gestures::Reset() {
    fingers_.clear();
    pinching_ = false;
    wheelPinching_ = false;
    lastTapValid_ = false;
}

// The pointer goes into fingers_ and is invalid after an insertion, an erase or a Reset.
Gestures::Finger* Gestures::Find(int id) {
    for (auto& f : fingers_)
        if (f.id == id) return &f;
    return nullptr;
}

// Measures from the touch-down point in a straight line, not along the path: from (100,100) to
// (130,140) the vector is (30,40), the length 50 and the direction UpRight. touchCount is the size
// of fingers_ at the call, so a finger being lifted still counts in its own OnTouchUp.
Gesture Gestures::Make(const Finger& f, Vec2 position, double now) const {
    Gesture g;
    g.fingerIndex = f.id;
    g.touchCount = int(fingers_.size());
    g.position = position;
    g.startPosition = f.start;
    g.totalVector = position - f.start;
    g.swipeLength = g.totalVector.Length();
    g.swipeDirection = DirectionOf(g.totalVector);
    g.actionTime = float(now - f.startTime);
    g.pickedObject = f.picked;
    return g;
}

void Gestures::Fill(Gesture& g) const {
    GameObject* ui = nullptr;
    // An installed UI picker replaces the event system's raycast, even when it finds nothing. With
    // neither picker nor engine the gesture counts as not over the GUI.
    if (const auto* pick = uiPicker_.Get()) {
        ui = (*pick)(g.position);
    } else if (Engine* e = Engine::TryCurrent()) {
        ui = e->eventSystem().RaycastTop(g.position);
    }
    g.pickedUIElement = ui;
    g.isOverGui = ui != nullptr;
}

void Gestures::Raise(const Signal<const Gesture&>& s, Gesture& g) {
    // Without subscribers the UI lookup is saved as well.
    if (s.empty()) return;
    Fill(g);
    s.Invoke(g);
}

// Raises the end event that fits the movement, or nothing for a finger at rest. The delta is the
// last step, not the whole swipe. Callers pass copies, so clearing the flags here does not touch
// the entry in fingers_.
void Gestures::EndMovement(Finger& f, Vec2 position, double now) {
    if (!f.swiping && !f.dragging) return;
    Gesture g = Make(f, position, now);
    g.deltaPosition = g.swipeVector = position - f.last;
    f.last = position;
    bool drag = f.dragging;
    f.swiping = f.dragging = false;
    Raise(drag ? OnDragEnd : OnSwipeEnd, g);
}

void Gestures::Process(Input& input) {
    // No finger, no wheel, nothing under way: every step below would pass (the blocker would
    // have nothing to end), so the blocker is not asked either.
    if (input.touches().empty() && fingers_.empty() && !wheelPinching_ && input.wheelDelta() == 0)
        return;
    const double now = input.frameTime();
    if (blocker_.Blocks()) {
        if (!fingers_.empty() || wheelPinching_) EndAll(now);
        // Fingers down now are not known once the block lifts: they can start nothing.
        return;
    }
    // A copy: the walk below must not see a list that a subscriber changes.
    const std::vector<Touch> touches = input.touches();
    // Leaves `out` untouched when the finger is not in this frame's list, so callers preset it
    // with the last known position.
    auto positionOf = [&](int id, Vec2& out) {
        for (const Touch& t : touches) {
            if (t.fingerId != id) continue;
            out = t.position;
            return true;
        }
        return false;
    };
    // Subscribers may call Reset(): no reference into fingers_ is held across a Raise.

    // 1. Fingers that went up or were cancelled.
    for (const Touch& t : touches) {
        if (!IsEnd(t.phase)) continue;
        Finger* live = Find(t.fingerId);
        if (!live) continue;
        Finger f = *live;
        // Lifting either finger ends the pinch. The one that stays keeps noTap and can neither tap
        // nor swipe until it goes down again.
        if (pinching_ && (f.id == pinchA_ || f.id == pinchB_)) {
            pinching_ = false;
            Gesture g = Make(f, pinchCentre_, now);
            Raise(OnPinchEnd, g);
        }
        // Read first, because EndMovement clears both flags and the end of a swipe must not count
        // as a tap.
        bool wasMoving = f.swiping || f.dragging;
        EndMovement(f, t.position, now);
        if (!wasMoving && t.phase == TouchPhase::Ended && !f.noTap && !f.moved && !f.longTapped &&
            now - f.startTime <= kTapMaxTime) {
            Gesture g = Make(f, t.position, now);
            // The interval runs from the end of the previous tap to the start of this touch. A
            // double tap clears lastTapValid_, so three quick taps on one spot give simple,
            // double, simple.
            bool isDouble = lastTapValid_ && f.startTime - lastTapEnd_ <= kDoubleTapInterval &&
                            (t.position - lastTapPosition_).Length() <= kDoubleTapMaxDistance;
            lastTapValid_ = !isDouble;
            lastTapEnd_ = now;
            lastTapPosition_ = t.position;
            Raise(isDouble ? OnDoubleTap : OnSimpleTap, g);
        }
        Gesture up = Make(f, t.position, now);
        Raise(OnTouchUp, up);
        // Erased by id, as a subscriber may have emptied the list by now; then nothing matches.
        std::erase_if(fingers_, [&](const Finger& o) { return o.id == f.id; });
    }

    // 2. Fingers that went down. A second finger turns the touch into a pinch.
    bool pinchBegan = false;
    for (const Touch& t : touches) {
        if (t.phase != TouchPhase::Began || Find(t.fingerId)) continue;
        Finger f;
        f.id = t.fingerId;
        f.start = f.last = t.position;
        f.startTime = now;
        // Picked once at touch-down and kept for the life of the finger; it decides later between
        // drag and swipe.
        if (const auto* pick = picker_.Get()) f.picked = (*pick)(t.position);
        fingers_.push_back(f);
        Gesture g = Make(f, t.position, now);
        Raise(OnTouchStart, g);
        // The size is read after the event, so a Reset by a subscriber leads to no pinch here.
        if (fingers_.size() < 2 || pinching_) continue;
        std::vector<Finger> moving;
        for (auto& o : fingers_) {
            o.noTap = true;
            // Copied with the flags still set, since EndMovement ignores a finger without them.
            // The end events wait until the pinch state is complete.
            if (o.swiping || o.dragging) moving.push_back(o);
            o.swiping = o.dragging = false;
        }
        pinching_ = pinchBegan = true;
        pinchA_ = fingers_[0].id;
        pinchB_ = fingers_[1].id;
        for (auto& m : moving) {
            Vec2 p = m.last;
            positionOf(m.id, p);
            EndMovement(m, p, now);
        }
    }

    // 3. Two-finger movement.
    Vec2 a, b;
    const Finger* pa = pinching_ ? Find(pinchA_) : nullptr;
    if (pa && positionOf(pinchA_, a) && positionOf(pinchB_, b)) {
        const Finger first = *pa;
        const float d = (a - b).Length();
        const Vec2 c = (a + b) * 0.5f;
        Gesture g = Make(first, c, now);
        // The first frame only sets the baselines and announces the pinch; changes are measured
        // from the next frame on.
        if (pinchBegan) {
            pinchDistance_ = d;
            pinchCentre_ = c;
            Raise(OnPinch, g);
        } else {
            // Distance and centre are compared separately, so one frame can raise both events.
            // With one finger at (0,0) and the other going from (100,0) to (120,0), pinchDelta is
            // 20 and the centre moves by (10,0).
            if (d != pinchDistance_) {
                g.pinchDelta = d - pinchDistance_;
                pinchDistance_ = d;
                Raise(OnPinch, g);
            }
            if (c.x != pinchCentre_.x || c.y != pinchCentre_.y) {
                Gesture m = Make(first, c, now);
                m.deltaPosition = c - pinchCentre_;
                pinchCentre_ = c;
                Raise(OnTwoFingerDrag, m);
            }
        }
    }

    // 4. One-finger movement.
    if (!pinching_) {
        for (const Touch& t : touches) {
            if (t.phase != TouchPhase::Moved) continue;
            Finger* live = Find(t.fingerId);
            if (!live || live->noTap) continue;
            Finger& f = *live;
            const Vec2 total = t.position - f.start;
            // Stays set even if the finger returns to its start, which rules out a tap or long tap
            // for this touch.
            if (total.Length() > kTapMaxMove) f.moved = true;
            const bool starting = !f.swiping && !f.dragging;
            // f.last is not advanced while waiting, so the delta of the start event covers the
            // whole way from the touch-down point.
            if (starting && total.Length() <= kSwipeStartDistance) continue;
            // A finger that picked something at touch-down drags it; otherwise the movement is a
            // swipe.
            if (starting) (f.picked ? f.dragging : f.swiping) = true;
            Gesture g = Make(f, t.position, now);
            g.deltaPosition = g.swipeVector = t.position - f.last;
            f.last = t.position;
            const bool drag = f.dragging;
            Raise(starting ? (drag ? OnDragStart : OnSwipeStart) : (drag ? OnDrag : OnSwipe), g);
        }
    }

    // 5. Long taps.
    for (size_t i = 0; i < fingers_.size(); ++i) {
        Finger& f = fingers_[i];
        if (f.noTap || f.moved || f.longTapped || f.swiping || f.dragging) continue;
        if (now - f.startTime < kLongTapTime) continue;
        // Set before the event, so the long tap comes once per touch, while the finger is still
        // down, and its release is not also a tap.
        f.longTapped = true;
        Vec2 p = f.last;
        positionOf(f.id, p);
        Gesture g = Make(f, p, now);
        Raise(OnLongTap, g);
    }

    // 6. The wheel.
    const float w = input.wheelDelta();
    // Also entered without wheel movement while a wheel pinch is open, as the first still frame
    // closes it. Wheel values 1, 1, 0 give an opening OnPinch, two with delta 1, then OnPinchEnd.
    if (w != 0 || wheelPinching_) {
        Gesture g;
        g.position = g.startPosition = input.mousePosition();
        g.touchCount = int(fingers_.size());
        if (w == 0) {
            wheelPinching_ = false;
            Raise(OnPinchEnd, g);
        } else {
            if (!wheelPinching_) {
                wheelPinching_ = true;
                Gesture opening = g;
                Raise(OnPinch, opening);
            }
            g.pinchDelta = w;
            Raise(OnPinch, g);
        }
    }
}

}  // namespace eng
