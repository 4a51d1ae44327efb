/*
 * Collects pointer, key, text and wheel events in a queue and turns them into the state that is
 * read during a frame. BeginFrame ages the touches, clears the one-frame values and applies queued
 * events in order until Apply refuses one. The refused event and those behind it wait for the next
 * frame, so a finger's press and release that arrive together still show up in two frames. Mouse
 * state is then derived from one chosen touch, and EndFrame clears the one-frame values again.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace eng {

Input::Input() = default;

void Input::QueuePointer(int fingerId, PointerPhase phase, Vec2 screenPosition) {
    Event e;
    e.kind = Event::Kind::Pointer;
    e.finger = fingerId;
    e.phase = phase;
    e.position = screenPosition;
    queue_.push_back(std::move(e));
}

// Key::Count is dropped because Apply uses the key as an index into the key arrays.
void Input::QueueKey(Key key, bool down) {
    if (key == Key::Count) return;
    Event e;
    e.kind = Event::Kind::Key;
    e.key = key;
    e.down = down;
    queue_.push_back(std::move(e));
}

void Input::QueueText(const std::string& utf8) {
    if (utf8.empty()) return;
    Event e;
    e.kind = Event::Kind::Text;
    e.text = utf8;
    queue_.push_back(std::move(e));
}

void Input::QueueWheel(float pinchPixels) {
    if (pinchPixels == 0) return;
    Event e;
    e.kind = Event::Kind::Wheel;
    e.wheel = pinchPixels;
    queue_.push_back(std::move(e));
}

// Goes through the queue like the other events, so it ends the touches pressed before it and
// leaves later presses alone.
void Input::QueueCancelAll() {
    Event e;
    e.kind = Event::Kind::CancelAll;
    queue_.push_back(std::move(e));
}

void Input::BeginFrame() {
    double now = 0;
    if (Engine* e = Engine::TryCurrent()) now = e->time().unscaledTime();
    BeginFrame(now);
}

Touch* Input::FindTouch(int finger) {
    for (auto& t : touches_)
        if (t.fingerId == finger) return &t;
    return nullptr;
}

// The touch stays listed with its final phase until the next BeginFrame removes it; until then
// transitioned_ holds back a new press of the same finger.
void Input::EndTouch(Touch& t, TouchPhase phase) {
    t.phase = phase;
    transitioned_.insert(t.fingerId);
}

void Input::BeginFrame(double unscaledNow) {
    // The first frame has no earlier time to compare with, and a clock that steps back counts as
    // no time passed.
    frameDelta_ = timeSet_ ? float(std::max(0.0, unscaledNow - now_)) : 0.0f;
    now_ = unscaledNow;
    timeSet_ = true;

    // Touches that ended last frame leave the list; the others start the frame at rest.
    std::erase_if(touches_, [](const Touch& t) {
        return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
    });
    for (auto& t : touches_) {
        t.phase = TouchPhase::Stationary;
        t.deltaPosition = {};
    }
    transitioned_.clear();
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    text_.clear();
    wheel_ = 0;
    mouseDown_ = mouseUp_ = false;
    // Saved before the queue runs, since a hovering move writes mousePosition_ directly.
    const Vec2 pointerAtStart = mousePosition_;

    // Multi-touch may be off while several fingers are down: the first in the list stays and the
    // others are cancelled. ignored_ then swallows their remaining events until they lift.
    if (!multiTouch_ && touches_.size() > 1) {
        for (size_t i = 1; i < touches_.size(); ++i) {
            EndTouch(touches_[i], TouchPhase::Canceled);
            ignored_.insert(touches_[i].fingerId);
        }
    }

    while (!queue_.empty()) {
        if (!Apply(queue_.front())) break;
        queue_.pop_front();
    }

    // Began, Ended and Canceled take precedence over Moved. Moves that cancel out within the frame
    // leave the touch Stationary.
    for (auto& t : touches_)
        if (t.phase == TouchPhase::Stationary && (t.deltaPosition.x != 0 || t.deltaPosition.y != 0))
            t.phase = TouchPhase::Moved;

    // Mouse button 0 follows the first finger that went down while no finger was the mouse.
    if (mouseFinger_ >= 0) {
        Touch* t = FindTouch(mouseFinger_);
        if (!t || t->phase == TouchPhase::Ended || t->phase == TouchPhase::Canceled) {
            if (t) mousePosition_ = t->position;
            mouseHeld_ = false;
            mouseUp_ = true;
            mouseFinger_ = -1;
        } else {
            mousePosition_ = t->position;
        }
    }
    // Runs after the release above, so a finger that lands in the frame the mouse finger lifts
    // takes over at once, with mouseUp_ and mouseDown_ both set. A finger already resting on the
    // screen doesn't take over.
    if (mouseFinger_ < 0) {
        for (auto& t : touches_) {
            if (t.phase != TouchPhase::Began) continue;
            mouseFinger_ = t.fingerId;
            mouseHeld_ = mouseDown_ = true;
            mousePosition_ = t.position;
            break;
        }
    }
    // A press starts where the finger lands: no movement is reported for the jump to it.
    mouseDelta_ = mouseDown_ ? Vec2{} : mousePosition_ - pointerAtStart;
}

// Returns true when the event is used up, even if it changed nothing, and false when it must stay
// at the front of the queue for the next frame.
bool Input::Apply(const Event& e) {
    switch (e.kind) {
        case Event::Kind::Text:
            text_ += e.text;
            return true;
        case Event::Kind::Wheel:
            wheel_ += e.wheel;
            return true;
        case Event::Kind::Key: {
            size_t k = size_t(e.key);
            if (e.down == held_[k]) return true;  // key repeat, or an up without a down
            // One change per key and frame: a down, up and down queued together land in three
            // successive frames.
            if (down_[k] || up_[k]) return false;
            held_[k] = e.down;
            (e.down ? down_ : up_)[k] = true;
            return true;
        }
        case Event::Kind::CancelAll: {
            // A touch that began this frame is seen as Began first and cancelled in the next
            // frame.
            for (auto& t : touches_)
                if (t.phase == TouchPhase::Began) return false;
            for (auto& t : touches_)
                if (t.phase != TouchPhase::Ended && t.phase != TouchPhase::Canceled)
                    EndTouch(t, TouchPhase::Canceled);
            ignored_.clear();
            return true;
        }
        case Event::Kind::Pointer:
            break;
    }

    if (ignored_.count(e.finger)) {
        if (e.phase == PointerPhase::Up || e.phase == PointerPhase::Cancel)
            ignored_.erase(e.finger);
        return true;
    }
    Touch* t = FindTouch(e.finger);
    switch (e.phase) {
        case PointerPhase::Down: {
            // Tested before `t`, because a finger that lifted this frame is still listed and its
            // new press would otherwise be discarded as a repeated down.
            if (transitioned_.count(e.finger)) return false;
            if (t) return true;  // already down: a repeated down changes nothing
            if (!multiTouch_ && !touches_.empty()) {
                bool anyHeld = std::any_of(touches_.begin(), touches_.end(), [](const Touch& o) {
                    return o.phase != TouchPhase::Ended && o.phase != TouchPhase::Canceled;
                });
                if (!anyHeld) return false;  // the last finger lifts this frame: next frame
                ignored_.insert(e.finger);
                return true;
            }
            Touch n;
            n.fingerId = e.finger;
            n.phase = TouchPhase::Began;
            n.position = n.rawStartPosition = e.position;
            n.startTime = now_;
            touches_.push_back(n);
            transitioned_.insert(e.finger);
            return true;
        }
        case PointerPhase::Move:
            if (!t) {
                // A pointer that is not pressed (the desktop mouse hovering).
                if (mouseFinger_ < 0) mousePosition_ = e.position;
                return true;
            }
            // The landing frame reports the landing point without movement; a move that follows it
            // waits.
            if (transitioned_.count(e.finger)) return false;
            // Adds up over the frame: moves from x 100 to 104 and then to 110 give 10.
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            return true;
        case PointerPhase::Up:
        case PointerPhase::Cancel:
            if (!t) return true;
            if (transitioned_.count(e.finger)) return false;
            t->deltaPosition += e.position - t->position;
            t->position = e.position;
            EndTouch(*t, e.phase == PointerPhase::Up ? TouchPhase::Ended : TouchPhase::Canceled);
            return true;
    }
    return true;
}

// Held keys, touches and the mouse position are left as they are and carry over to the next frame.
void Input::EndFrame() {
    std::fill(std::begin(down_), std::end(down_), false);
    std::fill(std::begin(up_), std::end(up_), false);
    text_.clear();
    wheel_ = 0;
    mouseDown_ = mouseUp_ = false;
}

const Touch& Input::GetTouch(int index) const {
    if (index < 0 || index >= int(touches_.size())) {
        // Static because the function returns a reference, which must outlive the call.
        static const Touch none{0, TouchPhase::Canceled, {}, {}, {}, 0};
        Log::Error("Input.GetTouch(", index, "): index out of range (touchCount ", touches_.size(),
                   ")");
        return none;
    }
    return touches_[size_t(index)];
}

float Input::GetAxis(std::string_view name) const {
    if (name == "Mouse X") return mouseDelta_.x * kMouseAxisPerPixel;
    if (name == "Mouse Y") return mouseDelta_.y * kMouseAxisPerPixel;
    // Remembering the name keeps a caller that asks in every frame from filling the log.
    if (!unknownAxes_.count(name)) {
        unknownAxes_.emplace(name);
        Log::Error("Input: unknown axis '", std::string(name), "'; it reads 0");
    }
    return 0;
}

}  // namespace eng
