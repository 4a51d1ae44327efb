/*
 * Keeps the play state, clock and settings of a particle system; no particle is moved here. Play,
 * Pause, Stop and Clear change the state or raise a counter, on this system alone or through
 * ForEach on those GetComponentsInChildren returns. Update runs the clock while playing and stops
 * a system that does not loop once its last particles have expired.
 */
#include "engine/render/ParticleSystem.h"

#include <cmath>

#include "engine/core/Serialization.h"
#include "engine/core/Time.h"

namespace eng {

ENG_REGISTER_COMPONENT(ParticleSystem);

template <class Fn>
void ParticleSystem::ForEach(bool withChildren, Fn fn) {
    if (!withChildren) {
        fn(*this);
        return;
    }
    for (ParticleSystem* p : GetComponentsInChildren<ParticleSystem>(true)) fn(*p);
}

void ParticleSystem::Play(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        // Resuming from a pause keeps the clock and the play count; only a start from Stopped
        // resets the one and raises the other. Playing again while playing changes nothing.
        if (p.state_ == State::Playing) return;
        if (p.state_ == State::Stopped) {
            p.elapsed_ = 0;
            ++p.playCount_;
        }
        p.state_ = State::Playing;
    });
}

void ParticleSystem::Pause(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) {
        if (p.state_ == State::Playing) p.state_ = State::Paused;
    });
}

void ParticleSystem::Stop(bool withChildren) {
    // The clock keeps its value until the next Play. Clear is separate: it raises its counter and
    // leaves the state alone.
    ForEach(withChildren, [](ParticleSystem& p) { p.state_ = State::Stopped; });
}

void ParticleSystem::Clear(bool withChildren) {
    ForEach(withChildren, [](ParticleSystem& p) { ++p.clearCount_; });
}

bool ParticleSystem::isEmitting() const {
    // A system that does not loop is still Playing after it stops emitting. With duration 5 and
    // startLifetime 2 it emits until 5 and becomes Stopped at 7, in Update.
    return state_ == State::Playing && (settings.looping || elapsed_ < settings.duration);
}

float ParticleSystem::time() const {
    // Keeps fmod from dividing by 0. With duration 5 a looping system at 12 seconds reports 2.
    if (settings.duration <= 0) return 0;
    if (settings.looping) return float(std::fmod(elapsed_, double(settings.duration)));
    return float(std::min(elapsed_, double(settings.duration)));
}

void ParticleSystem::OnEnable() {
    if (settings.playOnAwake) Play(false);
}

void ParticleSystem::OnDisable() {
    Stop(false);
    Clear(false);
}

void ParticleSystem::Update() {
    if (state_ != State::Playing) return;
    elapsed_ += settings.useUnscaledTime ? Time::unscaledDeltaTime() : Time::deltaTime();
    if (!settings.looping && elapsed_ >= double(settings.duration + settings.startLifetime))
        state_ = State::Stopped;
}

void ParticleSystem::Deserialize(FieldReader& r) {
    RenderComponent::Deserialize(r);
    Settings& s = settings;
    // Reads into a copy, so a rejected value leaves the setting as it was.
    auto positive = [&](const char* key, float& out, bool allowZero) {
        float v = out;
        if (!r.Read(key, v)) return;
        if (v < 0 || (!allowZero && v == 0)) {
            r.Error(key,
                    allowZero ? "expected a number of 0 or more" : "expected a number above 0");
            return;
        }
        out = v;
    };
    positive("duration", s.duration, false);
    r.Read("looping", s.looping);
    r.Read("playOnAwake", s.playOnAwake);
    r.Read("useUnscaledTime", s.useUnscaledTime);
    positive("startLifetime", s.startLifetime, false);
    r.Read("startSpeed", s.startSpeed);
    positive("startSize", s.startSize, true);
    r.Read("startColor", s.startColor);
    positive("emissionRate", s.emissionRate, true);
    r.Read("gravity", s.gravity);
    positive("shapeRadius", s.shapeRadius, true);
    r.Read("coneAngle", s.coneAngle);
    int maxParticles = s.maxParticles;
    if (r.Read("maxParticles", maxParticles)) {
        if (maxParticles < 0 || maxParticles > 100000) {
            r.Error("maxParticles", "expected a whole number 0..100000");
        } else {
            s.maxParticles = maxParticles;
        }
    }
    r.ReadEnum(
        "shape", s.shape,
        {{"Sphere", int(Shape::Sphere)}, {"Cone", int(Shape::Cone)}, {"Point", int(Shape::Point)}});
    if (r.Has("bursts")) {
        const Json& list = r.fields()["bursts"];
        bool ok = list.is_array();
        std::vector<Burst> bursts;
        // Stops at the first bad entry, and the list is replaced only if all entries pass. An
        // empty list is valid and removes the bursts.
        for (size_t i = 0; ok && i < list.size(); ++i) {
            const Json& b = list[i];
            // The order matters: the type is tested before the value is read, and the range before
            // it is narrowed to int.
            ok = b.is_object() && b.contains("count") && b["count"].is_number_integer() &&
                 b["count"].get<int64_t>() >= 0 && b["count"].get<int64_t>() <= 100000 &&
                 (!b.contains("time") || b["time"].is_number());
            if (ok) bursts.push_back({b.value("time", 0.0f), b["count"].get<int>()});
        }
        if (ok) {
            s.bursts = std::move(bursts);
        } else {
            r.Error("bursts", "expected a list of {\"time\": seconds, \"count\": 0..100000}");
        }
    }
}

}  // namespace eng
