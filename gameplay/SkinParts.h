// SkinParts: the skin elements of a character's model, below its "Model": the glasses
// ("Model/骨架/head/Skin/glasses", one child per glasses skin), the hats
// ("Model/骨架/head/Skin/Hats", one child per hat skin), the default hat
// ("Model/骨架/head/环体.003") and the body ("Model/立方体", a skinned mesh renderer whose material
// is the colour skin). Shared by the player, the showcase, the opponent and the crowd.
//
// The body is drawn in several pieces: the skinned body itself and the parts that follow the arm
// and belly bones. Every renderer of the model authored with the body's material is a body part
// and takes the colour together with the body.
#pragma once

#include "engine/core/Object.h"

#include <vector>

namespace eng {
class Transform;
class RenderComponent;
class SkinnedMeshRenderer;
}  // namespace eng

struct SkinParts {
    eng::Ref<eng::Transform> Glasses, Hats, DefultHat;
    eng::Ref<eng::SkinnedMeshRenderer> BodyRenderer;
    // The other pieces of the body (same authored material as BodyRenderer).
    std::vector<eng::Ref<eng::RenderComponent>> BodyParts;

    // Finds the elements below `model` (logged when missing).
    void Find(const eng::Transform* model);
    // Only the hat at `index` is shown (-1: none), and the default hat exactly when it is -1.
    void ShowHat(int index) const;
    // Only the glasses at `index` are shown (-1: none).
    void ShowGlasses(int index) const;
    // The body's material (every piece of it) becomes the colour material `index` of the resource
    // configuration (an index without a material is logged and changes nothing).
    void SetColor(int index) const;
};
