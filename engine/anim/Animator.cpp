#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Serialization.h"
#include "engine/core/Transform.h"

namespace eng {

ENG_REGISTER_COMPONENT(Animator);

namespace {

using Ctrl = AnimatorController;

// State changes one layer may make in one frame; beyond, the rest of the frame's time is dropped
// (a controller whose transitions chase each other cannot hang the frame).
constexpr int kMaxStepsPerFrame = 512;
// Loops of one clip walked for events within one step.
constexpr long kMaxLoopsPerStep = 100000;
// Normalized times closer than this are the same point.
constexpr double kSamePoint = 1e-9;

constexpr int kKindBool = int(Ctrl::ParamType::Bool);
constexpr int kKindFloat = int(Ctrl::ParamType::Float);
constexpr int kKindInt = int(Ctrl::ParamType::Int);
constexpr int kKindTrigger = int(Ctrl::ParamType::Trigger);

const char* KindName(int kind) {
    switch (kind) {
        case kKindBool:
            return "bool";
        case kKindFloat:
            return "float";
        case kKindInt:
            return "integer";
        default:
            return "trigger";
    }
}

// CurrentStateName returns a reference, so its empty answer must be an object that outlives the
// call.
const std::string kNoState;

}  // namespace

// One controller binding resolved to a transform, with the values that transform had when it was
// bound. Entries stand at the same index as the controller's bindings, which is how a curve finds
// its target.
struct Animator::Bound {
    Ref<Transform> target;
    Vec3 restValue;  // position or scale
    // The rest rotation is kept twice: restRotation is what gets written, and restNormalized is
    // what the transform's rotation is compared with.
    Quat restRotation, restNormalized;
    Vec3 pose;  // this frame's value from a running layer (Euler angles for rotations)
    bool posed = false;
    // The last rotation made from angles: a bone whose curve holds still (most bones of most
    // clips) is not turned into a rotation again every frame.
    bool turned = false;
    Vec3 turnedAngles;
    Quat turnedRotation, turnedNormalized;
};

Animator::Animator() {
    SetReceivesUpdates(false);  // the animation system advances it
}
Animator::~Animator() = default;

void Animator::OnAttached() {
    Behaviour::OnAttached();
    if (Engine* e = Engine::TryCurrent()) e->animation().Register(this);
}

void Animator::OnDetached() {
    // The last advance's pose stays on the bones that outlive the animator.
    if (posePending_ && controller_) CatchUp();
    detached_ = true;
    if (Engine* e = Engine::TryCurrent()) e->animation().Unregister(this);
    Behaviour::OnDetached();
}

void Animator::Deserialize(FieldReader& fields) {
    std::string name;
    if (fields.Read("controller", name) && !name.empty()) SetController(name);
    fields.Read("speed", speed);
}

bool Animator::SetController(const std::string& name) {
    Engine* e = Engine::TryCurrent();
    auto c = e ? e->animation().LoadController(name) : nullptr;
    // A failed load passes null on, which drops the controller played so far as well.
    SetController(c);
    return c != nullptr;
}

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    RestorePose();
    controller_ = std::move(controller);
    ++generation_;
    params_.clear();
    ++paramsVersion_;
    layers_.clear();
    shown_.clear();
    bound_.clear();
    bound_done_ = false;
    reported_.clear();
    if (!controller_) return;
    for (const auto& p : controller_->parameters()) params_.push_back(p.defaultValue);
    layers_.resize(controller_->layers().size());
    shown_.resize(layers_.size());
}

// ------------------------------------------------------------------ parameters

int Animator::Param(std::string_view name, int kind, const char* what) const {
    // An unknown name and a wrong type both end as -1, which the setters ignore and the getters
    // turn into false or 0. The log key joins method and name, so a mistake made every frame is
    // reported once per method until the controller changes.
    int i = controller_ ? controller_->FindParameter(name) : -1;
    std::string problem;
    if (i < 0) {
        problem = "does not exist";
    } else if (int(controller_->parameters()[size_t(i)].type) != kind) {
        problem = std::string("is not a ") + KindName(kind) + " parameter";
        i = -1;
    }
    if (i < 0) {
        std::string key = std::string(what) + "/" + std::string(name);
        if (std::find(reported_.begin(), reported_.end(), key) == reported_.end()) {
            reported_.push_back(key);
            Log::Error("Animator.", what, ": parameter '", std::string(name), "' ", problem, " (",
                       gameObject() ? transform()->GetPath() : std::string("?"), ")");
        }
    }
    return i;
}

