// ParticleSim: the particles of one ParticleSystem, simulated by the window front end from the
// component's settings and play state (ParticleSystem.h keeps only the settings and the clock).
//
// Each Step follows the component: a fresh Play (its play count changed) or a Clear removes the
// particles out; while the system emits, particles are born at the emission rate and in bursts
// (a looping system repeats its bursts every duration); they live startLifetime seconds, start at
// startSpeed from the emitter's shape (sphere: outwards from a point within the radius; cone:
// along the emitter's up axis, spread by the cone angle; point: any direction from the centre)
// and fall with gravity x 9.81 units/s^2 (world down). Particles are simulated in world space, so
// they stay where they were born when the emitter moves. A paused system does not advance.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace eng {

class ParticleSystem;

struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age = 0;
    float lifetime = 1;
    float size = 1;
    Color color;
};

class ParticleSim {
  public:
    explicit ParticleSim(uint64_t seed = 1) : rng_(seed ? seed : 1) {}

    // Advances by `dt` seconds (the system's own clock: game or unscaled time). `emitter` is the
    // emitter's local-to-world matrix.
    void Step(const ParticleSystem& system, const Mat4& emitter, float dt);
    const std::vector<Particle>& particles() const { return particles_; }

  private:
    void Emit(const ParticleSystem& system, const Mat4& emitter, int count);
    float Random01();

    std::vector<Particle> particles_;
    uint32_t playCount_ = 0, clearCount_ = 0;
    bool initialised_ = false;
    double emitted_ = 0;      // particles owed by the emission rate since Play (fractional)
    double lastElapsed_ = 0;  // the system's elapsed time at the previous step
    uint64_t rng_;
};

}  // namespace eng
