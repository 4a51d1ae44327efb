// SoundSynth: sounds synthesised at start from a description file instead of read from
// recordings. The engine knows no sound by name: the game's content describes each one.
//
// The description (JSON):
//   {"sounds": [{"name": "Click", "seconds": 0.07, "parts": [PART, ...]}, ...],
//    "music":  [{"name": "Music", "seconds": 64, "volume": 0.35, "parts": [...]}]}
// A PART is one of
//   ["tone",  start, length, f0, f1, amp, decay, harmonic]  a sine sweeping f0 -> f1 Hz (plus
//                                                           `harmonic` times its octave), with
//                                                           a 4 ms attack and exp(-decay t)
//   ["noise", start, length, amp, bright, decay, seed]      low-passed noise (`bright` 0..1 is
//                                                           the cut-off), grainy, deterministic
// Times are seconds. Music entries loop; their `volume` (0..1) is the level they play at under
// the effects. A sound is stereo 16-bit, normalised to peak below full scale.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace eng {

struct SoundPart {
    bool noise = false;
    double start = 0, length = 0;
    double f0 = 0, f1 = 0, harmonic = 0;  // tones
    double bright = 0;                    // noise
    uint32_t seed = 0;                    // noise
    double amp = 0, decay = 0;
};

struct SoundRecipe {
    std::string name;
    double seconds = 0;
    float volume = 1;
    std::vector<SoundPart> parts;
};

struct SoundBank {
    std::vector<SoundRecipe> sounds;
    std::vector<SoundRecipe> music;
};

// Reads a description (above) from `text`; false with `error` naming the entry at fault.
bool ParseSoundBank(const std::string& text, SoundBank& bank, std::string& error);
// The same from a file (the error names the file).
bool LoadSoundBank(const std::filesystem::path& file, SoundBank& bank, std::string& error);
// The sound at `sampleRate` Hz, interleaved stereo; empty for a rate outside 8000..192000.
std::vector<int16_t> SynthesizeSound(const SoundRecipe& recipe, int sampleRate);

// The same a few parts at a time, for a front end without a thread to spare (the browser): the
// music loops take a while to make.
class SoundSynthesis {
  public:
    SoundSynthesis(const SoundRecipe& recipe, int sampleRate);
    // Adds parts until about `samples` samples of them are made; true when every part is.
    bool Advance(size_t samples);
    bool done() const { return next_ >= recipe_.parts.size(); }
    // The finished sound, as SynthesizeSound gives it (once; empty before it is done).
    std::vector<int16_t> Take();

  private:
    SoundRecipe recipe_;
    int rate_;
    std::vector<float> mono_;
    size_t next_ = 0;
};

}  // namespace eng
