/*
 * Finds the skin elements of one model and switches them by index. Find fills the references that
 * the other methods use, so it comes first; those methods change the scene objects and leave this
 * struct as it is.
 */
#include "gameplay/SkinParts.h"

#include "core/ToolManager.h"
#include "data/DataContral.h"
#include "data/ResourcesConfig.h"
#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "gameplay/ChildLookup.h"

void SkinParts::Find(const eng::Transform* model) {
    Glasses = ChildLookup::Find(model, "Model/骨架/head/Skin/glasses");
    Hats = ChildLookup::Find(model, "Model/骨架/head/Skin/Hats");
    DefultHat = ChildLookup::Find(model, "Model/骨架/head/环体.003");
    BodyRenderer = ChildLookup::Get<eng::SkinnedMeshRenderer>(model, "Model/立方体");
    BodyParts.clear();
    eng::SkinnedMeshRenderer* body = BodyRenderer.get();
    // Without a material there is nothing to match: every renderer lacking one would otherwise
    // count as a body part.
    if (!body || !body->sharedMaterial()) return;
    // Inactive pieces are included, so one shown later already has the right colour. The match
    // uses the materials worn at this moment, so Find belongs before the first SetColor.
    for (eng::RenderComponent* r :
         model->gameObject()->GetComponentsInChildren<eng::RenderComponent>(true))
        if (r != body && r->sharedMaterial() == body->sharedMaterial()) BodyParts.emplace_back(r);
}

void SkinParts::ShowHat(int index) const {
    ToolManager::SetAllChildActiveState(Hats.get(), false, std::vector<int>{index});
    if (eng::Transform* d = DefultHat.get()) d->gameObject()->SetActive(index == -1);
}

void SkinParts::ShowGlasses(int index) const {
    ToolManager::SetAllChildActiveState(Glasses.get(), false, std::vector<int>{index});
}

void SkinParts::SetColor(int index) const {
    eng::SkinnedMeshRenderer* body = BodyRenderer.get();
    const ResourcesConfig* config = DataContral::Config.get();
    if (!body || !config) return;
    // With 3 materials, indices 0 to 2 pass if their slot is filled; anything else leaves the
    // whole body in its old colour.
    if (index < 0 || size_t(index) >= config->ColorMats.size() ||
        !config->ColorMats[size_t(index)]) {
        eng::Log::Error(body->transform()->GetPath(), ": no colour material ", index);
        return;
    }
    body->SetSharedMaterial(config->ColorMats[size_t(index)]);
    for (const auto& part : BodyParts)
        if (eng::RenderComponent* r = part.get())
            r->SetSharedMaterial(config->ColorMats[size_t(index)]);
}
