/*
 * Hangs playback on activation, so one reused object sounds again at each use; with no sound name
 * it stays silent.
 */
#include "gameplay/SoundEffect.h"

#include "engine/core/Engine.h"
#include "engine/core/Serialization.h"
#include "engine/platform/Audio.h"

ENG_REGISTER_COMPONENT(SoundEffect);

void SoundEffect::Deserialize(eng::FieldReader& fields) {
    fields.Read("sound", sound);
    fields.Read("volume", volume);
}

void SoundEffect::OnEnable() {
    if (!sound.empty()) eng::Engine::Current().audio().Play(sound, volume);
}