void Animator::SetBool(std::string_view name, bool value) {
    if (int i = Param(name, kKindBool, "SetBool"); i >= 0) WriteParam(i, value ? 1.0f : 0.0f);
}
bool Animator::GetBool(std::string_view name) const {
    int i = Param(name, kKindBool, "GetBool");
    return i >= 0 && params_[size_t(i)] != 0;
}
void Animator::SetFloat(std::string_view name, float value) {
    if (int i = Param(name, kKindFloat, "SetFloat"); i >= 0) WriteParam(i, value);
}
float Animator::GetFloat(std::string_view name) const {
    int i = Param(name, kKindFloat, "GetFloat");
    return i >= 0 ? params_[size_t(i)] : 0.0f;
}
void Animator::SetInteger(std::string_view name, int value) {
    if (int i = Param(name, kKindInt, "SetInteger"); i >= 0) WriteParam(i, float(value));
}
int Animator::GetInteger(std::string_view name) const {
    int i = Param(name, kKindInt, "GetInteger");
    return i >= 0 ? int(params_[size_t(i)]) : 0;
}
void Animator::SetTrigger(std::string_view name) {
    if (int i = Param(name, kKindTrigger, "SetTrigger"); i >= 0) WriteParam(i, 1);
}
void Animator::ResetTrigger(std::string_view name) {
    if (int i = Param(name, kKindTrigger, "ResetTrigger"); i >= 0) WriteParam(i, 0);
}
bool Animator::HasParameter(std::string_view name) const {
    return controller_ && controller_->FindParameter(name) >= 0;
}

// ------------------------------------------------------------------ inspection

const std::string& Animator::CurrentStateName(int layer) const {
    if (!controller_ || layer < 0 || layer >= layerCount()) return kNoState;
    const auto& l = controller_->layers()[size_t(layer)];
    return l.states[size_t(layers_[size_t(layer)].state)].name;
}

double Animator::NormalizedTime(int layer) const {
    if (layer < 0 || layer >= layerCount()) return 0;
    // Looping clips keep counting, so 2.25 means a quarter of the way through the third pass; a
    // plain clip stops at 1.
    return layers_[size_t(layer)].normalized;
}

bool Animator::IsLayerActive(int layer) const {
    return layer >= 0 && layer < layerCount() && layers_[size_t(layer)].active;
}

// ------------------------------------------------------------------ state machines

bool Animator::Stopped(uint32_t gen) const {
    // Asked after each receiver call. Once it is true, layers_ and params_ may belong to another
    // controller and must not be indexed by the running advance.
    return detached_ || generation_ != gen || IsDestroyRequested() || !isActiveAndEnabled();
}

void Animator::Enter(LayerRun& run, int state) {
    run.state = state;
    run.normalized = 0;
    run.fresh = true;
    run.quiet = false;
}

void Animator::Advance(float dt) {
    if (!controller_ || detached_) return;
    if (!bound_done_) Bind();
    // Only event receivers can replace the controller, and Deliver keeps the one being played
    // alive while they run; when it was replaced the advance stops (its generation changed).
    const AnimatorController& c = *controller_;
    const uint32_t gen = generation_;
    const double budget = double(dt) * std::max(0.0f, speed);
    const size_t layerCount = c.layers().size();
    for (size_t i = 0; i < layerCount; ++i) {
        const auto& layer = c.layers()[i];
        LayerRun& run = layers_[i];
        bool on = layer.whileParam < 0 || params_[size_t(layer.whileParam)] != 0;
        if (!on) {
            run.active = false;
            continue;
        }
        if (!run.active) {
            run.active = true;
            Enter(run, layer.defaultState);
        }
        if (Coast(run, budget)) continue;
        if (!AdvanceLayer(c, i, budget, gen)) return;
    }
    Engine* e = Engine::TryCurrent();
    if (e && e->lazyVisuals()) {
        DeferPose();
    } else {
        EndPending();
        ApplyPose(c, layers_);
    }
}

// The frame of a layer inside its quiet stretch: AdvanceLayer would find no transition due, stop
// short of the stop point and pass no event, so it would only move the playhead, by exactly this
// computation. False: the full step decides.
bool Animator::Coast(LayerRun& run, double budget) const {
    if (!run.quiet || run.fresh || run.quietParams != paramsVersion_ || !(budget > 0)) return false;
    const double n = run.normalized;
    if (!(n + kSamePoint < run.quietDue)) return false;
    const double needed = (run.quietStop - n) / run.quietPerSecond;
    if (!(budget < needed)) return false;
    const double target = n + budget * run.quietPerSecond;
    if (!(target < run.quietEvent)) return false;
    run.normalized = target;
    return true;
}

