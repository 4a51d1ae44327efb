// GameSound: the game's sound effects and music, following the player's sound switch
// (PlayerData.HasMusic, the settings panel's music button) at once.
//
//   GameSound::Play("Buy");    // a purchase; nothing when sound is off
//   GameSound::Refresh();      // after the switch changed: the music plays or pauses
//
// The music loop "Music" plays while the switch is on and the game has focus, and pauses (keeping
// its place) otherwise. Every button clicks ("Click"). The first Play or Refresh of an engine
// creates the persistent object that listens for focus and installs the click.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"

class GameSound : public eng::Behaviour {
  public:
    static constexpr const char* kMusic = "Music";

    // Plays the effect `name` when sound is on.
    static void Play(const std::string& name, float volume = 1.0f);
    // Music on or paused as the switch and the focus say.
    static void Refresh();
    // Whether the player's switch lets sound play (on when no record is loaded).
    static bool SoundOn();

    void OnApplicationFocus(bool hasFocus) override;

  private:
    static GameSound* Ensure();
    static eng::Ref<GameSound> inst_;
    bool focused_ = true;
};
