/*
 * Builds short sound effects from code alone, as 16-bit stereo samples. SynthesizeSound finds a
 * recipe by name and gives it a silent mono buffer, into which the recipe mixes sweeping tones and
 * filtered noise. ToStereo then limits the level, fades the end and writes both channels. Nothing
 * is random between runs and results are not cached, so a repeated call with the same name and
 * rate does the work again for the same samples.
 */
#include "engine/window/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace eng {
namespace {

constexpr double kTau = 6.283185307179586;

// A mono buffer being built, in -1..1.
struct Mono {
    // The length is at least one sample, whatever the duration: 0.5 seconds at 44100 Hz gives
    // 22050 samples, and 0 seconds gives 1.
    int rate;
    std::vector<float> s;
    Mono(int r, double seconds) : rate(r), s(size_t(std::max(1.0, seconds * r)), 0.0f) {}
    double t(size_t i) const { return double(i) / rate; }
};

// Deterministic noise, so every run sounds the same.
struct Noise {
    // The state must not be zero, because the xorshift steps below would then return zero for
    // ever. The added 1 keeps seed 0 from ending there.
    uint32_t state;
    explicit Noise(uint32_t seed) : state(seed * 2654435761u + 1) {}
    float Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return float(state) / 2147483648.0f - 1.0f;
    }
};

// A tone from `start` seconds: frequency sweeping f0 -> f1, attack then exponential decay.
void Tone(Mono& m, double start, double len, double f0, double f1, double amp, double decay,
          double harmonic = 0) {
    // Phase is summed sample by sample rather than computed as frequency times time, so the pitch
    // can sweep without jumps in the wave. Halfway through a sweep from 180 to 90 Hz, each sample
    // advances it by 135 Hz worth.
    double phase = 0;
    const size_t i0 = size_t(start * m.rate), n = size_t(len * m.rate);
    // Whatever runs past the end of the buffer is cut off, so a recipe may start a tone whose tail
    // does not fit.
    for (size_t k = 0; k < n && i0 + k < m.s.size(); ++k) {
        const double t = double(k) / m.rate, x = t / len;
        const double f = f0 + (f1 - f0) * x;
        phase += kTau * f / m.rate;
        // The level rises in a straight line over the first 4 ms, which avoids a click at the
        // start. With a decay of 30, the exponential is down to about 0.09 after 0.08 seconds.
        const double env = std::min(1.0, t / 0.004) * std::exp(-decay * t);
        // Samples are added, not stored, so layers can overlap. Their sum may pass 1, which
        // ToStereo corrects. The harmonic is one octave above the tone.
        m.s[i0 + k] += float(amp * env * (std::sin(phase) + harmonic * std::sin(2 * phase)));
    }
}

// Filtered noise from `start`: a crunch. `bright` 0..1 is the low-pass cut-off.
void Crunch(Mono& m, double start, double len, double amp, double bright, double decay,
            uint32_t seed) {
    Noise noise(seed);
    double lp = 0, lp2 = 0;
    const size_t i0 = size_t(start * m.rate), n = size_t(len * m.rate);
    for (size_t k = 0; k < n && i0 + k < m.s.size(); ++k) {
        const double t = double(k) / m.rate;
        // Grainy: the noise comes in short bursts.
        const double grain = 0.55 + 0.45 * std::sin(kTau * 38 * t + seed);
        // Two one-pole low-pass filters in a row. A `bright` of 1 lets the noise through
        // unchanged, while 0.18 moves only 18% of the way to each new value and sounds dull. The
        // step is per sample, so the same value filters higher at a higher rate.
        lp += bright * (noise.Next() - lp);
        lp2 += bright * (lp - lp2);
        const double env = std::min(1.0, t / 0.003) * std::exp(-decay * t);
        m.s[i0 + k] += float(amp * env * grain * lp2 * 2.2);
    }
}

