/*
 * Decides which mesh a renderer draws and in which space: one kind takes it from a MeshFilter, the
 * other holds its own and can follow a bone.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Serialization.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace eng {

ENG_REGISTER_COMPONENT(MeshRenderer);
ENG_REGISTER_COMPONENT(SkinnedMeshRenderer);

MeshPtr MeshRenderer::drawnMesh() const {
    // The filter's mesh() may build the mesh during this call.
    const MeshFilter* f = GetComponent<MeshFilter>();
    return f ? f->mesh() : nullptr;
}

Mat4 SkinnedMeshRenderer::drawMatrix() const {
    if (Transform* bone = rootBone_.get()) return bone->localToWorldMatrix();
    return RenderComponent::drawMatrix();
}

void SkinnedMeshRenderer::Deserialize(FieldReader& r) {
    RenderComponent::Deserialize(r);
    if (MeshSourcePtr m = MeshFilter::ReadMesh(r, "mesh")) mesh_.Set(std::move(m));
    r.ReadRef("rootBone", rootBone_);
}

}  // namespace eng
