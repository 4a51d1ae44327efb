// AnimatorController: the content an Animator plays. Parameters, clips (keyframed transform
// curves and events) and layers (one small state machine each), read from a JSON file under
// content/animators/ and shared, read-only, by every animator that names it.
//
// File format (content/animators/<Name>.json; unknown keys are ignored, so a file may carry its
// own notes such as "about" or "bones"):
//
//   {
//     "parameters": {                 name -> default; the JSON type gives the kind:
//       "IsPlay": false,              a flag: bool parameter
//       "WaitSpeed": 1.0,             a number: float parameter
//       "Level": {"int": 0},          a whole number: integer parameter
//       "Hit": "trigger"              a trigger: set by SetTrigger, consumed by a transition
//     },
//     "clips": {
//       "Bite": {
//         "length": 0.5,              seconds at speed 1 (0: a clip that is over at once)
//         "loop": false,              a looping clip wraps; a plain one holds its last frame
//         "curves": {                 child path (below the animator's object) -> channels
//           "骨架/UpperArm.L": {
//             "rotation": [[0, [-20, 0, 0]], [0.25, [-75, 0, 10]], [0.5, [-20, 0, 0]]]
//           }                         channels: "position", "rotation" (Euler degrees),
//         },                          "scale"; keys [time, [x, y, z]], linear in between,
//                                     held before the first and after the last key
//         "events": [                 raised when the playhead passes `time`
//           {"time": 0.25, "function": "OnReadyEat", "int": 1, "float": 0, "string": ""}
//         ]
//       }
//     },
//     "layers": [                     evaluated in order; a later layer overrides an earlier
//       {                             one on a channel both animate
//         "name": "Base",
//         "while": "IsBoth",          optional bool parameter: the layer runs while it is
//                                     true; otherwise it rests (no time, no events, its
//                                     channels back at their rest pose) and starts again from
//                                     its default state when it wakes
//         "default": "Idle",
//         "states": {"Pause": {"clip": "Pause", "speed": "WaitSpeed"}},
//                                     "speed": a float parameter's name or a number (default 1)
//         "transitions": [            tried in this order; the first that applies is taken
//           {"from": "Pause", "to": "Bite", "exit": 1, "when": ["IsPlay"]},
//           {"from": "*", "to": "Idle", "when": ["!IsPlay", "Level > 2", "Hit"]}
//         ]
//       }
//     ]
//   }
//
// Transitions are instantaneous. "from": "*" is any state (never re-entering the state it is
// in). "exit" is a normalized time of the source state (1 = the end of its clip); the
// transition is tested when the state reaches it, and for a looping clip again at the same
// point of every later loop; a plain clip that has ended keeps testing it every frame. Without
// "exit" a transition is taken as soon as its conditions hold. Conditions ("when", all must
// hold): "Name" (bool true, or trigger set), "!Name" (bool false), "Name > v", "Name < v",
// "Name == v", "Name != v" (float or integer parameters).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/anim/AnimationEvent.h"
#include "engine/core/Math.h"

namespace eng {

class AnimatorController {
  public:
    enum class ParamType { Bool, Float, Int, Trigger };
    struct Parameter {
        std::string name;
        ParamType type = ParamType::Float;
        float defaultValue = 0;  // bools and triggers: 0 or 1
    };

    enum class Channel { Position, Rotation, Scale };
    // One animated channel of one object; curves of every clip that animate it share it.
    struct Binding {
        std::string path;
        Channel channel = Channel::Position;
    };
    struct Key {
        float time = 0;
        Vec3 value;
    };
    struct Curve {
        int binding = 0;
        std::vector<Key> keys;  // sorted by time, at least one
        Vec3 Evaluate(float time) const;
    };
    struct ClipEvent {
        float time = 0;
        AnimationEvent event;
    };
    struct Clip {
        std::string name;
        float length = 0;
        bool loop = false;
        std::vector<Curve> curves;
        std::vector<ClipEvent> events;  // sorted by time (file order among equal times)
    };

    struct Condition {
        enum class Op { IsTrue, IsFalse, Greater, Less, Equal, NotEqual };
        int param = 0;
        Op op = Op::IsTrue;
        float value = 0;
    };
    struct Transition {
        int from = -1;  // -1: any state
        int to = 0;
        float exit = -1;  // normalized exit time, < 0: none
        std::vector<Condition> conditions;
    };
    struct State {
        std::string name;
        int clip = 0;
        int speedParam = -1;  // float parameter multiplying the speed, or -1
        float speed = 1;
        // The layer's transitions that may leave this state (from it, or from any state to
        // another), as indices in their order: the state machine tries only these.
        std::vector<int> outgoing;
    };
    struct Layer {
        std::string name;
        int whileParam = -1;  // bool parameter that switches the layer on, or -1: always on
        int defaultState = 0;
        std::vector<State> states;
        std::vector<Transition> transitions;
    };

    // Reads a controller; on failure returns null and sets `error` to a message naming the
    // place in the file ("layers[0].transitions[2]: unknown state 'Bitee'").
    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& doc,
                                                        std::string& error);

    const std::vector<Parameter>& parameters() const { return parameters_; }
    const std::vector<Binding>& bindings() const { return bindings_; }
    const std::vector<Clip>& clips() const { return clips_; }
    const std::vector<Layer>& layers() const { return layers_; }
    // Index of a parameter, or -1.
    int FindParameter(std::string_view name) const;
    int FindClip(const std::string& name) const;

    // The file it came from, for messages ("content/animators/Eater.json").
    const std::string& source() const { return source_; }
    void SetSource(std::string s) { source_ = std::move(s); }

  private:
    Condition ParseCondition(const std::string& text, const std::string& where) const;

    std::vector<Parameter> parameters_;
    std::vector<Binding> bindings_;
    std::vector<Clip> clips_;
    std::vector<Layer> layers_;
    std::string source_;
};

}  // namespace eng
