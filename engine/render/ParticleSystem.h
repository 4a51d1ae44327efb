// ParticleSystem: emits short-lived particles (bursts, sparkles). The component keeps the
// emitter's settings and its play state and time; the window front end simulates and draws the
// particles from them (a headless run only keeps time).
//
// Play state: Play() starts from time 0 (or resumes when paused; it does nothing while
// playing). A system emits for `duration` seconds (forever when looping); a non-looping system
// stops by itself once its last particle has lived out (duration + startLifetime). Stop() ends
// emission at once (particles already out live on in the front end); Clear() removes them.
// With playOnAwake the system plays each time it becomes enabled and active, so a pooled effect
// replays on every spawn; becoming inactive stops and clears it. Play and Stop include the
// systems of child objects unless told otherwise. Time advances with game time (real time with
// useUnscaledTime).
//
// Data file fields: duration (5), looping (true), playOnAwake (true), useUnscaledTime (false),
// startLifetime (5), startSpeed (5), startSize (1), startColor (white), emissionRate (particles
// per second, 10), bursts ([{"time": 0, "count": 30}]), maxParticles (1000), gravity (0),
// shape ("Sphere", "Cone" or "Point"), shapeRadius (1), coneAngle (25), plus the
// RenderComponent fields ("material", "sortingOrder").
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/RenderComponent.h"

namespace eng {

class ParticleSystem : public RenderComponent {
  public:
    enum class Shape { Sphere, Cone, Point };
    struct Burst {
        float time = 0;
        int count = 0;
    };
    // The emitter's settings, read by the front end's simulation.
    struct Settings {
        float duration = 5;
        bool looping = true;
        bool playOnAwake = true;
        bool useUnscaledTime = false;
        float startLifetime = 5;
        float startSpeed = 5;
        float startSize = 1;
        Color startColor = Color::White();
        float emissionRate = 10;
        std::vector<Burst> bursts;
        int maxParticles = 1000;
        float gravity = 0;
        Shape shape = Shape::Cone;
        float shapeRadius = 1;
        float coneAngle = 25;
    };

    Settings settings;

    ParticleSystem() { SetReceivesUpdates(true); }  // it keeps its play time

    void Play(bool withChildren = true);
    void Pause(bool withChildren = true);
    void Stop(bool withChildren = true);
    void Clear(bool withChildren = true);

    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    bool isStopped() const { return state_ == State::Stopped; }
    // Playing and within the emission time.
    bool isEmitting() const;
    // Seconds since Play, wrapping at `duration` while looping.
    float time() const;
    // Seconds since Play, not wrapped.
    double elapsed() const { return elapsed_; }
    // Counts every fresh Play and every Clear, so the front end can tell when to restart or drop
    // its particles.
    uint32_t playCount() const { return playCount_; }
    uint32_t clearCount() const { return clearCount_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void Deserialize(FieldReader& fields) override;

  private:
    enum class State { Stopped, Playing, Paused };
    template <class Fn>
    void ForEach(bool withChildren, Fn fn);

    State state_ = State::Stopped;
    double elapsed_ = 0;
    uint32_t playCount_ = 0;
    uint32_t clearCount_ = 0;
};

}  // namespace eng
