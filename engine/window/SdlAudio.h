// Sound and vibration of the window front end.
//
// SoundDevice opens the audio device through SDL2_mixer once per window run and holds the
// synthesised sounds (SoundSynth.h); SdlAudio is the engine's Audio over it (a console restart
// makes a new engine and a new SdlAudio over the same device). The game decides whether sound is
// on (its own HasMusic setting); SdlAudio plays what it is asked to. A name with no sound is
// logged once and plays nothing.
//
// HapticDevice opens the first haptic (rumble) device SDL finds; SdlHaptics rumbles it with a
// strength and length per pattern, and records the patterns (like RecordingHaptics) when there is
// no device.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/platform/Audio.h"
#include "engine/platform/Haptics.h"

struct Mix_Chunk;
typedef struct _SDL_Haptic SDL_Haptic;

namespace eng {

class SoundDevice {
  public:
    // Null (with `error`) when there is no audio device.
    static std::unique_ptr<SoundDevice> Open(std::string& error);
    ~SoundDevice();
    SoundDevice(const SoundDevice&) = delete;
    SoundDevice& operator=(const SoundDevice&) = delete;

    void Play(const std::string& name, float volume);
    int sampleRate() const { return rate_; }
    size_t soundCount() const { return sounds_.size(); }

  private:
    SoundDevice() = default;
    struct Sound {
        std::string name;
        std::vector<uint8_t> samples;  // in the device's format; the chunk points into it
        Mix_Chunk* chunk = nullptr;
    };
    std::vector<Sound> sounds_;
    std::set<std::string> reported_;
    int rate_ = 0;
};

class SdlAudio : public Audio {
  public:
    explicit SdlAudio(SoundDevice* device) : device_(device) {}
    void Play(const std::string& sound, float volume = 1.0f) override;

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
    // The rumble a pattern plays: strength 0..1 and length in milliseconds.
    static void RumbleOf(HapticPattern pattern, float& strength, int& ms);

  protected:
    void PlayPattern(HapticPattern pattern) override;

  private:
    HapticDevice* device_;
};

}  // namespace eng
