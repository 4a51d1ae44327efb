// The object pool: spawning re-runs OnEnable, despawning parks, and instances that die elsewhere
// leave the pool.
#include <gtest/gtest.h>

#include "engine/core/Behaviour.h"
#include "engine/core/Serialization.h"
#include "engine/scene/Pool.h"
#include "engine/scene/Resources.h"
#include "tests/engine/scene/ContentFixture.h"

namespace {

struct PoolProbe : eng::Behaviour {
    int awakes = 0, enables = 0, disables = 0;
    void Awake() override { ++awakes; }
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
};
ENG_REGISTER_COMPONENT(PoolProbe);

class PoolTest : public testing_content::ContentFixture {
  protected:
    PoolTest() {
        Write("prefabs/Effects/Tip.json", R"({"name": "Tip", "transform": {"pos": [0, 5, 0]},
          "components": [{"type": "PoolProbe"}], "children": [{"name": "Text"}]})");
        Write("prefabs/Effects/CoinIcon.json",
              R"({"name": "CoinIcon", "components": [{"type": "PoolProbe"}]})");
        Write("prefabs/VFX.json", R"({"name": "VFX", "components": [{"type": "Pool", "templates": [
          "Effects/Tip", {"name": "Coin", "prefab": "Effects/CoinIcon", "preload": 2},
          {"name": "Broken", "prefab": "Effects/Missing"}]}]})");
    }
    void SetUp() override {
        vfx = engine().resources().Instantiate("VFX");
        ASSERT_NE(vfx, nullptr);
        pool = vfx->GetComponent<eng::Pool>();
        ASSERT_NE(pool, nullptr);
        canvas = eng::GameObject::Create("Canvas");
    }
    eng::GameObject* vfx = nullptr;
    eng::Pool* pool = nullptr;
    eng::GameObject* canvas = nullptr;
};

TEST_F(PoolTest, SpawnRunsOnEnableEveryTimeAndDespawnParksUnderThePool) {
    eng::Transform* tip = pool->Spawn("Tip", canvas->transform());
    ASSERT_NE(tip, nullptr);
    auto* probe = tip->gameObject()->GetComponent<PoolProbe>();
    EXPECT_EQ(tip->parent(), canvas->transform());
    EXPECT_TRUE(tip->gameObject()->activeInHierarchy());
    EXPECT_EQ(tip->localPosition(), (eng::Vec3{0, 5, 0}));
    EXPECT_EQ(probe->enables, 1);

    tip->SetLocalPosition({40, 0, 0});
    tip->SetLocalScale(0.0f);
    pool->Despawn(tip);
    EXPECT_FALSE(tip->gameObject()->activeSelf());
    EXPECT_EQ(tip->parent(), vfx->transform());
    EXPECT_EQ(probe->disables, 1);
    pool->Despawn(tip);  // a second return is ignored
    EXPECT_EQ(pool->parkedCount("Tip"), 1);

    // Taken again: the same object, placed as the template places it, OnEnable again.
    eng::Transform* again = pool->Spawn("Tip", canvas->transform());
    EXPECT_EQ(again, tip);
    EXPECT_EQ(again->localPosition(), (eng::Vec3{0, 5, 0}));
    EXPECT_EQ(again->localScale(), (eng::Vec3{1, 1, 1}));
    EXPECT_EQ(probe->enables, 2);
    EXPECT_EQ(probe->awakes, 1);
    // Without a parent the instance stays under the pool, active.
    eng::Transform* other = pool->Spawn("Tip");
    EXPECT_NE(other, tip);
    EXPECT_EQ(other->parent(), vfx->transform());
    EXPECT_TRUE(other->gameObject()->activeInHierarchy());
    EXPECT_EQ(pool->spawnedCount("Tip"), 2);
}

TEST_F(PoolTest, PreloadedInstancesWaitInactiveUntilTaken) {
    EXPECT_EQ(pool->parkedCount("Coin"), 2);
    eng::Transform* coin = pool->Spawn("Coin", canvas->transform());
    ASSERT_NE(coin, nullptr);
    auto* probe = coin->gameObject()->GetComponent<PoolProbe>();
    EXPECT_EQ(probe->awakes, 1);  // its hooks first ran when it was taken
    EXPECT_EQ(probe->enables, 1);
    EXPECT_EQ(pool->parkedCount("Coin"), 1);
}

TEST_F(PoolTest, InstancesDestroyedElsewhereLeaveThePoolAndBadRequestsReturnNull) {
    eng::GameObject* panel = eng::GameObject::Create("Panel", canvas->transform());
    eng::Transform* tip = pool->Spawn("Tip", panel->transform());
    eng::Ref<eng::GameObject> tipRef = tip->gameObject();
    eng::GameObject::Destroy(panel);
    Frame();
    EXPECT_FALSE(tipRef);
    EXPECT_EQ(pool->spawnedCount("Tip"), 0);
    eng::Transform* fresh = pool->Spawn("Tip", canvas->transform());
    ASSERT_NE(fresh, nullptr);
    EXPECT_TRUE(pool->IsSpawned(fresh));

    log_.Clear();
    EXPECT_EQ(pool->Spawn("Nothing"), nullptr);
    EXPECT_EQ(pool->Spawn("Nothing"), nullptr);
    EXPECT_EQ(pool->Spawn("Broken"), nullptr);
    pool->Despawn(canvas->transform());
    EXPECT_TRUE(canvas->activeSelf());  // not the pool's: left alone
    // The unknown name once, the missing prefab (what is missing, and which template), the
    // foreign object.
    EXPECT_EQ(log_.errors().size(), 4u);
    EXPECT_TRUE(log_.Contains("no template named 'Nothing'"));
    EXPECT_TRUE(log_.Contains("'Canvas' was not spawned by this pool"));
}

// A template given a new prefab never hands out instances of the old one, also those that were
// out when it changed and come back later: they are destroyed instead of parked.
TEST_F(PoolTest, ReplacedTemplateHandsOutOnlyTheNewPrefab) {
    eng::Transform* out = pool->Spawn("Tip", canvas->transform());
    ASSERT_NE(out, nullptr);
    eng::Ref<eng::GameObject> oldTip = out->gameObject();
    pool->AddTemplate("Tip", "Effects/CoinIcon");
    pool->Despawn(out);
    EXPECT_EQ(pool->parkedCount("Tip"), 0);
    Frame();
    EXPECT_FALSE(oldTip);
    eng::Transform* fresh = pool->Spawn("Tip", canvas->transform());
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(fresh->name(), "CoinIcon");
}

}  // namespace
