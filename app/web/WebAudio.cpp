/*
 * Turns the recipes of the sound bank into 16-bit samples and hands them to the page's JavaScript,
 * which does the playing. Effects are synthesised whole inside the first Play that names them,
 * while music is built up slice by slice across calls of Frame. Both paths go through Load, so
 * whichever runs first reads the bank.
 */
#include "app/web/WebAudio.h"

#include <emscripten.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"

namespace app {

WebSound::WebSound(std::filesystem::path description) : description_(std::move(description)) {}

void WebSound::Load() {
    // The flag is set before the attempt, so a bank that fails to load is logged once and not
    // tried again.
    if (loaded_) return;
    loaded_ = true;
    std::string error;
    if (!eng::LoadSoundBank(description_, bank_, error)) eng::Log::Error("Audio: ", error);
}

void WebSound::Define(const char* kind, const std::string& name, const std::vector<int16_t>& pcm,
                      float volume) {
    // Two int16_t make one stereo frame, so 88200 values are passed as 44100 frames, one second.
    // The pointer is good only during this call, as callers pass short-lived vectors.
    EM_ASM({ Module.munchoraDefineSound(UTF8ToString($0), UTF8ToString($1), $2, $3, $4, $5); },
           kind, name.c_str(), pcm.data(), int(pcm.size() / 2), kSampleRate, double(volume));
}

void WebSound::Play(const std::string& sound, float volume) {
    if (!defined_.contains(sound)) {
        Load();
        const auto recipe =
            std::find_if(bank_.sounds.begin(), bank_.sounds.end(),
                         [&](const eng::SoundRecipe& r) { return r.name == sound; });
        if (recipe == bank_.sounds.end()) {
            if (reported_.insert(sound).second)
                eng::Log::Error("Audio: no sound named '", sound, "'");
            return;
        }
        // The samples are handed to the page once; it keeps them for every later play.
        Define("sound", sound, eng::SynthesizeSound(*recipe, kSampleRate), 1.0f);
        defined_.insert(sound);
    }
    EM_ASM({ Module.munchoraPlaySound(UTF8ToString($0), $1); }, sound.c_str(),
           double(eng::Audio::ClampVolume(volume)));
}

void WebSound::SetMusic(const std::string& music, bool playing) {
    EM_ASM({ Module.munchoraSetMusic(UTF8ToString($0), $1); }, music.c_str(),
           playing && !music.empty());
}

void WebSound::Frame(double budgetMs) {
    Load();
    // The clock starts after Load and is read only between slices, so a frame can overrun the
    // budget by one slice.
    const double start = emscripten_get_now();
    while (musicIndex_ < bank_.music.size() && emscripten_get_now() - start < budgetMs) {
        const eng::SoundRecipe& r = bank_.music[musicIndex_];
        if (!making_) making_ = std::make_unique<eng::SoundSynthesis>(r, kSampleRate);
        // A tenth of a second of parts at a time keeps the budget.
        if (!making_->Advance(kSampleRate / 10)) continue;
        const std::vector<int16_t> pcm = making_->Take();
        if (!pcm.empty()) Define("music", r.name, pcm, r.volume);
        // Without the reset, the next pass would go on with this finished synthesis instead of
        // starting the next recipe.
        making_.reset();
        ++musicIndex_;
    }
}

void WebHaptics::PlayPattern(eng::HapticPattern pattern) {
    eng::RecordingHaptics::PlayPattern(pattern);
    EM_ASM({ Module.munchoraVibrate&& Module.munchoraVibrate($0); },
           eng::Haptics::RumbleOf(pattern).ms);
}

}  // namespace app