// Records the quiet stretch after a full step that found nothing due at `from` (with the
// parameters at version `params`) and moved the playhead towards `stop` without reaching it. Only
// the simple shapes are recorded: a plain clip, or a looping one without events and exit points.
void Animator::NoteQuiet(const AnimatorController& c, size_t li, double from, double stop,
                         double perSecond, uint32_t params) {
    LayerRun& run = layers_[li];
    run.quiet = false;
    const Ctrl::Layer& layer = c.layers()[li];
    const Ctrl::State& st = layer.states[size_t(run.state)];
    const Ctrl::Clip& clip = c.clips()[size_t(st.clip)];
    double due = HUGE_VAL;
    for (int ti : st.outgoing) {
        const Ctrl::Transition& tr = layer.transitions[size_t(ti)];
        if (tr.exit < 0) continue;
        if (clip.loop) return;
        // The exit points still ahead; those behind were tested at `from` and did not hold.
        double p = std::min(tr.exit, 1.0f);
        if (p > from + kSamePoint) due = std::min(due, p);
    }
    double event = HUGE_VAL;
    if (!clip.events.empty()) {
        if (clip.loop || run.normalized >= 1) return;
        for (const auto& ev : clip.events) {
            double p = 0.0 + double(ev.time) / double(clip.length);
            if (p > run.normalized) event = std::min(event, p);
        }
    }
    run.quiet = true;
    run.quietParams = params;
    run.quietStop = stop;
    run.quietPerSecond = perSecond;
    run.quietDue = due;
    run.quietEvent = event;
}

bool Animator::AdvanceLayer(const AnimatorController& c, size_t li, double budget, uint32_t gen) {
    const Ctrl::Layer& layer = c.layers()[li];
    auto holds = [&](const Ctrl::Transition& tr) {
        for (const auto& cond : tr.conditions) {
            float v = params_[size_t(cond.param)];
            bool ok = false;
            switch (cond.op) {
                case Ctrl::Condition::Op::IsTrue:
                    ok = v != 0;
                    break;
                case Ctrl::Condition::Op::IsFalse:
                    ok = v == 0;
                    break;
                case Ctrl::Condition::Op::Greater:
                    ok = v > cond.value;
                    break;
                case Ctrl::Condition::Op::Less:
                    ok = v < cond.value;
                    break;
                case Ctrl::Condition::Op::Equal:
                    ok = v == cond.value;
                    break;
                case Ctrl::Condition::Op::NotEqual:
                    ok = v != cond.value;
                    break;
            }
            if (!ok) return false;
        }
        return true;
    };
    auto take = [&](LayerRun& run, const Ctrl::Transition& tr) {
        for (const auto& cond : tr.conditions)
            if (c.parameters()[size_t(cond.param)].type == Ctrl::ParamType::Trigger)
                WriteParam(cond.param, 0);
        Enter(run, tr.to);
    };

    for (int step = 0; step < kMaxStepsPerFrame; ++step) {
        LayerRun& run = layers_[li];
        const Ctrl::State& st = layer.states[size_t(run.state)];
        const Ctrl::Clip& clip = c.clips()[size_t(st.clip)];
        if (run.fresh) {
            run.fresh = false;
            for (const auto& ev : clip.events) {
                if (ev.time > 0) break;
                if (!Deliver(ev.event, gen)) return false;
            }
        }
        LayerRun& r = layers_[li];
        // Transitions due now: those without exit time whose conditions hold, and those of a
        // plain clip whose exit point has been reached.
        const Ctrl::Transition* due = nullptr;
        for (int ti : st.outgoing) {
            const Ctrl::Transition& tr = layer.transitions[size_t(ti)];
            if (tr.exit >= 0 && (clip.loop || r.normalized + kSamePoint < std::min(tr.exit, 1.0f)))
                continue;
            if (holds(tr)) {
                due = &tr;
                break;
            }
        }
        if (due) {
            take(r, *due);
            continue;
        }
        double rate = double(st.speed) * (st.speedParam >= 0 ? params_[size_t(st.speedParam)] : 1);
        if (!(rate > 0) || !(budget > 0)) return true;
        if (clip.length <= 0) {
            // A zero-length clip is over as soon as it is entered.
            if (r.normalized < 1) {
                r.normalized = 1;
                continue;
            }
            return true;
        }
        // The next point where something may happen: an exit point of a looping clip, or the
        // end of a plain clip.
        double stop = clip.loop ? HUGE_VAL : 1.0;
        if (clip.loop) {
            for (int ti : st.outgoing) {
                const Ctrl::Transition& tr = layer.transitions[size_t(ti)];
                if (tr.exit < 0) continue;
                double k = std::max(0.0, std::floor(r.normalized - tr.exit) + 1);
                double p = tr.exit + k;
                if (p <= r.normalized + kSamePoint) p += 1;
                stop = std::min(stop, p);
            }
        } else {
            for (int ti : st.outgoing) {
                const Ctrl::Transition& tr = layer.transitions[size_t(ti)];
                if (tr.exit < 0) continue;
                double p = std::min(tr.exit, 1.0f);
                if (p > r.normalized + kSamePoint) stop = std::min(stop, p);
            }
        }
        if (stop <= r.normalized) return true;  // a plain clip at its end holds
        const double perSecond = rate / clip.length;
        const double needed = (stop - r.normalized) / perSecond;
        if (budget < needed) {
            const double from = r.normalized;
            const uint32_t params = paramsVersion_;
            if (!MoveTo(c, li, st.clip, from + budget * perSecond, gen)) return false;
            NoteQuiet(c, li, from, stop, perSecond, params);
            return true;
        }
        budget -= needed;
        if (!MoveTo(c, li, st.clip, stop, gen)) return false;
        if (clip.loop) {
            LayerRun& at = layers_[li];
            for (int ti : layer.states[size_t(at.state)].outgoing) {
                const Ctrl::Transition& tr = layer.transitions[size_t(ti)];
                if (tr.exit < 0) continue;
                double off = at.normalized - tr.exit;
                if (off < -kSamePoint || std::fabs(off - std::round(off)) > kSamePoint) continue;
                if (holds(tr)) {
                    due = &tr;
                    break;
                }
            }
            if (due) take(at, *due);
        }
    }
    return true;
}

