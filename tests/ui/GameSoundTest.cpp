// The game's sound follows the player's switch and the focus at once; every button clicks.
#include <gtest/gtest.h>

#include <memory>

#include "data/DataContral.h"
#include "data/PlayerData.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Audio.h"
#include "engine/ui/Selectable.h"
#include "ui/GameSound.h"

namespace {

class GameSoundTest : public ::testing::Test {
  protected:
    void SetUp() override {
        DataContral::playerData = std::make_unique<PlayerData>();
        DataContral::playerData->HasMusic = true;
    }
    void TearDown() override { DataContral::playerData.reset(); }
    // The cast is unchecked and relies on an engine with a default configuration using the
    // recording audio.
    eng::RecordingAudio& audio() { return static_cast<eng::RecordingAudio&>(engine_.audio()); }
    eng::Engine engine_{eng::EngineConfig{}};
};

TEST_F(GameSoundTest, MusicPlaysWhileTheSwitchIsOnAndTheGameHasFocus) {
    GameSound::Refresh();
    EXPECT_EQ(audio().music(), GameSound::kMusic);
    EXPECT_TRUE(audio().musicPlaying());
    // No Refresh follows: a focus change alone must stop and restart the music.
    engine_.SetFocus(false);
    EXPECT_FALSE(audio().musicPlaying());
    engine_.SetFocus(true);
    EXPECT_TRUE(audio().musicPlaying());

    // The switch is a plain field, so Refresh is called to apply it to music that is already
    // playing.
    DataContral::playerData->HasMusic = false;
    GameSound::Refresh();
    EXPECT_FALSE(audio().musicPlaying());
    engine_.SetFocus(true);  // focus alone does not bring it back
    EXPECT_FALSE(audio().musicPlaying());
}

TEST_F(GameSoundTest, ButtonsClickAndEffectsPlayOnlyWithSoundOn) {
    // The test attaches no listener or sound to this button, so the click has to come from what
    // all buttons share.
    auto* button = eng::GameObject::Create("Button")->AddComponent<eng::Button>();
    GameSound::Play("Buy");
    button->Press();
    // Taking the list also empties it, so the check at the end sees only what was played after the
    // switch went off.
    EXPECT_EQ(audio().TakePlayed(), (std::vector<eng::PlayedSound>{{"Buy", 1}, {"Click", 1}}));

    DataContral::playerData->HasMusic = false;
    // Unlike the music, effects need no Refresh: the switch counts from the next sound on.
    GameSound::Play("Buy");
    button->Press();
    EXPECT_TRUE(audio().TakePlayed().empty());
}

}  // namespace
