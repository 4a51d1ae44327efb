// Audio: sound playback by sound name. The engine installs RecordingAudio (silent; it records
// what was played) for headless runs; the window front end installs one that plays the sounds.
#pragma once

#include <string>
#include <vector>

namespace eng {

class Audio {
  public:
    virtual ~Audio();
    // Plays the sound `sound` once at `volume` (0 to 1; values outside are clamped, NaN is 0).
    virtual void Play(const std::string& sound, float volume = 1.0f) = 0;
    // The background music: the loop `music` plays while `playing`, and keeps its place while
    // paused (playing false). An empty name stops it.
    virtual void SetMusic(const std::string& music, bool playing) = 0;

    static float ClampVolume(float volume);
};

struct PlayedSound {
    std::string name;
    float volume = 1;
    bool operator==(const PlayedSound&) const = default;
};

class RecordingAudio : public Audio {
  public:
    void Play(const std::string& sound, float volume = 1.0f) override;
    void SetMusic(const std::string& music, bool playing) override {
        music_ = music;
        musicPlaying_ = playing && !music.empty();
    }
    const std::vector<PlayedSound>& played() const { return played_; }
    // The music last asked for, and whether it plays.
    const std::string& music() const { return music_; }
    bool musicPlaying() const { return musicPlaying_; }
    // The sounds played so far; the record starts empty again.
    std::vector<PlayedSound> TakePlayed();

  private:
    std::vector<PlayedSound> played_;
    std::string music_;
    bool musicPlaying_ = false;
};

}  // namespace eng