// Moves a layer forward and delivers the events after the old position up to and including the new
// one, so an event on the border of two moves is raised once. Returns false when a receiver ended
// the advance.
bool Animator::MoveTo(const AnimatorController& c, size_t li, int clipIndex, double target,
                      uint32_t gen) {
    const Ctrl::Clip& clip = c.clips()[size_t(clipIndex)];
    const double from = layers_[li].normalized;
    if (!clip.events.empty()) {
        const long first = long(std::floor(from));
        const long last =
            clip.loop ? std::min(long(std::floor(target)), first + kMaxLoopsPerStep) : 0;
        // Each pass repeats the events one unit later. For an event at 0.5 seconds of a 2-second
        // looping clip, moving from 0.9 to 2.3 covers k = 0 to 2: 0.25 is behind, 1.25 and 2.25
        // are delivered.
        for (long k = std::max(0L, first); k <= last; ++k) {
            for (const auto& ev : clip.events) {
                double p = double(k) + double(ev.time) / double(clip.length);
                if (p <= from || p > target) continue;
                // Set before the call, so a receiver that asks for NormalizedTime gets the event's
                // own position.
                layers_[li].normalized = p;
                if (!Deliver(ev.event, gen)) return false;
            }
        }
    }
    layers_[li].normalized = target;
    return true;
}

bool Animator::Deliver(const AnimationEvent& e, uint32_t gen) {
    GameObject* go = gameObject();
    // The object and each receiver are held while the event is delivered, so even a receiver
    // that tears the object down leaves nothing dangling here.
    std::shared_ptr<Object> keepObject = go->weak_from_this().lock();
    // The animator itself and the controller that holds `e` are held as well: a receiver may
    // remove the animator or replace its controller.
    std::shared_ptr<Object> keepSelf = weak_from_this().lock();
    std::shared_ptr<const AnimatorController> keepController = controller_;
    const auto& comps = go->components();
    const size_t n = comps.size();
    for (size_t i = 0; i < n && i < comps.size(); ++i) {
        std::shared_ptr<Component> keep = comps[i];
        Behaviour* b = AsBehaviour(keep.get());
        if (!b || !b->isActiveAndEnabled()) continue;
        b->OnAnimationEvent(e);
        if (Stopped(gen)) return false;
    }
    return !Stopped(gen);
}

// ------------------------------------------------------------------ pose

