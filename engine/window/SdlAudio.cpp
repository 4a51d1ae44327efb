/*
 * Plays synthesised sound effects and music loops through SDL_mixer, and rumbles a haptic device
 * through SDL. SoundDevice::Open turns the description into samples in the device's format:
 * effects before it returns, music loops afterwards on a thread that hands each one over under
 * musicLock_. SetMusic records the wanted name and state, and ApplyMusic brings channel 0 in line
 * with them, whether SetMusic or the thread calls it. SdlAudio and SdlHaptics forward to devices
 * they do not own and accept null ones.
 */
#include "engine/window/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>

#include "engine/core/Log.h"
#include "engine/window/SoundSynth.h"

namespace eng {

std::unique_ptr<SoundDevice> SoundDevice::Open(const std::filesystem::path& description,
                                               std::string& error) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error = std::string("no audio device (") + SDL_GetError() + ")";
        return nullptr;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        error = std::string("no audio device (") + Mix_GetError() + ")";
        // No SoundDevice exists yet whose destructor would release the subsystem, so it is
        // released here.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SoundDevice> d(new SoundDevice());
    int freq = 44100, channels = 2;
    Uint16 format = AUDIO_S16SYS;
    // The device may have opened with another rate, format or channel count than asked for, so the
    // real values are read back and the sounds are synthesised at that rate.
    Mix_QuerySpec(&freq, &format, &channels);
    d->rate_ = freq;
    d->format_ = format;
    d->channels_ = channels;
    Mix_AllocateChannels(24);
    Mix_ReserveChannels(1);  // channel 0: the music
    SoundBank bank;
    // On failure `error` is filled but the device is still returned, with no sounds and no thread
    // started.
    if (!LoadSoundBank(description, bank, error)) return d;
    for (const SoundRecipe& r : bank.sounds) {
        Sound s;
        if (d->Make(r.name, SynthesizeSound(r, freq), s)) d->sounds_.push_back(std::move(s));
    }
    // Chunks point into the sample buffers, which stay put once the list is complete.
    for (Sound& s : d->sounds_)
        s.chunk = Mix_QuickLoad_RAW(s.samples.data(), Uint32(s.samples.size()));
    // The thread keeps a raw pointer: returning `d` moves the unique_ptr, not the object it points
    // to.
    SoundDevice* device = d.get();
    d->musicMaker_ = std::thread([device, music = std::move(bank.music)] {
        for (const SoundRecipe& r : music) {
            Sound s;
            if (!device->Make(r.name, SynthesizeSound(r, device->rate_), s)) continue;
            s.volume = r.volume;
            // Synthesis above runs unlocked, so SetMusic waits only for this hand-over. ApplyMusic
            // then starts the loop if it was asked for before it was ready.
            std::lock_guard<std::mutex> lock(device->musicLock_);
            device->music_.push_back(std::move(s));
            Sound& kept = device->music_.back();
            kept.chunk = Mix_QuickLoad_RAW(kept.samples.data(), Uint32(kept.samples.size()));
            device->ApplyMusic();
        }
    });
    return d;
}

bool SoundDevice::Make(const std::string& name, std::vector<int16_t> pcm, Sound& s) const {
    if (pcm.empty()) return false;
    s.name = name;
    // Convert from 16-bit stereo to whatever the device took.
    SDL_AudioCVT cvt;
    const int len = int(pcm.size() * sizeof(int16_t));
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 2, rate_, format_, Uint8(channels_), rate_) < 0)
        return false;
    // SDL converts in place, so the buffer needs room for the largest intermediate size, len *
    // len_mult; len_cvt then gives the length to keep.
    s.samples.resize(size_t(len) * size_t(std::max(1, cvt.len_mult)));
    std::memcpy(s.samples.data(), pcm.data(), size_t(len));
    if (cvt.needed) {
        cvt.buf = s.samples.data();
        cvt.len = len;
        if (SDL_ConvertAudio(&cvt) != 0) return false;
        s.samples.resize(size_t(cvt.len_cvt));
    } else {
        s.samples.resize(size_t(len));
    }
    return true;
}

