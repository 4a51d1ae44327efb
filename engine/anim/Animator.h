// Animator: plays an AnimatorController on the object it sits on (registered for data files as
// "Animator").
//
//   {"type": "Animator", "controller": "Animators/Eater", "speed": 1}
//
// reads content/animators/Eater.json (see AnimatorController.h for the format) through the
// engine's cache, so every animator naming the same controller shares one copy.
//
// Timing: the AnimationSystem advances every active and enabled animator once a frame, by game
// time, after routines and before LateUpdate (stage 8, see Engine.h). Within one advance each
// layer runs its state machine through as many states as the frame's time covers (a pause of
// 0.01 s and a bite of 0.005 s both fit in a 1/60 s frame, with the leftover carried on), bounded
// to a few hundred state changes per layer and frame. Events fire exactly once each time the
// playhead passes their time, in time order, also when a clip loops several times within one
// frame; events at time 0 fire when the state is entered. A state at speed 0 holds still. After
// the state machines have run, the curves of each running layer's current clip are written to
// the objects they name (a later layer wins on a shared channel); every channel the controller
// animates and no running layer drives is set back to its rest pose, the value it had when the
// animator first found it. The animator owns those channels: it writes them every frame.
//
// Events are delivered, as they happen, to every active and enabled Behaviour on the animator's
// object (Behaviour::OnAnimationEvent). A receiver may change parameters (the state machine sees
// the change at once), switch the controller, disable or destroy the animator or its object:
// the animator then stops for the rest of the frame.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationEvent.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Transform.h"

namespace eng {

class AnimatorController;

class Animator : public Behaviour, private TransformCatchUp {
  public:
    Animator();
    ~Animator() override;

    void Deserialize(FieldReader& fields) override;

    // Loads a controller by name ("Animators/Eater": content/animators/Eater.json). False (logged)
    // when it cannot be read; the animator then plays nothing.
    bool SetController(const std::string& name);
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return controller_.get(); }

    // Parameters by name. An unknown name, or one of another kind, is reported once per name and
    // ignored; the getters then return false / 0.
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetInteger(std::string_view name, int value);
    int GetInteger(std::string_view name) const;
    // Sets a trigger; the first transition that tests it consumes it.
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool HasParameter(std::string_view name) const;

    // Playback speed of the whole animator, multiplying every state's own speed (0 holds it;
    // negative counts as 0).
    float speed = 1;

    // ---- inspection
    int layerCount() const { return int(layers_.size()); }
    // The current state of a layer ("" without a controller or for a bad index).
    const std::string& CurrentStateName(int layer = 0) const;
    bool IsInState(int layer, std::string_view state) const {
        return CurrentStateName(layer) == state;
    }
    // Time in the current state in units of its clip's length (1.5: one loop and a half).
    double NormalizedTime(int layer = 0) const;
    // Whether the layer runs (its "while" parameter is true) as of the last advance.
    bool IsLayerActive(int layer) const;
    // Finds the animated objects again (after the hierarchy below the animator changed). The
    // channels found before are first set back to their rest pose.
    void Rebind();

    // Advances by `dt` seconds of game time and applies the pose (the AnimationSystem calls it).
    void Advance(float dt);

  protected:
    void OnAttached() override;
    void OnDetached() override;

  private:
    struct LayerRun {
        int state = 0;
        double normalized = 0;
        bool fresh = false;  // just entered: its time-0 events are due
        bool active = false;
        // A quiet stretch of the current state, found by the last full step: while the parameters
        // are as they were then, no transition applies before the playhead reaches `quietDue`,
        // the step's stop point is `quietStop`, and no event lies before `quietEvent`. A frame
        // that stays inside it only moves the playhead (see Coast).
        bool quiet = false;
        uint32_t quietParams = 0;
        double quietStop = 0, quietPerSecond = 0, quietDue = 0, quietEvent = 0;
    };
    struct Bound;

    int Param(std::string_view name, int kind, const char* what) const;
    void Enter(LayerRun& run, int state);
    bool AdvanceLayer(const AnimatorController& c, size_t layer, double budget, uint32_t gen);
    bool Coast(LayerRun& run, double budget) const;
    void NoteQuiet(const AnimatorController& c, size_t layer, double from, double stop,
                   double perSecond, uint32_t params);
    void WriteParam(int i, float value) {
        params_[size_t(i)] = value;
        ++paramsVersion_;
    }
    bool MoveTo(const AnimatorController& c, size_t layer, int clip, double target, uint32_t gen);
    bool Deliver(const AnimationEvent& e, uint32_t gen);
    bool Stopped(uint32_t gen) const;
    void Bind();
    void RestorePose();
    void ApplyPose(const AnimatorController& c, const std::vector<LayerRun>& layers);
    // Leaves this advance's pose to be written when one of its transforms is read.
    void DeferPose();
    void EndPending();
    void CatchUp() override;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<float> params_;
    std::vector<LayerRun> layers_;
    std::vector<Bound> bound_;
    // The playheads of the last advance whose pose is still to be written (see DeferPose).
    std::vector<LayerRun> shown_;
    bool posePending_ = false;
    bool bound_done_ = false;
    bool detached_ = false;
    uint32_t generation_ = 0;     // changes with the controller: an advance in progress stops
    uint32_t paramsVersion_ = 0;  // changes with every write of a parameter
    mutable std::vector<std::string> reported_;
};

}  // namespace eng
