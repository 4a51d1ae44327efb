/*
 * Turns platform touch ids and mouse events into small finger numbers and queues them on Input.
 * FingerFor hands out the numbers: a touch keeps its number in fingers_ from TouchDown to
 * TouchEnd, and mouseDown_ reserves 0 while the button is held. Moves and ends look the number up
 * without creating one.
 */
#include "engine/input/PointerMapper.h"

#include "engine/input/Input.h"

namespace eng {

int PointerMapper::FingerFor(int64_t touch, bool create) {
    if (auto it = fingers_.find(touch); it != fingers_.end()) return it->second;
    if (!create) return -1;
    auto used = [&](int f) {
        if (f == 0 && mouseDown_) return true;
        for (const auto& [id, finger] : fingers_)
            if (finger == f) return true;
        return false;
    };
    int n = 0;
    while (used(n)) ++n;
    fingers_[touch] = n;
    return n;
}

int PointerMapper::TouchDown(Input& in, int64_t touch, Vec2 p) {
    const int f = FingerFor(touch, true);
    in.QueuePointer(f, PointerPhase::Down, p);
    return f;
}

int PointerMapper::TouchMove(Input& in, int64_t touch, Vec2 p) {
    const int f = FingerFor(touch, false);
    if (f >= 0) in.QueuePointer(f, PointerPhase::Move, p);
    return f;
}

int PointerMapper::TouchEnd(Input& in, int64_t touch, Vec2 p, bool cancelled) {
    const int f = FingerFor(touch, false);
    if (f < 0) return -1;
    // The number is free again at once: if touches 7 and 9 hold 0 and 1 and 7 ends, the next touch
    // gets 0. Its Down is queued behind this Up, and Input applies events in order.
    fingers_.erase(touch);
    in.QueuePointer(f, cancelled ? PointerPhase::Cancel : PointerPhase::Up, p);
    return f;
}

int PointerMapper::MouseDown(Input& in, Vec2 p) {
    if (mouseDown_) return -1;
    mouseDown_ = true;
    in.QueuePointer(0, PointerPhase::Down, p);
    return 0;
}

int PointerMapper::MouseMove(Input& in, Vec2 p) {
    in.QueuePointer(0, PointerPhase::Move, p);
    return 0;
}

int PointerMapper::MouseUp(Input& in, Vec2 p) {
    if (!mouseDown_) return -1;
    mouseDown_ = false;
    in.QueuePointer(0, PointerPhase::Up, p);
    return 0;
}

void PointerMapper::CancelAll(Input& in) {
    in.QueueCancelAll();
    mouseDown_ = false;
    fingers_.clear();
}

}  // namespace eng
