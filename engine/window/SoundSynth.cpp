/*
 * Reads a JSON list of sound recipes and renders them as 16-bit stereo samples. ParseSoundBank
 * checks each entry before the synthesis uses its numbers. SoundSynthesis then adds a recipe's
 * parts, tones and filtered noise, one after another into a shared mono buffer, so overlapping
 * parts mix. Advance can be called repeatedly to spread that work out, and Take gives the result
 * once all parts are in; SynthesizeSound does both in one go.
 */
#include "engine/window/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace eng {
namespace {

constexpr double kTau = 6.283185307179586;

// A mono buffer being built, in -1..1.
struct Mono {
    // `s` refers to the caller's buffer, so every part adds to what earlier parts left there.
    int rate;
    std::vector<float>& s;
    double t(size_t i) const { return double(i) / rate; }
};

// Deterministic noise, so every run sounds the same.
struct Noise {
    uint32_t state;
    explicit Noise(uint32_t seed) : state(seed * 2654435761u + 1) {}
    // A 32-bit xorshift step, scaled from the unsigned range to -1..1. Seed 0 starts at state 1,
    // whose first step gives 270369, or about -0.9999.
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
    // The phase is summed sample by sample, so the wave stays continuous while the frequency
    // sweeps. `fall` is multiplied by a constant step instead of calling exp each time; after one
    // second it has dropped to exp(-decay).
    double phase = 0, fall = 1;
    const double step = std::exp(-decay / m.rate);
    // Start and length must not be negative, or these casts are undefined; ParseSoundBank refuses
    // such parts. The loop cuts off whatever runs past the end of the buffer.
    const size_t i0 = size_t(start * m.rate), n = size_t(len * m.rate);
    for (size_t k = 0; k < n && i0 + k < m.s.size(); ++k) {
        const double t = double(k) / m.rate, x = t / len;
        const double f = f0 + (f1 - f0) * x;
        phase += kTau * f / m.rate;
        // The attack rises over 4 ms, so a tone does not begin with a click: at 2 ms the envelope
        // is at half its height.
        const double env = std::min(1.0, t / 0.004) * fall;
        fall *= step;
        // The overtone lies one octave up, at twice the phase.
        const double over = harmonic != 0 ? harmonic * std::sin(2 * phase) : 0;
        m.s[i0 + k] += float(amp * env * (std::sin(phase) + over));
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
        // Two one-pole low-passes in a row: `bright` 1 lets the noise through unchanged, 0 yields
        // silence. The grain factor above swings between 0.1 and 1.0.
        lp += bright * (noise.Next() - lp);
        lp2 += bright * (lp - lp2);
        const double env = std::min(1.0, t / 0.003) * std::exp(-decay * t);
        m.s[i0 + k] += float(amp * env * grain * lp2 * 2.2);
    }
}

std::vector<int16_t> ToStereo(const Mono& m, double pan = 0) {
    float peak = 0;
    for (float v : m.s) peak = std::max(peak, std::fabs(v));
    // Loud sounds are only scaled down, never quiet ones up: a peak of 1.6 is halved, a peak of
    // 0.5 stays.
    const float norm = peak > 0.8f ? 0.8f / peak : 1.0f;  // headroom: never clips
    std::vector<int16_t> out(m.s.size() * 2);
    // Panning lowers the opposite side only: pan 1 silences the left, and 0 leaves both at full
    // level.
    const float l = float(1 - std::max(0.0, pan)), r = float(1 + std::min(0.0, pan));
    // A short fade at the end so no sound stops with a click.
    const size_t fade = std::min(m.s.size(), size_t(m.rate / 200));
    for (size_t i = 0; i < m.s.size(); ++i) {
        float v = m.s[i] * norm;
        // The fade covers the last 5 ms, 220 samples at 44100 Hz, falling from 219/220 to exactly
        // 0 on the last sample.
        if (i + fade >= m.s.size()) v *= float(m.s.size() - 1 - i) / float(fade);
        out[2 * i] = int16_t(std::lround(v * l * 32767));
        out[2 * i + 1] = int16_t(std::lround(v * r * 32767));
    }
    return out;
}

}  // namespace

