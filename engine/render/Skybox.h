// Skybox: the sky a camera on the same object clears to (with clear flags "Skybox"). It holds its
// own copy of the sky material, so tinting it (the "_Tint" colour property) changes only this
// sky, not the material asset.
//
// Data file field: "material": a material path ("Materials/Sky") or an inline description.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"

namespace eng {

class Material;
using MaterialPtr = std::shared_ptr<Material>;

class Skybox : public Behaviour {
  public:
    // The sky's own material; null when none is set.
    const MaterialPtr& material() const { return material_; }
    // Takes a copy of `m` as the sky's material.
    void SetMaterial(const MaterialPtr& m);

    void Deserialize(FieldReader& fields) override;

  private:
    MaterialPtr material_;
};

}  // namespace eng
