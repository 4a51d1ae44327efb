/*
 * Animates a pooled tip on activation and restores its starting state on deactivation. Awake
 * gathers the graphics once, and both halves work on those lists, so graphics added below the tip
 * later neither fade nor get restored.
 */
#include "gameplay/Tip.h"

#include "engine/core/Serialization.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "gameplay/ChildLookup.h"

ENG_REGISTER_COMPONENT(Tip);

namespace tween = eng::tween;

void Tip::Deserialize(eng::FieldReader& fields) {
    fields.Read("LocalH", LocalH);
}

void Tip::Awake() {
    TipTra = ChildLookup::Find(transform(), "Tip");
    if (!TipTra) return;
    for (eng::Image* i : TipTra->gameObject()->GetComponentsInChildren<eng::Image>(true))
        AllImages.emplace_back(i);
    for (eng::Text* t : TipTra->gameObject()->GetComponentsInChildren<eng::Text>(true))
        AllTexts.emplace_back(t);
}

void Tip::OnEnable() {
    // A sequence left from an earlier activation would compete with the new one for the same
    // values.
    if (sequence) sequence.Kill();
    eng::Transform* tip = TipTra.get();
    if (!tip) return;
    sequence = tween::NewSequence(this);
    // The steps overlap: the pop ends at 0.3 s, the rise at 0.78 s and the fade at 1.2 s.
    sequence.Insert(0, tween::Scale(tip, 1.0f, 0.3f));
    sequence.Insert(0.18f, tween::LocalMoveY(tip, LocalH, 0.6f));
    for (auto* list : {&AllImages, &AllTexts})
        for (auto& g : *list)
            if (g) sequence.Insert(0.6f, tween::Fade(g.get(), 0.0f, 0.6f));
    sequence.SetLoops(1);
}

void Tip::OnDisable() {
    // Killed before the reset, so that no running tween writes over the restored values.
    if (sequence) sequence.Kill();
    eng::Transform* tip = TipTra.get();
    if (!tip) return;
    tip->SetLocalPosition({0, 0, 0});
    tip->SetLocalScale(0.0f);
    for (auto* list : {&AllImages, &AllTexts})
        for (auto& g : *list)
            if (g) g->SetAlpha(1);
}
