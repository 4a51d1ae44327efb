/*
 * Plays synthesised sounds through SDL_mixer and rumble through SDL's haptic API.
 * SoundDevice::Open renders and converts the whole sound list up front, so playing one takes only
 * a search by name and a free mixer channel. SdlAudio and SdlHaptics forward to a device they do
 * not own and that may be null: sounds are then dropped, while patterns go to the recording base
 * class.
 */
#include "engine/window/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/window/SoundSynth.h"

namespace eng {

std::unique_ptr<SoundDevice> SoundDevice::Open(std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio device (") + SDL_GetError() + ")";
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("no audio device (") + Mix_GetError() + ")";
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SoundDevice> d(new SoundDevice());
    int freq = 44100, channels = 2;
    Uint16 format = AUDIO_S16SYS;
    // The device may have settled on other values than those requested. Synthesising at its real
    // rate leaves only sample format and channel count to convert.
    Mix_QuerySpec(&freq, &format, &channels);
    d->rate_ = freq;
    Mix_AllocateChannels(24);
    for (const std::string& name : SynthSoundNames()) {
        std::vector<int16_t> pcm = SynthesizeSound(name, freq);
        if (pcm.empty()) continue;
        Sound s;
        s.name = name;
        // Convert from 16-bit stereo to whatever the device took.
        SDL_AudioCVT cvt;
        const int len = int(pcm.size() * sizeof(int16_t));
        if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 2, freq, format, Uint8(channels), freq) < 0)
            continue;
        // SDL_ConvertAudio works in place and may need len_mult times the input size: 4000 bytes
        // of 16-bit stereo become 8000 as 32-bit float stereo.
        s.samples.resize(size_t(len) * size_t(std::max(1, cvt.len_mult)));
        std::memcpy(s.samples.data(), pcm.data(), size_t(len));
        if (cvt.needed) {
            cvt.buf = s.samples.data();
            cvt.len = len;
            if (SDL_ConvertAudio(&cvt) != 0) continue;
            // Drops the spare bytes, which would otherwise be played as sound.
            s.samples.resize(size_t(cvt.len_cvt));
        } else {
            s.samples.resize(size_t(len));
        }
        d->sounds_.push_back(std::move(s));
    }
    // Chunks point into the sample buffers, which stay put once the list is complete.
    for (Sound& s : d->sounds_)
        s.chunk = Mix_QuickLoad_RAW(s.samples.data(), Uint32(s.samples.size()));
    return d;
}

SoundDevice::~SoundDevice() {
    // Playback stops first because the mixer reads straight from the sample buffers. Quick-loaded
    // chunks do not own their samples, so freeing them leaves the buffers to sounds_.
    Mix_HaltChannel(-1);
    for (Sound& s : sounds_)
        if (s.chunk) Mix_FreeChunk(s.chunk);
    sounds_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundDevice::Play(const std::string& name, float volume) {
    for (Sound& s : sounds_) {
        if (s.name != name || !s.chunk) continue;
        const int channel = Mix_PlayChannel(-1, s.chunk, 0);  // -1 when every channel is busy
        // A channel keeps its volume for the next sound on it, so every play sets it again. A
        // clamped volume of 0.5 gives 64 of 128.
        if (channel >= 0) Mix_Volume(channel, int(Audio::ClampVolume(volume) * MIX_MAX_VOLUME));
        return;
    }
    if (reported_.insert(name).second) Log::Error("Audio: no sound named '", name, "'");
}

void SdlAudio::Play(const std::string& sound, float volume) {
    if (device_) device_->Play(sound, volume);
}

std::unique_ptr<HapticDevice> HapticDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        // A device that opens but cannot rumble is closed and the search goes on. The first that
        // can passes its handle, and the subsystem reference, to the HapticDevice.
        if (SDL_HapticRumbleSupported(h) == SDL_TRUE && SDL_HapticRumbleInit(h) == 0) {
            std::unique_ptr<HapticDevice> d(new HapticDevice());
            d->haptic_ = h;
            return d;
        }
        SDL_HapticClose(h);
    }
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
    return nullptr;
}

HapticDevice::~HapticDevice() {
    if (haptic_) SDL_HapticClose(haptic_);
    SDL_QuitSubSystem(SDL_INIT_HAPTIC);
}

void HapticDevice::Rumble(float strength, int ms) {
    // A strength of 1.4 plays as 1. The length must not be negative, as the unsigned cast would
    // make it huge.
    if (haptic_)
        SDL_HapticRumblePlay(haptic_,
                             strength < 0   ? 0.0f
                             : strength > 1 ? 1.0f
                                            : strength,
                             Uint32(ms));
}

void SdlHaptics::RumbleOf(HapticPattern p, float& strength, int& ms) {
    switch (p) {
        case HapticPattern::Selection:
            strength = 0.2f, ms = 15;
            break;
        case HapticPattern::Light:
            strength = 0.3f, ms = 20;
            break;
        case HapticPattern::Medium:
        case HapticPattern::Default:
            strength = 0.5f, ms = 35;
            break;
        case HapticPattern::Heavy:
            strength = 0.85f, ms = 50;
            break;
        case HapticPattern::Success:
            strength = 0.45f, ms = 60;
            break;
        case HapticPattern::Warning:
            strength = 0.65f, ms = 90;
            break;
        case HapticPattern::Failure:
            strength = 0.8f, ms = 140;
            break;
        case HapticPattern::Vibrate:
            strength = 1.0f, ms = 400;
            break;
    }
}

void SdlHaptics::PlayPattern(HapticPattern p) {
    if (!device_) {
        RecordingHaptics::PlayPattern(p);
        return;
    }
    // RumbleOf leaves both values untouched for a pattern outside its cases, so they start at
    // zero.
    float strength = 0;
    int ms = 0;
    RumbleOf(p, strength, ms);
    device_->Rumble(strength, ms);
}

}  // namespace eng
