// MeshFilter: the mesh of an object, drawn by the MeshRenderer on the same object.
//
// Data file field "mesh": a mesh asset path ("Meshes/Donut", content/meshes/Donut.json) or an
// inline description ({"primitive": "sphere", "radius": 0.5}; Mesh.h). Identical inline
// descriptions share one mesh. Neither is built before the mesh is first asked for (a drawn
// frame); an asset file is read only then.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace eng {

class MeshFilter : public Component {
  public:
    // The mesh; an inline description read from a data file is built on the first call.
    const MeshPtr& mesh() const { return mesh_.get(); }
    void SetMesh(MeshPtr m) { mesh_.Set(std::move(m)); }
    // The mesh's local bounds (a zero box without a mesh).
    Bounds bounds() const;

    void Deserialize(FieldReader& fields) override;

    // Reads a "mesh" field (a path or a description) for any component that carries a mesh;
    // null (the error reported on `fields`) when it cannot be read.
    static MeshSourcePtr ReadMesh(FieldReader& fields, const char* key);

  private:
    MeshSlot mesh_;
};

}  // namespace eng
