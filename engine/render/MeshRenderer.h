// MeshRenderer draws the mesh of the MeshFilter on its object with its material.
// SkinnedMeshRenderer draws a mesh of its own (field "mesh", as MeshFilter's) that follows a
// bone: with "rootBone" (a reference path, Serialization.h: "/Player/Model/Model/骨架/Bone"), the
// mesh is drawn in that bone's space, so scaling the bone reshapes the body; without one, in its
// own object's space. Both take the RenderComponent fields ("material", "sortingOrder").
#pragma once

#include "engine/render/Mesh.h"
#include "engine/render/RenderComponent.h"

namespace eng {

class MeshRenderer : public RenderComponent {
  public:
    MeshPtr drawnMesh() const override;
};

class SkinnedMeshRenderer : public RenderComponent {
  public:
    // The mesh; an inline description read from a data file is built on the first call.
    const MeshPtr& sharedMesh() const { return mesh_.get(); }
    void SetSharedMesh(MeshPtr m) { mesh_.Set(std::move(m)); }
    Transform* rootBone() const { return rootBone_.get(); }
    void SetRootBone(Transform* bone) { rootBone_ = bone; }

    MeshPtr drawnMesh() const override { return sharedMesh(); }
    Mat4 drawMatrix() const override;
    void Deserialize(FieldReader& fields) override;

  private:
    MeshSlot mesh_;
    Ref<Transform> rootBone_;
};

}  // namespace eng
