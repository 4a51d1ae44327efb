/*
 * Plays a scene object's clip through the current engine's Audio service, on enabling or by hand,
 * with the values Deserialize reads.
 */
#include "engine/platform/AudioSource.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Serialization.h"
#include "engine/platform/Audio.h"

namespace eng {

ENG_REGISTER_COMPONENT(AudioSource);

void AudioSource::Play() {
    if (clip.empty()) {
        Log::Error("AudioSource on '", name(), "' has no clip to play");
        return;
    }
    if (Engine* e = Engine::TryCurrent()) e->audio().Play(clip, volume);
}

void AudioSource::OnEnable() {
    // Tested here too, so that enabling a source without a clip doesn't log Play's error.
    if (playOnAwake && !clip.empty()) Play();
}

void AudioSource::Deserialize(FieldReader& f) {
    f.Read("clip", clip);
    f.Read("volume", volume);
    f.Read("playOnAwake", playOnAwake);
}

}  // namespace eng
