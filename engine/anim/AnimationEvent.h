// An animation event: a named call with arguments, raised by an animator when the playhead of a
// clip passes the event's time. Delivered to Behaviour::OnAnimationEvent on the animator's object.
#pragma once

#include <string>

namespace eng {

struct AnimationEvent {
    std::string function;  // the name the receiving behaviour dispatches on ("OnReadyEat")
    int intParameter = 0;
    float floatParameter = 0;
    std::string stringParameter;
};

}  // namespace eng
