// The effect pool's front: sounds refused while sound is off, every request refused once the pool
// object is gone, tips that restart from nothing, and effects that return themselves in time.
#include <gtest/gtest.h>

#include "engine/scene/Pool.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "gameplay/Tip.h"
#include "gameplay/VFX.h"
#include "tests/gameplay/WorldFixture.h"

namespace {

class VFXTest : public WorldFixture {
  protected:
    eng::GameObject* vfx = engine.resources().Instantiate("Persistent/VFX");
    eng::Pool* pool() { return VFX::pool.get(); }
};

TEST_F(VFXTest, SoundsAreRefusedWhileSoundIsSwitchedOffAndEffectsAreNot) {
    ASSERT_NE(pool(), nullptr);
    EXPECT_NE(VFX::GetSound("EatSound1"), nullptr);
    data->HasMusic = false;
    EXPECT_EQ(VFX::GetSound("EatSound1"), nullptr);
    EXPECT_NE(VFX::GetResources("ClickEffect"), nullptr);
}

TEST_F(VFXTest, OnceThePoolObjectIsGoneEveryRequestReturnsNothing) {
    eng::Ref<eng::Transform> tip = VFX::GetResources("UITip");
    eng::GameObject::Destroy(vfx);
    Run(0.02);
    EXPECT_TRUE(VFX::IsDestroy);
    EXPECT_EQ(VFX::GetResources("UITip"), nullptr);
    EXPECT_EQ(VFX::GetSound("EatSound2"), nullptr);
    EXPECT_FALSE(tip);  // parked instances went with the pool
    VFX::CreatPowerTip(5, {1, 2, 3});
}

TEST_F(VFXTest, ATipTakenAgainPopsFromNothingAtFullOpacity) {
    eng::Transform* tip = VFX::GetResources("UITip");
    ASSERT_NE(tip, nullptr);
    eng::Transform* inner = tip->Find("Tip");
    auto* text = inner->Find("Text")->gameObject()->GetComponent<eng::Text>();
    Run(1.1);  // popped, risen and mostly faded
    EXPECT_LT(text->alpha(), 0.5f);
    EXPECT_GT(inner->localPosition().y, 0);
    VFX::RemoveResources(tip);
    EXPECT_EQ(inner->localScale(), (eng::Vec3{0, 0, 0}));
    EXPECT_EQ(inner->localPosition(), (eng::Vec3{0, 0, 0}));
    EXPECT_EQ(text->alpha(), 1);
    EXPECT_EQ(VFX::GetResources("UITip"), tip);  // the same instance, taken again
    Run(0.1);
    EXPECT_GT(inner->localScale().x, 0);
    EXPECT_LT(inner->localScale().x, 1);
    EXPECT_EQ(text->alpha(), 1);
}

TEST_F(VFXTest, AnEffectReturnsItselfItsTimeAfterEachActivation) {
    // UpEffect1 returns after 1.2 s, whatever its particles do.
    for (int use = 0; use < 2; ++use) {
        SCOPED_TRACE(use);
        eng::Transform* fx = VFX::GetResources("UpEffect1");
        ASSERT_NE(fx, nullptr);
        Run(1.1);
        EXPECT_TRUE(pool()->IsSpawned(fx));
        Run(0.2);
        EXPECT_FALSE(pool()->IsSpawned(fx));
        EXPECT_FALSE(fx->gameObject()->activeSelf());
    }
}

}  // namespace