std::vector<int16_t> ToStereo(const Mono& m, double pan = 0) {
    float peak = 0;
    for (float v : m.s) peak = std::max(peak, std::fabs(v));
    // Only loud sounds are scaled: a peak of 1.6 is halved to 0.8, but a peak of 0.5 stays as it
    // is, which keeps quiet recipes quiet.
    const float norm = peak > 0.8f ? 0.8f / peak : 1.0f;  // headroom: never clips
    std::vector<int16_t> out(m.s.size() * 2);
    // Panning only lowers the far side: 0.5 halves the left channel and leaves the right at full
    // level. At 0 both are equal.
    const float l = float(1 - std::max(0.0, pan)), r = float(1 + std::min(0.0, pan));
    // A short fade at the end so no sound stops with a click.
    const size_t fade = std::min(m.s.size(), size_t(m.rate / 200));
    for (size_t i = 0; i < m.s.size(); ++i) {
        float v = m.s[i] * norm;
        // The fade lasts 5 ms, or 220 samples at 44100 Hz, going from 219/220 down to exactly 0 on
        // the last sample. It is never empty here, as the buffer holds at least one sample and
        // SynthesizeSound rejects low rates.
        if (i + fade >= m.s.size()) v *= float(m.s.size() - 1 - i) / float(fade);
        out[2 * i] = int16_t(std::lround(v * l * 32767));
        out[2 * i + 1] = int16_t(std::lround(v * r * 32767));
    }
    return out;
}

using Maker = std::function<void(Mono&)>;

// `make` receives a silent buffer of `seconds` length and adds its layers to it, with start times
// counted from the buffer's beginning.
struct Recipe {
    const char* name;
    double seconds;
    Maker make;
};