SoundDevice::~SoundDevice() {
    // Joined first because the thread still writes music_ and may start channel 0. This waits
    // until the remaining loops are synthesised.
    if (musicMaker_.joinable()) musicMaker_.join();
    // Playback stops before the chunks and the samples they point into go away. Mix_QuickLoad_RAW
    // does not copy, so the sample memory stays with the vectors.
    Mix_HaltChannel(-1);
    for (Sound& s : sounds_)
        if (s.chunk) Mix_FreeChunk(s.chunk);
    for (Sound& s : music_)
        if (s.chunk) Mix_FreeChunk(s.chunk);
    sounds_.clear();
    music_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SoundDevice::Play(const std::string& name, float volume) {
    for (Sound& s : sounds_) {
        if (s.name != name || !s.chunk) continue;
        // With -1 SDL_mixer picks a free channel outside the reserved one, so effects never
        // replace the music; 23 can sound at a time.
        const int channel = Mix_PlayChannel(-1, s.chunk, 0);  // -1 when every channel is busy
        // A channel keeps its volume from the sound before, so it is set for each one: 0.5 gives
        // 64 of 128.
        if (channel >= 0) Mix_Volume(channel, int(Audio::ClampVolume(volume) * MIX_MAX_VOLUME));
        return;
    }
    if (reported_.insert(name).second) Log::Error("Audio: no sound named '", name, "'");
}

void SoundDevice::SetMusic(const std::string& name, bool playing) {
    std::lock_guard<std::mutex> lock(musicLock_);
    musicName_ = name;
    musicWanted_ = playing && !name.empty();
    ApplyMusic();
}

void SoundDevice::ApplyMusic() {
    // musicPlaying_ names the loop held by channel 0, even while paused. It stays empty when the
    // wanted loop is not in music_ yet, and that mismatch makes the next call try again.
    if (musicName_ != musicPlaying_) {
        Mix_HaltChannel(0);
        musicPlaying_.clear();
        for (const Sound& s : music_) {
            if (s.name != musicName_ || !s.chunk) continue;
            if (Mix_PlayChannel(0, s.chunk, -1) == 0) {
                Mix_Volume(0, int(s.volume * MIX_MAX_VOLUME));
                musicPlaying_ = s.name;
                // Started and paused at once, so a later SetMusic with `playing` true only has to
                // resume it.
                if (!musicWanted_) Mix_Pause(0);
            }
            break;
        }
        return;
    }
    if (musicPlaying_.empty()) return;
    if (musicWanted_)
        Mix_Resume(0);
    else
        Mix_Pause(0);
}

void SdlAudio::Play(const std::string& sound, float volume) {
    if (device_) device_->Play(sound, volume);
}

void SdlAudio::SetMusic(const std::string& music, bool playing) {
    if (device_) device_->SetMusic(music, playing);
}

std::unique_ptr<HapticDevice> HapticDevice::Open() {
    if (SDL_InitSubSystem(SDL_INIT_HAPTIC) != 0) return nullptr;
    for (int i = 0; i < SDL_NumHaptics(); ++i) {
        SDL_Haptic* h = SDL_HapticOpen(i);
        if (!h) continue;
        // A device that cannot rumble is closed and the search goes on; the one kept stays open
        // until the destructor.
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
    if (haptic_)
        SDL_HapticRumblePlay(haptic_,
                             strength < 0   ? 0.0f
                             : strength > 1 ? 1.0f
                                            : strength,
                             Uint32(ms));
}

void SdlHaptics::PlayPattern(HapticPattern p) {
    if (!device_) {
        RecordingHaptics::PlayPattern(p);
        return;
    }
    const Haptics::Rumble r = Haptics::RumbleOf(p);
    device_->Rumble(r.strength, r.ms);
}

}  // namespace eng