void Animator::Bind() {
    EndPending();
    bound_done_ = true;
    bound_.clear();
    if (!controller_) return;
    bound_.resize(controller_->bindings().size());
    for (size_t i = 0; i < bound_.size(); ++i) {
        const auto& def = controller_->bindings()[i];
        Transform* t = transform()->Find(def.path);
        if (!t) {
            Log::Error(controller_->source(), ": no object '", def.path, "' below '",
                       transform()->GetPath(), "'");
            continue;
        }
        Bound& b = bound_[i];
        b.target = t;
        b.restValue = def.channel == Ctrl::Channel::Scale ? t->localScale() : t->localPosition();
        b.restRotation = t->localRotation();
        b.restNormalized = b.restRotation.Normalized();
    }
}

void Animator::RestorePose() {
    if (!controller_) return;
    EndPending();  // every channel is set back below
    for (size_t i = 0; i < bound_.size(); ++i) {
        Transform* t = bound_[i].target.get();
        if (!t) continue;
        switch (controller_->bindings()[i].channel) {
            case Ctrl::Channel::Position:
                t->SetLocalPosition(bound_[i].restValue);
                break;
            case Ctrl::Channel::Rotation:
                t->SetLocalRotation(bound_[i].restRotation);
                break;
            case Ctrl::Channel::Scale:
                t->SetLocalScale(bound_[i].restValue);
                break;
        }
    }
}

void Animator::Rebind() {
    // Restoring first matters: the next advance saves the current transform values as rest values,
    // and these must not be a frame of the animation.
    RestorePose();
    bound_.clear();
    bound_done_ = false;
}

void Animator::DeferPose() {
    // Only the playheads are copied (the pose needs nothing else); SetController gave both lists
    // the controller's layer count.
    auto to = shown_.begin();
    for (auto from = layers_.cbegin(); from != layers_.cend(); ++from, ++to) {
        to->state = from->state;
        to->normalized = from->normalized;
        to->active = from->active;
    }
    if (posePending_) return;
    posePending_ = true;
    for (Bound& b : bound_)
        if (Transform* t = b.target.get()) t->SetPending(this);
}

void Animator::EndPending() {
    if (!posePending_) return;
    posePending_ = false;
    for (Bound& b : bound_)
        if (Transform* t = b.target.get()) t->ClearPending(this);
}

void Animator::CatchUp() {
    EndPending();
    if (controller_ && shown_.size() == controller_->layers().size())
        ApplyPose(*controller_, shown_);
}

void Animator::ApplyPose(const AnimatorController& c, const std::vector<LayerRun>& layers) {
    for (Bound& b : bound_) b.posed = false;
    for (size_t li = 0; li < c.layers().size(); ++li) {
        const LayerRun& run = layers[li];
        if (!run.active) continue;
        const Ctrl::State& st = c.layers()[li].states[size_t(run.state)];
        const Ctrl::Clip& clip = c.clips()[size_t(st.clip)];
        double n = run.normalized;
        double frac = clip.loop ? n - std::floor(n) : std::min(n, 1.0);
        auto time = float(frac * clip.length);
        for (const auto& curve : clip.curves) {
            Bound& b = bound_[size_t(curve.binding)];
            b.pose = curve.Evaluate(time);
            b.posed = true;
        }
    }
    for (size_t i = 0; i < bound_.size(); ++i) {
        Bound& b = bound_[i];
        Transform* t = b.target.get();
        if (!t) continue;
        // A value the transform already holds is not written again: a write makes the world
        // matrices of the whole subtree stale (a paused clip or a bone at rest costs nothing).
        switch (c.bindings()[i].channel) {
            case Ctrl::Channel::Position: {
                const Vec3 v = b.posed ? b.pose : b.restValue;
                if (!(t->localPosition() == v)) t->SetLocalPosition(v);
                break;
            }
            case Ctrl::Channel::Rotation: {
                if (!b.posed) {
                    if (!(t->localRotation() == b.restNormalized))
                        t->SetLocalRotation(b.restRotation);
                    break;
                }
                if (!b.turned || !(b.turnedAngles == b.pose)) {
                    b.turned = true;
                    b.turnedAngles = b.pose;
                    b.turnedRotation = Quat::Euler(b.pose);
                    b.turnedNormalized = b.turnedRotation.Normalized();
                }
                if (!(t->localRotation() == b.turnedNormalized))
                    t->SetLocalRotation(b.turnedRotation);
                break;
            }
            case Ctrl::Channel::Scale: {
                const Vec3 v = b.posed ? b.pose : b.restValue;
                if (!(t->localScale() == v)) t->SetLocalScale(v);
                break;
            }
        }
    }
}

}  // namespace eng
