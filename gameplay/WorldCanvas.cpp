/*
 * Places number tips in the world and fills the two power bars. Awake publishes the instance and
 * looks up the elements; a missing bar is skipped.
 */
#include "gameplay/WorldCanvas.h"

#include "engine/core/Serialization.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "gameplay/ChildLookup.h"
#include "gameplay/VFX.h"
#include "ui/UIRoot.h"

ENG_REGISTER_COMPONENT(WorldCanvas);

WorldCanvas* WorldCanvas::Inst = nullptr;

void WorldCanvas::Awake() {
    Inst = this;
    Tip = ChildLookup::Find(transform(), "Tip");
    PowerUI = ChildLookup::Get<eng::Image>(transform(), "Power/Green");
    FinalPowerUI = ChildLookup::Get<eng::Image>(transform(), "Power/Red");
}

void WorldCanvas::OnDestroy() {
    // A newer canvas may already have taken over Inst, and it must not be cleared by the old one.
    if (Inst == this) Inst = nullptr;
}

void WorldCanvas::ShowTip(int level, eng::Vec3 pos) {
    if (level == 0) return;
    // Without a "Tip" element the canvas itself is the parent.
    eng::Transform* tip = VFX::GetResources("WorldTip", Tip ? Tip.get() : transform());
    if (!tip) return;
    tip->SetPosition({pos.x, 0.1f, pos.z});
    if (eng::Transform* t = tip->Find("Tip/Text"))
        if (auto* text = t->gameObject()->GetComponent<eng::Text>())
            text->SetText(UIRoot::GetNumStr(level, 1));
}

void WorldCanvas::RefreshPowerUI(float power, float finalPower) {
    // A power of 0.5 fills about 0.222 and 1 about 0.333. Zero is handled apart, since the formula
    // would give about 0.167 there.
    auto fill = [](float p) { return p == 0 ? 0.0f : 2.0f / (2.0f - p) * 0.25f * 0.6666f; };
    float green = fill(power);
    // With power 0.5 and finalPower 0.5, red fills about 0.333 against green's 0.222.
    float red = power == 0 ? 0.0f : fill(power + finalPower);
    if (PowerUI) PowerUI->SetFillAmount(green);
    if (FinalPowerUI) FinalPowerUI->SetFillAmount(red);
}
