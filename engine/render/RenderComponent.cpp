/*
 * Gives a renderer its place in RenderRegistry, its material and the matrix it is drawn with.
 * Attaching adds the component to the registry that CollectRenderFrame walks, and detaching takes
 * it out. A material set from code or read from a data file lands in shared_, while own_ is a
 * private copy that takes precedence once material() has made it. drawnMatrix() builds on the
 * virtual drawMatrix(), so a subclass that picks another space still gets the draw scale.
 */
#include "engine/render/RenderComponent.h"

#include "engine/core/Engine.h"
#include "engine/core/Serialization.h"
#include "engine/render/Material.h"
#include "engine/render/RenderRegistry.h"
#include "engine/scene/Resources.h"

namespace eng {

void RenderComponent::OnAttached() {
    Behaviour::OnAttached();
    RenderRegistry::Add(this);
}

void RenderComponent::OnDetached() {
    RenderRegistry::Remove(this);
    Behaviour::OnDetached();
}

void RenderComponent::SetSharedMaterial(MaterialPtr m) {
    shared_ = std::move(m);
    own_.reset();
}

const MaterialPtr& RenderComponent::material() {
    // Later calls return the same copy, so edits made to the shared material after the first call
    // no longer reach this renderer.
    if (!own_) own_ = shared_ ? shared_->Clone() : std::make_shared<Material>();
    return own_;
}

const Material& RenderComponent::drawnMaterial() const {
    if (own_) return *own_;
    if (shared_) return *shared_;
    return Material::Default();
}

Mat4 RenderComponent::drawMatrix() const {
    return transform()->localToWorldMatrix();
}

void RenderComponent::SetDrawScale(Transform* pivot, float factor) {
    drawPivot_ = pivot;
    // Without a pivot the factor is dropped, so drawScale() reports 1.
    drawScale_ = pivot ? factor : 1.0f;
}

Mat4 RenderComponent::drawnMatrix() const {
    Mat4 m = drawMatrix();
    Transform* pivot = drawPivot_.get();
    if (!pivot || drawScale_ == 1.0f) return m;
    // T(p) * S(k) * T(-p) * m: the axes grow by k, the origin moves away from p by k.
    const Vec3 p = pivot->position();
    const float k = drawScale_;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) m.m[c][r] *= k;
    // With p.y = 1, k = 2 and an origin at y = 3, the new y is 1 + 2 * (3 - 1) = 5.
    m.m[3][0] = p.x + k * (m.m[3][0] - p.x);
    m.m[3][1] = p.y + k * (m.m[3][1] - p.y);
    m.m[3][2] = p.z + k * (m.m[3][2] - p.z);
    return m;
}

void RenderComponent::Deserialize(FieldReader& r) {
    r.Read("sortingOrder", sortingOrder_);
    const Json* field = r.Find("material");
    if (!field) return;
    const Json& m = *field;
    if (m.is_string()) {
        // A missing material is logged by Resources; the renderer draws the default. Every
        // instance of a prefab names the same asset: the node keeps it.
        std::shared_ptr<const void>* derived = r.context().Derived(&m, "material");
        if (derived && *derived) {
            SetSharedMaterial(std::const_pointer_cast<Material>(
                std::static_pointer_cast<const Material>(*derived)));
            return;
        }
        MaterialPtr material =
            Engine::Current().resources().LoadMaterial(m.get_ref<const std::string&>());
        // Stored before the move below empties the pointer. A null result leaves the slot unset,
        // so the next instance asks Resources again.
        if (derived) *derived = material;
        SetSharedMaterial(std::move(material));
    } else if (m.is_object()) {
        std::string error;
        MaterialPtr inline_ = Material::FromJson(m, error);
        if (inline_) {
            SetSharedMaterial(inline_);
        } else {
            r.Error("material", error);
        }
    } else {
        r.Error("material", "expected a material path or a material description");
    }
}

}  // namespace eng
