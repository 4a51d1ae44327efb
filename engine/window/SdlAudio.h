// Sound and vibration of the window front end.
//
// SoundDevice opens the audio device through SDL2_mixer once per window run and holds the sounds
// synthesised from the content's description (SoundSynth.h); the music loops, which take a moment
// to synthesise, are made on a thread of their own and start when ready if asked for by then.
// SdlAudio is the engine's Audio over it (a console restart makes a new engine and a new SdlAudio
// over the same device; the new engine asks for its music again). The game decides whether sound
// and music are on; SdlAudio plays what it is asked to. A name with no sound is logged once and
// plays nothing.
//
// HapticDevice opens the first haptic (rumble) device SDL finds; SdlHaptics rumbles it with the
// pattern's strength and length (Haptics::RumbleOf), and records the patterns (like
// RecordingHaptics) when there is no device.
#pragma once

#include <filesystem>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Audio.h"
#include "engine/platform/Haptics.h"

struct Mix_Chunk;
typedef struct _SDL_Haptic SDL_Haptic;

namespace eng {

class SoundDevice {
  public:
    // Null (with `error`) when there is no audio device. A description that cannot be read is
    // reported in `error` too, and the device then plays nothing.
    static std::unique_ptr<SoundDevice> Open(const std::filesystem::path& description,
                                             std::string& error);
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    void Play(const std::string& name, float volume);
    void SetMusic(const std::string& name, bool playing);
    int sampleRate() const { return rate_; }
    size_t soundCount() const { return sounds_.size(); }

  private:
    SoundDevice() = default;
    struct Sound {
        std::string name;
        float volume = 1;
        std::vector<uint8_t> samples;  // in the device's format; the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };
    // Converts `pcm` (16-bit stereo at the device's rate) into a sound; false when SDL cannot.
    bool Make(const std::string& name, std::vector<int16_t> pcm, Sound& out) const;
    // Starts, pauses or resumes the music channel as `musicName_` / `musicWanted_` say. Called
    // with `musicLock_` held.
    void ApplyMusic();

    std::vector<Sound> sounds_;
    std::set<std::string> reported_;
    int rate_ = 0;
    uint16_t format_ = 0;
    int channels_ = 2;
    // The music loops, filled by `musicMaker_`; the reserved channel 0 plays them.
    std::mutex musicLock_;
    std::vector<Sound> music_;
    std::string musicName_, musicPlaying_;
    bool musicWanted_ = false;
    std::thread musicMaker_;
};

class SdlAudio : public Audio {
  public:
    explicit SdlAudio(SoundDevice* device) : device_(device) {}
    void Play(const std::string& sound, float volume = 1.0f) override;
    void SetMusic(const std::string& music, bool playing) override;

  private:
    SoundDevice* device_;
};

class HapticDevice {
  public:
    // Null when no haptic device exists.
    static std::unique_ptr<HapticDevice> Open();
    ~HapticDevice();
    // Rumbles at `strength` (0..1) for `ms` milliseconds.
    void Rumble(float strength, int ms);

  private:
    HapticDevice() = default;
    SDL_Haptic* haptic_ = nullptr;
};

class SdlHaptics : public RecordingHaptics {
  public:
    explicit SdlHaptics(HapticDevice* device) : device_(device) {}

  protected:
    void PlayPattern(HapticPattern pattern) override;

  private:
    HapticDevice* device_;
};

}  // namespace eng
