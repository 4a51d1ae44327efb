#include "engine/render/MeshRenderer.h"

#include "engine/core/Serialization.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"

namespace eng {

ENG_REGISTER_COMPONENT(MeshRenderer);
ENG_REGISTER_COMPONENT(SkinnedMeshRenderer);

MeshPtr MeshRenderer::drawnMesh() const {
    const MeshFilter* f = GetComponent<MeshFilter>();
    return f ? f->mesh() : nullptr;
}

const MeshPtr& SkinnedMeshRenderer::sharedMesh() const {
    if (source_) {
        mesh_ = source_->mesh();
        source_.reset();
    }
    return mesh_;
}

void SkinnedMeshRenderer::SetSharedMesh(MeshPtr m) {
    mesh_ = std::move(m);
    source_.reset();
}

Mat4 SkinnedMeshRenderer::drawMatrix() const {
    if (Transform* bone = rootBone_.get()) return bone->localToWorldMatrix();
    return RenderComponent::drawMatrix();
}

void SkinnedMeshRenderer::Deserialize(FieldReader& r) {
    RenderComponent::Deserialize(r);
    if (MeshSourcePtr m = MeshFilter::ReadMesh(r, "mesh")) {
        mesh_.reset();
        source_ = std::move(m);
    }
    r.ReadRef("rootBone", rootBone_);
}

}  // namespace eng