// Built on the first call and then shared. Each Crunch has its own seed, so no two use the same
// noise.
const std::vector<Recipe>& Recipes() {
    static const std::vector<Recipe> k = {
        {"EatSound1", 0.22,
         [](Mono& m) {  // a crisp crunch
             Crunch(m, 0, 0.2, 0.9, 0.55, 18, 1);
             Tone(m, 0, 0.08, 180, 90, 0.4, 30);
         }},
        {"EatSound2", 0.26,
         [](Mono& m) {  // two quick chomps
             Crunch(m, 0, 0.1, 0.7, 0.35, 30, 2);
             Tone(m, 0, 0.07, 150, 80, 0.5, 35);
             Crunch(m, 0.12, 0.12, 0.8, 0.4, 28, 3);
             Tone(m, 0.12, 0.07, 140, 75, 0.5, 35);
         }},
        {"EatSound3", 0.3,
         [](Mono& m) {  // a soft munch
             Crunch(m, 0, 0.28, 0.8, 0.18, 12, 4);
             Tone(m, 0, 0.12, 120, 70, 0.45, 20);
         }},
        {"EatSound4", 0.24,
         [](Mono& m) {  // a bright snap
             Crunch(m, 0, 0.06, 1.0, 0.8, 60, 5);
             Crunch(m, 0.04, 0.18, 0.6, 0.45, 20, 6);
         }},
        {"EatSound5", 0.3,
         [](Mono& m) {  // a juicy bite
             Tone(m, 0, 0.16, 420, 180, 0.35, 14);
             Crunch(m, 0.02, 0.26, 0.55, 0.25, 14, 7);
         }},
        {"EatSound6", 0.34,
         [](Mono& m) {  // a big gulp
             Tone(m, 0, 0.3, 200, 95, 0.55, 9, 0.3);
             Crunch(m, 0, 0.14, 0.4, 0.3, 25, 8);
         }},
        {"Click", 0.07, [](Mono& m) { Tone(m, 0, 0.06, 900, 500, 0.6, 60); }},
        {"Coin", 0.45,
         [](Mono& m) {
             Tone(m, 0, 0.08, 1976, 1976, 0.45, 8, 0.2);
             Tone(m, 0.07, 0.38, 2637, 2637, 0.5, 7, 0.2);
         }},
        {"Key", 0.4,
         [](Mono& m) {
             // The four notes start 0.05 seconds apart and overlap. The last would end at 0.45
             // seconds, so the 0.4 second buffer cuts it and the closing fade covers the cut.
             for (int i = 0; i < 4; ++i)
                 Tone(m, 0.05 * i, 0.3, 3100 + 400 * i, 3000 + 400 * i, 0.25, 16, 0.4);
             Crunch(m, 0, 0.05, 0.2, 0.9, 60, 9);
         }},
        {"Buy", 0.5,
         [](Mono& m) {
             Crunch(m, 0, 0.05, 0.5, 0.9, 70, 10);
             Tone(m, 0.05, 0.42, 1568, 1568, 0.4, 6, 0.3);
             Tone(m, 0.05, 0.42, 2093, 2093, 0.3, 6, 0.3);
         }},
        {"Upgrade", 0.55,
         [](Mono& m) {
             const double notes[] = {523.3, 659.3, 784.0, 1046.5};
             for (int i = 0; i < 4; ++i) Tone(m, 0.09 * i, 0.25, notes[i], notes[i], 0.45, 9, 0.25);
         }},
        {"Reward", 0.7,
         [](Mono& m) {
             for (int i = 0; i < 7; ++i) {
                 // Each note starts 260 Hz above the one before, from 1800 to 3360 Hz, and rises
                 // 2% as it rings.
                 const double f = 1800 + 260 * i;
                 Tone(m, 0.06 * i, 0.3, f, f * 1.02, 0.22, 11, 0.3);
             }
         }},
        {"Open", 0.18,
         [](Mono& m) {
             Tone(m, 0, 0.16, 300, 700, 0.4, 10);
             Crunch(m, 0, 0.16, 0.15, 0.5, 12, 11);
         }},
        {"Close", 0.18,
         [](Mono& m) {
             Tone(m, 0, 0.16, 650, 280, 0.4, 10);
             Crunch(m, 0, 0.16, 0.15, 0.5, 12, 12);
         }},
        {"Win", 0.9,
         [](Mono& m) {
             const double notes[] = {523.3, 659.3, 784.0, 1046.5};
             for (int i = 0; i < 3; ++i) Tone(m, 0.12 * i, 0.2, notes[i], notes[i], 0.4, 8, 0.3);
             // The top note decays at half the rate of the three before it, so it rings on as the
             // ending.
             Tone(m, 0.36, 0.5, notes[3], notes[3], 0.5, 4, 0.3);
         }},
        {"Lose", 0.8,
         [](Mono& m) {
             const double notes[] = {392.0, 370.0, 349.2, 311.1};
             // The last note is longer, fades more slowly and sags by 3%, from 311.1 to about
             // 301.8 Hz. It ends at 0.8 seconds, exactly filling the buffer.
             for (int i = 0; i < 4; ++i)
                 Tone(m, 0.16 * i, i == 3 ? 0.32 : 0.18, notes[i], notes[i] * (i == 3 ? 0.97 : 1),
                      0.4, i == 3 ? 5 : 9, 0.4);
         }},
        {"Tick", 0.05, [](Mono& m) { Tone(m, 0, 0.04, 1400, 1300, 0.45, 90); }},
        {"Deny", 0.25,
         [](Mono& m) {
             Tone(m, 0, 0.1, 160, 150, 0.5, 12, 0.8);
             Tone(m, 0.12, 0.12, 140, 130, 0.5, 12, 0.8);
         }},
    };
    return k;
}

}  // namespace

// Names come in table order, and each is one that SynthesizeSound accepts.
const std::vector<std::string>& SynthSoundNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (const Recipe& r : Recipes()) n.push_back(r.name);
        return n;
    }();
    return names;
}

std::vector<int16_t> SynthesizeSound(const std::string& name, int rate) {
    // A rate outside this range gives an empty result, just as an unknown name does.
    // SoundDevice::Open skips such sounds.
    if (rate < 8000 || rate > 192000) return {};
    for (const Recipe& r : Recipes()) {
        if (name != r.name) continue;
        Mono m(rate, r.seconds);
        r.make(m);
        return ToStereo(m);
    }
    return {};
}

}  // namespace eng
