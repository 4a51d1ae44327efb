// Internal to engine/tween: the record behind a tween handle and the value bindings ("plugins")
// that read and write the tweened value. Game code uses Tween.h.
#pragma once

#include <cmath>
#include <cstdint>
#include <functional>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"

namespace eng::tween_internal {

constexpr uint32_t kNoSlot = 0xffffffffu;

enum class State : uint8_t {
    Free,   // unused slot
    Alive,  // running, paused or waiting out its delay
    Done,   // completed or killed; released at the next sweep
};

enum Callback : int {
    kOnStart = 0,
    kOnUpdate,
    kOnStepComplete,
    kOnComplete,
    kOnKill,
    kCallbackCount
};

// Reads the start value from the target and writes interpolated values. Lives inside the Core
// (placement-constructed), so creating a tween does not allocate once the slots are warm.
class Plugin {
  public:
    virtual ~Plugin() = default;
    // Reads the start value (unless From() gave one) and works out the end value.
    virtual void Capture(bool relative) = 0;
    // Writes the value for eased progress `e` (0: start, 1: end; beyond for overshooting eases).
    virtual void Apply(float e) = 0;
    // From(): sets the start value and writes it now. False when the kind does not fit.
    virtual bool SetFrom(TweenValueKind kind, const float* v) = 0;
};

template <class T>
struct ValueTraits;
template <>
struct ValueTraits<float> {
    static constexpr TweenValueKind kKind = TweenValueKind::Float;
    static float Load(const float* v) { return v[0]; }
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    static float Offset(float a, float b) { return a + b; }
};
template <>
struct ValueTraits<Vec2> {
    static constexpr TweenValueKind kKind = TweenValueKind::Vec2;
    static Vec2 Load(const float* v) { return {v[0], v[1]}; }
    static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    static Vec2 Offset(Vec2 a, Vec2 b) { return a + b; }
};
template <>
struct ValueTraits<Vec3> {
    static constexpr TweenValueKind kKind = TweenValueKind::Vec3;
    static Vec3 Load(const float* v) { return {v[0], v[1], v[2]}; }
    static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static Vec3 Offset(Vec3 a, Vec3 b) { return a + b; }
};
template <>
struct ValueTraits<Color> {
    static constexpr TweenValueKind kKind = TweenValueKind::Color;
    static Color Load(const float* v) { return {v[0], v[1], v[2], v[3]}; }
    static Color Lerp(Color a, Color b, float t) { return Color::Lerp(a, b, t); }
    static Color Offset(Color a, Color b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
};
template <>
struct ValueTraits<Quat> {
    static constexpr TweenValueKind kKind = TweenValueKind::Quat;
    static Quat Load(const float* v) { return {v[0], v[1], v[2], v[3]}; }
    static Quat Lerp(Quat a, Quat b, float t) { return Quat::Slerp(a, b, t); }
    static Quat Offset(Quat a, Quat b) { return (a * b).Normalized(); }
};

// getter() -> end, through setter.
template <class T>
class ValuePlugin final : public Plugin {
  public:
    ValuePlugin(std::function<T()> get, std::function<void(T)> set, T end)
        : get_(std::move(get)), set_(std::move(set)), input_(end), end_(end) {}
    void Capture(bool relative) override {
        if (!fromSet_) start_ = get_();
        end_ = relative ? ValueTraits<T>::Offset(start_, input_) : input_;
    }
    void Apply(float e) override {
        if (e == 0) {
            set_(start_);
        } else if (e == 1) {
            set_(end_);
        } else {
            set_(ValueTraits<T>::Lerp(start_, end_, e));
        }
    }
    bool SetFrom(TweenValueKind kind, const float* v) override {
        if constexpr (std::is_same_v<T, Vec3>) {
            // A single number for a vector: the same on every axis (a uniform scale).
            if (kind == TweenValueKind::Float) {
                float u[3] = {v[0], v[0], v[0]};
                return SetFrom(TweenValueKind::Vec3, u);
            }
        }
        if (kind != ValueTraits<T>::kKind) return false;
        start_ = ValueTraits<T>::Load(v);
        fromSet_ = true;
        set_(start_);
        return true;
    }

  private:
    std::function<T()> get_;
    std::function<void(T)> set_;
    T input_, start_{}, end_;
    bool fromSet_ = false;
};

// A rotation tweened through Euler angles (see tween::Rotate).
class EulerPlugin final : public Plugin {
  public:
    EulerPlugin(std::function<Quat()> get, std::function<void(Quat)> set, Vec3 endEuler)
        : get_(std::move(get)), set_(std::move(set)), input_(endEuler) {}
    void Capture(bool relative) override {
        if (!fromSet_) {
            startQ_ = get_();
            startEuler_ = startQ_.EulerAngles();
        }
        if (relative) {
            delta_ = input_;
            endQ_ = Quat::Euler(startEuler_ + input_);
        } else {
            delta_ = {Shortest(input_.x - startEuler_.x), Shortest(input_.y - startEuler_.y),
                      Shortest(input_.z - startEuler_.z)};
            endQ_ = Quat::Euler(input_);
        }
    }
    void Apply(float e) override {
        if (e == 0) {
            set_(startQ_);
        } else if (e == 1) {
            set_(endQ_);
        } else {
            set_(Quat::Euler(startEuler_ + delta_ * e));
        }
    }
    bool SetFrom(TweenValueKind kind, const float* v) override {
        if (kind != TweenValueKind::Vec3) return false;
        startEuler_ = {v[0], v[1], v[2]};
        startQ_ = Quat::Euler(startEuler_);
        fromSet_ = true;
        set_(startQ_);
        return true;
    }
    // The angle in (-180, 180] that turns the same way round the short side.
    static float Shortest(float degrees) {
        float a = std::fmod(degrees, 360.0f);
        if (a > 180) a -= 360;
        if (a <= -180) a += 360;
        return a;
    }

