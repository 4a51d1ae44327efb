/*
 * Ages, moves and gives birth to one system's particles on the CPU. Step first compares the
 * system's play and clear counts with those it saw last and resets if they differ, then moves what
 * is out, and last turns the system's clock since the previous step into a number of births. Emit
 * places that many in world space, drawing from Random01, whose state lives in the object.
 */
#include "engine/window/ParticleSim.h"

#include <algorithm>
#include <cmath>

#include "engine/render/ParticleSystem.h"

namespace eng {

float ParticleSim::Random01() {
    // xorshift64*: quick, and each system has its own sequence.
    rng_ ^= rng_ >> 12;
    rng_ ^= rng_ << 25;
    rng_ ^= rng_ >> 27;
    // The top 24 bits of the product divided by 2^24 fit a float exactly, so the result stays
    // below 1.
    return float((rng_ * 2685821657736338717ull) >> 40) / float(1u << 24);
}

void ParticleSim::Step(const ParticleSystem& system, const Mat4& emitter, float dt) {
    const auto& s = system.settings;
    // A Clear alone keeps emitted_ and lastElapsed_, so emission carries on from the same clock.
    if (!initialised_ || system.playCount() != playCount_ || system.clearCount() != clearCount_) {
        const bool replay = !initialised_ || system.playCount() != playCount_;
        particles_.clear();
        if (replay) {
            emitted_ = 0;
            lastElapsed_ = 0;
        }
        playCount_ = system.playCount();
        clearCount_ = system.clearCount();
        initialised_ = true;
    }
    if (system.isPaused()) return;
    // Written as a negation so that NaN also becomes 0.
    if (!(dt > 0) || !std::isfinite(dt)) dt = 0;
    dt = std::min(dt, 0.25f);

    // Age and move what is out.
    const Vec3 g{0, -9.81f * s.gravity, 0};
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += g * dt;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    // Births between the previous and the current clock of the system.
    const double now = system.elapsed();
    const double before = std::min(lastElapsed_, now);
    lastElapsed_ = now;
    if (!system.isPlaying() || s.duration <= 0) return;
    const double end = s.looping ? now : std::min(now, double(s.duration));
    if (end <= before) return;
    int births = 0;
    if (s.emissionRate > 0) {
        // The fraction is carried over: at rate 10 and steps of 0.016 s, the seventh step reaches
        // 1.12, gives one birth and keeps 0.12.
        emitted_ += (end - before) * double(s.emissionRate);
        births += int(std::floor(emitted_));
        emitted_ -= std::floor(emitted_);
    }
    for (const ParticleSystem::Burst& b : s.bursts) {
        // Burst times repeat every duration while looping.
        const double d = double(s.duration);
        const double firstCycle = s.looping ? std::floor(before / d) : 0;
        const double lastCycle = s.looping ? std::floor(end / d) : 0;
        for (double c = firstCycle; c <= lastCycle; ++c) {
            const double t = c * d + double(b.time);
            // The window excludes its start, so a burst on the edge between two steps fires once;
            // a window from 0 includes it, or a burst at time 0 would be lost.
            const bool inWindow = before == 0 ? t >= 0 && t <= end : t > before && t <= end;
            if (inWindow) births += std::max(0, b.count);
        }
    }
    const int room = std::max(0, s.maxParticles - int(particles_.size()));
    Emit(system, emitter, std::min(births, room));
}

void ParticleSim::Emit(const ParticleSystem& system, const Mat4& m, int count) {
    const auto& s = system.settings;
    for (int i = 0; i < count; ++i) {
        // A random direction (uniform on the sphere).
        const float z = Random01() * 2 - 1, a = Random01() * 2 * kPi;
        const float r = std::sqrt(std::max(0.0f, 1 - z * z));
        const Vec3 dir{r * std::cos(a), z, r * std::sin(a)};
        Vec3 localPos, localDir = dir;
        if (s.shape == ParticleSystem::Shape::Sphere) {
            // The cube root spreads the points evenly through the volume instead of crowding the
            // centre.
            localPos = dir * (s.shapeRadius * std::cbrt(Random01()));
        } else if (s.shape == ParticleSystem::Shape::Cone) {
            const float spread = std::tan(std::clamp(s.coneAngle, 0.0f, 89.0f) * kDeg2Rad);
            const float rr = std::sqrt(Random01()), aa = Random01() * 2 * kPi;
            const Vec3 offset{rr * std::cos(aa), 0, rr * std::sin(aa)};
            localPos = offset * s.shapeRadius;
            localDir = (Vec3{0, 1, 0} + offset * spread).Normalized();
        }
        Particle p;
        p.position = m.MultiplyPoint3x4(localPos);
        // Normalised after the transform, so the emitter's scale does not change the speed.
        p.velocity = m.MultiplyVector(localDir).Normalized() * s.startSpeed;
        p.lifetime = std::max(0.01f, s.startLifetime);
        p.size = s.startSize;
        p.color = s.startColor;
        particles_.push_back(p);
    }
}

}  // namespace eng
