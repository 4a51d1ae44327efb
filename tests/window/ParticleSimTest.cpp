// Particle simulation follows the system's play state: bursts and rates give the right counts,
// particles die at their lifetime, a replay or clear starts over, a pause freezes them.
#if MUNCHORA_HAS_WINDOW

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/window/ParticleSim.h"

namespace {

class ParticleSimTest : public ::testing::Test {
  protected:
    ParticleSimTest() {
        eng::GameObject* go = eng::GameObject::Create("Effect");
        ps_ = go->AddComponent<eng::ParticleSystem>();
        ps_->settings.playOnAwake = false;
        ps_->settings.looping = false;
        ps_->settings.duration = 1;
        ps_->settings.startLifetime = 0.5f;
        ps_->settings.emissionRate = 0;
        ps_->settings.bursts = {{0, 30}};
        ps_->Stop();  // it played on creation, before the settings above
    }
    // One engine frame of 1/60 s, then a simulation step.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            engine_.Tick(1.0 / 60);
            sim_.Step(*ps_, ps_->transform()->localToWorldMatrix(), 1.0f / 60);
        }
    }
    eng::Engine engine_{eng::EngineConfig{}};
    eng::ParticleSystem* ps_ = nullptr;
    eng::ParticleSim sim_{7};
};

TEST_F(ParticleSimTest, BurstsLiveTheirLifetimeAndReplaysStartOver) {
    Step();
    EXPECT_EQ(sim_.particles().size(), 0u);  // not playing yet
    ps_->Play();
    Step();
    EXPECT_EQ(sim_.particles().size(), 30u);
    Step(20);
    EXPECT_EQ(sim_.particles().size(), 30u);  // the burst does not repeat
    Step(15);                                 // past 0.5 s
    EXPECT_EQ(sim_.particles().size(), 0u);

    ps_->Stop();
    ps_->Play();
    Step();
    EXPECT_EQ(sim_.particles().size(), 30u);
    ps_->Clear();
    Step();
    EXPECT_EQ(sim_.particles().size(), 0u);
}

TEST_F(ParticleSimTest, RatesLoopsCapsAndPauses) {
    ps_->settings.bursts = {{0.5f, 10}};
    ps_->settings.emissionRate = 60;
    ps_->settings.looping = true;
    ps_->settings.startLifetime = 10;
    ps_->Play();
    Step(60);  // one second: 60 from the rate, the burst once
    EXPECT_NEAR(double(sim_.particles().size()), 70, 2);
    Step(60);  // the loop repeats the burst
    EXPECT_NEAR(double(sim_.particles().size()), 140, 3);

    ps_->Pause();
    const size_t paused = sim_.particles().size();
    const eng::Vec3 where = sim_.particles().front().position;
    Step(30);
    EXPECT_EQ(sim_.particles().size(), paused);
    EXPECT_EQ(sim_.particles().front().position, where);

    ps_->settings.maxParticles = 150;
    ps_->Play();
    Step(120);
    EXPECT_EQ(sim_.particles().size(), 150u);
}

TEST_F(ParticleSimTest, ParticlesStartAtTheEmitterAndFall) {
    ps_->transform()->SetPosition({5, 10, 0});
    ps_->settings.shape = eng::ParticleSystem::Shape::Point;
    ps_->settings.startSpeed = 0;
    ps_->settings.gravity = 1;
    ps_->settings.startLifetime = 2;
    ps_->Play();
    Step();
    ASSERT_FALSE(sim_.particles().empty());
    const eng::Vec3 p = sim_.particles().front().position;
    EXPECT_NEAR(p.x, 5, 1e-4);
    EXPECT_NEAR(p.y, 10, 1e-4);
    Step(30);  // half a second of falling: about 9.81 / 2 x 0.25 down
    EXPECT_NEAR(sim_.particles().front().position.y, 10 - 0.5 * 9.81 * 0.25, 0.1);
}

}  // namespace

#endif
