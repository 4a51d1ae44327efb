/*
 * Times an effect's release: enabling it starts a routine that waits and then passes the transform
 * to VFX::RemoveResources.
 */
#include "gameplay/ParticleDestroySelf.h"

#include "engine/core/Serialization.h"
#include "engine/render/ParticleSystem.h"
#include "gameplay/VFX.h"

ENG_REGISTER_COMPONENT(ParticleDestroySelf);

void ParticleDestroySelf::Deserialize(eng::FieldReader& fields) {
    fields.Read("Time", Time);
}

void ParticleDestroySelf::Awake() {
    particle = GetComponentInChildren<eng::ParticleSystem>(true);
}

void ParticleDestroySelf::OnEnable() {
    // Started here and not in Awake, which runs once per object and would miss later reuse.
    StartCoroutine(IReturn());
}

eng::Routine ParticleDestroySelf::IReturn() {
    co_await eng::WaitForSeconds(Time);
    VFX::RemoveResources(transform());
}
