// A sound from a data file: a pooled sound template plays each time it is taken.
#include <gtest/gtest.h>

#include "engine/platform/Audio.h"
#include "engine/platform/AudioSource.h"
#include "engine/scene/Pool.h"
#include "engine/scene/Resources.h"
#include "tests/engine/scene/ContentFixture.h"

namespace {

// The base fixture supplies Write, which puts the content files in place, and the engine that
// loads them.
class AudioSourceTest : public testing_content::ContentFixture {};

TEST_F(AudioSourceTest, PooledSoundPlaysOnEverySpawnAndOnlyThen) {
    // The volume differs from the default of 1, so finding 0.5 in the record shows that it came
    // from the file.
    Write("prefabs/Sounds/Bite.json", R"({"name": "Bite", "components": [
        {"type": "AudioSource", "clip": "EatSound1", "volume": 0.5}]})");
    Write("prefabs/Sounds/Silent.json", R"({"name": "Silent", "components": [
        {"type": "AudioSource", "clip": "Click", "playOnAwake": false}]})");
    // The pool takes a template either as an object with its own name or as a plain prefab path.
    // Bite is spawned as "EatSound1", the other as "Silent".
    Write("prefabs/VFX.json", R"({"name": "VFX", "components": [{"type": "Pool", "templates": [
        {"name": "EatSound1", "prefab": "Sounds/Bite", "preload": 1}, "Sounds/Silent"]}]})");
    auto& audio = dynamic_cast<eng::RecordingAudio&>(engine().audio());
    auto* pool = engine().resources().Instantiate("VFX")->GetComponent<eng::Pool>();
    ASSERT_NE(pool, nullptr);
    EXPECT_TRUE(audio.played().empty());  // preloaded instances are parked inactive: silent

    eng::Transform* bite = pool->Spawn("EatSound1");
    ASSERT_NE(bite, nullptr);
    // Handing the instance back and spawning again must produce a second sound, which rules out
    // playing just once per instance.
    pool->Despawn(bite);
    pool->Spawn("EatSound1");
    eng::Transform* silent = pool->Spawn("Silent");
    ASSERT_NE(silent, nullptr);
    // Spawning Silent adds no entry. Taking the record also empties it, so the next check sees
    // Click alone.
    EXPECT_EQ(audio.TakePlayed(),
              (std::vector<eng::PlayedSound>{{"EatSound1", 0.5f}, {"EatSound1", 0.5f}}));
    silent->gameObject()->GetComponent<eng::AudioSource>()->Play();
    EXPECT_EQ(audio.TakePlayed(), (std::vector<eng::PlayedSound>{{"Click", 1}}));
}

}  // namespace
