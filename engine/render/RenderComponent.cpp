/*
 * Lists a drawable component in the render registry from attach to detach and settles which
 * material it draws with. A shared material and an optional private copy sit side by side; once
 * the copy exists it wins, until a newly set shared material drops it. Data files go through that
 * same setter.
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
    // The copy is made once and returned by later calls; with no shared material it starts as a
    // default-constructed Material.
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

void RenderComponent::Deserialize(FieldReader& r) {
    r.Read("sortingOrder", sortingOrder_);
    // Without the field, both the shared material and the copy stay as they were.
    if (!r.Has("material")) return;
    const Json& m = r.fields()["material"];
    if (m.is_string()) {
        // A missing material is logged by Resources; the renderer draws the default.
        SetSharedMaterial(Engine::Current().resources().LoadMaterial(m.get<std::string>()));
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