  private:
    std::function<Quat()> get_;
    std::function<void(Quat)> set_;
    Vec3 input_, startEuler_, delta_;
    Quat startQ_, endQ_;
    bool fromSet_ = false;
};

// The decaying zigzag of a punch: `n` equal segments through waypoints that alternate between
// the punch side (odd waypoints) and the other side scaled by elasticity (even ones), with
// amplitudes falling linearly from 1 at the first waypoint; waypoints 0 and n are the start.
class PunchPlugin final : public Plugin {
  public:
    PunchPlugin(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 punch, int segments,
                float elasticity)
        : get_(std::move(get)),
          set_(std::move(set)),
          punch_(punch),
          segments_(segments < 2 ? 2 : segments),
          elasticity_(elasticity < 0   ? 0
                      : elasticity > 1 ? 1
                                       : elasticity) {}
    void Capture(bool) override { start_ = get_(); }
    void Apply(float e) override {
        if (!(e > 0) || e >= 1) {
            set_(start_);
            return;
        }
        set_(start_ + punch_ * Wave(e));
    }
    bool SetFrom(TweenValueKind, const float*) override { return false; }
    // The offset factor at progress t in [0, 1].
    float Wave(float t) const {
        float seg = t * float(segments_);
        int j = int(seg);
        if (j >= segments_) return 0;
        float f = seg - float(j);
        return Waypoint(j) + (Waypoint(j + 1) - Waypoint(j)) * f;
    }
    float Waypoint(int j) const {
        if (j <= 0 || j >= segments_) return 0;
        float amplitude = float(segments_ - j) / float(segments_ - 1);
        return (j % 2 == 1) ? amplitude : -amplitude * elasticity_;
    }

  private:
    std::function<Vec3()> get_;
    std::function<void(Vec3)> set_;
    Vec3 punch_, start_;
    int segments_;
    float elasticity_;
};

// One entry of a sequence's timeline: a child tween or a callback.
struct Item {
    double at = 0;
    uint32_t child = kNoSlot;  // slot of the child tween, or kNoSlot for a callback
    TweenCallback callback;
    bool fired = false;  // callback: ran in this pass (forward)
};

constexpr size_t kPluginBytes = 160;

// The record of one tween or sequence. Hot fields first: Update touches only the first lines and
// the plugin for a running tweener.
struct Core {
    uint64_t serial = 0;
    State state = State::Free;
    bool isSequence = false;
    bool inSequence = false;  // owned by the sequence `parent`
    bool paused = false;
    bool realtime = false;
    bool relative = false;
    bool started = false;  // OnStart ran and the start value was read
    bool delayDone = false;
    bool hasTarget = false;
    bool childReached = false;  // child: the sequence's playhead has reached it in this pass
    bool childDone = false;     // child: reached its end in this pass
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    int loops = 1;           // -1: infinite
    int completedLoops = 0;  // also the index of the current pass
    uint32_t epoch = 0;      // counts Restart() calls: an advance in progress stops after one
    double delay = 0;
    double duration = 0;  // of one loop; for sequences, the timeline's length
    double delayElapsed = 0;
    double position = 0;     // within the current loop
    double childLocal = -1;  // child: the last local time it was put at
    EaseParams easeParams;
    Ref<Object> target;
    const Object* targetKey = nullptr;
    uint32_t slot = kNoSlot;
    uint32_t parent = kNoSlot;
    Plugin* plugin_ = nullptr;  // inside pluginStorage
    alignas(16) unsigned char pluginStorage[kPluginBytes];
    // Cold fields.
    TweenCallback callbacks[kCallbackCount];
    std::string id;
    std::vector<Item> items;  // sequences: sorted by `at` when the sequence starts
    double lastStart = 0;     // sequences: where Join places a tween

    Core() = default;
    Core(const Core&) = delete;
    Core& operator=(const Core&) = delete;
    ~Core() { DestroyPlugin(); }

    Plugin* plugin() const { return plugin_; }
    template <class P, class... Args>
    void EmplacePlugin(Args&&... args) {
        static_assert(sizeof(P) <= kPluginBytes, "plugin does not fit the inline storage");
        static_assert(alignof(P) <= 16, "plugin alignment");
        DestroyPlugin();
        plugin_ = new (pluginStorage) P(std::forward<Args>(args)...);
    }
    void DestroyPlugin() {
        if (plugin_) plugin_->~Plugin();
        plugin_ = nullptr;
    }
    bool alive() const { return state == State::Alive; }
    // The target is gone, or going at the end of this frame: the tween must not touch it.
    bool targetLost() const {
        if (!hasTarget) return false;
        const Object* o = target.get();
        return !o || o->IsDestroyRequested();
    }
};

}  // namespace eng::tween_internal
