// MeshFilter: the mesh of an object, drawn by the MeshRenderer on the same object.
//
// Data file field "mesh": a mesh asset path ("Meshes/Donut", content/meshes/Donut.json) or an
// inline description ({"primitive": "sphere", "radius": 0.5}; Mesh.h). Identical inline
// descriptions share one mesh.
#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

class Mesh;
using MeshPtr = std::shared_ptr<const Mesh>;

class MeshFilter : public Component {
  public:
    const MeshPtr& mesh() const { return mesh_; }
    void SetMesh(MeshPtr m) { mesh_ = std::move(m); }
    // The mesh's local bounds (a zero box without a mesh).
    Bounds bounds() const;

    void Deserialize(FieldReader& fields) override;

    // Reads a "mesh" field (a path or a description) for any component that carries a mesh.
    static MeshPtr ReadMesh(FieldReader& fields, const char* key);

  private:
    MeshPtr mesh_;
};

}  // namespace eng
