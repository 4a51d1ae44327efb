// Sound and vibration of the browser front end.
//
// WebSound holds the page's sounds for as long as the page lives (a console restart makes a new
// engine and a new WebAudio over the same WebSound): the effects and the music loop, synthesised
// from the content's "audio/sounds.json" (SoundSynth.h) and played through the page's Web Audio
// context (app/web/pre.js). An effect is made on its first play. The music, which takes a while
// to make and the page has no thread for, is made a slice at a time in the frames after start
// (Frame), and starts once made if it is wanted by then. A browser starts its audio context only
// after a user gesture, so the page makes it on the first touch or click: effects asked for
// before it are not played, and the music wanted then starts with it. A hidden page is silent.
// A name with no sound is reported once, as on the desktop.
//
// WebAudio is the engine's Audio over it; the game decides whether sound and music are on.
// WebHaptics records the patterns (as RecordingHaptics) and vibrates the phone through
// navigator.vibrate for each pattern's length (Haptics::RumbleOf), where the browser has it; the
// game plays patterns only while its vibration setting is on.
#pragma once

#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "engine/platform/Audio.h"
#include "engine/platform/Haptics.h"
#include "engine/window/SoundSynth.h"

namespace app {

class WebSound {
  public:
    static constexpr int kSampleRate = 44100;
    explicit WebSound(std::filesystem::path description);

    void Play(const std::string& sound, float volume);
    void SetMusic(const std::string& music, bool playing);
    // Goes on making the music for about `budgetMs` milliseconds of this frame.
    void Frame(double budgetMs);

  private:
    void Load();
    // Hands the interleaved stereo samples to the page under `name`.
    static void Define(const char* kind, const std::string& name, const std::vector<int16_t>& pcm,
                       float volume);

    std::filesystem::path description_;
    bool loaded_ = false;
    eng::SoundBank bank_;
    std::set<std::string> defined_, reported_;
    size_t musicIndex_ = 0;  // the next loop of bank_.music to make
    std::unique_ptr<eng::SoundSynthesis> making_;
};

class WebAudio : public eng::Audio {
  public:
    explicit WebAudio(WebSound& sound) : sound_(sound) {}
    void Play(const std::string& sound, float volume = 1.0f) override {
        sound_.Play(sound, volume);
    }
    void SetMusic(const std::string& music, bool playing) override {
        sound_.SetMusic(music, playing);
    }

  private:
    WebSound& sound_;
};

class WebHaptics : public eng::RecordingHaptics {
  protected:
    void PlayPattern(eng::HapticPattern pattern) override;
};

}  // namespace app