bool ParseSoundBank(const std::string& text, SoundBank& bank, std::string& error) {
    // With exceptions off, a syntax error yields a discarded value, which the object check below
    // also turns away. `bank` is then left untouched.
    const nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
    if (!doc.is_object()) {
        error = "not a JSON object";
        return false;
    }
    auto readList = [&](const char* key, std::vector<SoundRecipe>& out) {
        const auto it = doc.find(key);
        // A missing list is allowed and leaves its part of the bank empty.
        if (it == doc.end()) return true;
        if (!it->is_array()) {
            error = std::string("\"") + key + "\" is not a list";
            return false;
        }
        for (const nlohmann::json& e : *it) {
            SoundRecipe r;
            if (!e.is_object() || !e.value("name", nlohmann::json()).is_string()) {
                error = std::string("an entry of \"") + key + "\" has no name";
                return false;
            }
            r.name = e["name"].get<std::string>();
            const nlohmann::json& secs = e.value("seconds", nlohmann::json());
            const nlohmann::json& parts = e.value("parts", nlohmann::json());
            // Zero seconds is refused, 600 is accepted. The limit also bounds the buffer that
            // SoundSynthesis allocates.
            if (!secs.is_number() || secs.get<double>() <= 0 || secs.get<double>() > 600 ||
                !parts.is_array()) {
                error = "\"" + r.name + "\": needs \"seconds\" (0..600) and \"parts\"";
                return false;
            }
            r.seconds = secs.get<double>();
            r.volume = std::clamp(e.value("volume", 1.0f), 0.0f, 1.0f);
            for (const nlohmann::json& p : parts) {
                const bool tone = p.is_array() && p.size() == 8 && p[0] == "tone";
                const bool noise = p.is_array() && p.size() == 7 && p[0] == "noise";
                bool numbers = tone || noise;
                // Index 0 holds the tag, so the number check starts at 1.
                for (size_t k = 1; numbers && k < p.size(); ++k) numbers = p[k].is_number();
                if (!numbers) {
                    error = "\"" + r.name + "\": a part is neither [\"tone\", 7 numbers] nor " +
                            "[\"noise\", 6 numbers]";
                    return false;
                }
                SoundPart s;
                s.noise = noise;
                s.start = p[1].get<double>();
                s.length = p[2].get<double>();
                if (tone) {
                    s.f0 = p[3].get<double>();
                    s.f1 = p[4].get<double>();
                    s.amp = p[5].get<double>();
                    s.decay = p[6].get<double>();
                    s.harmonic = p[7].get<double>();
                } else {
                    s.amp = p[3].get<double>();
                    s.bright = std::clamp(p[4].get<double>(), 0.0, 1.0);
                    s.decay = p[5].get<double>();
                    s.seed = uint32_t(p[6].get<double>());
                }
                // Tone and Crunch turn these into unsigned sample counts, so negative values must
                // not get through.
                if (s.start < 0 || s.length < 0) {
                    error = "\"" + r.name + "\": a part starts or lasts less than zero";
                    return false;
                }
                r.parts.push_back(s);
            }
            out.push_back(std::move(r));
        }
        return true;
    };
    bank = {};
    // Reading stops at the first error, so after a failure `bank` may hold the entries read before
    // it.
    return readList("sounds", bank.sounds) && readList("music", bank.music);
}

bool LoadSoundBank(const std::filesystem::path& file, SoundBank& bank, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = file.string() + ": cannot be read";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    if (!ParseSoundBank(text.str(), bank, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

SoundSynthesis::SoundSynthesis(const SoundRecipe& recipe, int rate) : recipe_(recipe), rate_(rate) {
    // An unsupported rate marks all parts as already made and leaves the buffer empty, so Advance
    // does no work and Take returns nothing.
    if (rate < 8000 || rate > 192000) {
        next_ = recipe_.parts.size();
        return;
    }
    // At least one sample is allocated; half a second at 44100 Hz gives 22050.
    mono_.assign(size_t(std::max(1.0, recipe_.seconds * rate)), 0.0f);
}

bool SoundSynthesis::Advance(size_t samples) {
    Mono m{rate_, mono_};
    size_t made = 0;
    // Parts are never split, so `samples` is a threshold rather than an exact amount: asked for
    // 1000, a half-second part at 44100 Hz is made whole, counts 22050 and ends the call.
    while (next_ < recipe_.parts.size() && made < samples) {
        const SoundPart& p = recipe_.parts[next_++];
        if (p.noise)
            Crunch(m, p.start, p.length, p.amp, p.bright, p.decay, p.seed);
        else
            Tone(m, p.start, p.length, p.f0, p.f1, p.amp, p.decay, p.harmonic);
        made += size_t(std::max(1.0, p.length * rate_));
    }
    return done();
}

std::vector<int16_t> SoundSynthesis::Take() {
    // Gives nothing before the last part is in, and nothing on a second call, since the buffer is
    // emptied below.
    if (!done() || mono_.empty()) return {};
    std::vector<int16_t> out = ToStereo(Mono{rate_, mono_});
    mono_.clear();
    return out;
}

std::vector<int16_t> SynthesizeSound(const SoundRecipe& recipe, int rate) {
    SoundSynthesis s(recipe, rate);
    // The largest possible threshold makes a single call run through all parts.
    s.Advance(SIZE_MAX);
    return s.Take();
}

}  // namespace eng
