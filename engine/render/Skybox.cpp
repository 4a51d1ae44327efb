/*
 * Gives a sky its material from a path or an inline description. A loaded material passes through
 * SetMaterial, which clones it, so later tinting leaves the loaded one alone.
 */
#include "engine/render/Skybox.h"

#include "engine/core/Engine.h"
#include "engine/core/Serialization.h"
#include "engine/render/Material.h"
#include "engine/scene/Resources.h"

namespace eng {

ENG_REGISTER_COMPONENT(Skybox);

void Skybox::SetMaterial(const MaterialPtr& m) {
    material_ = m ? m->Clone() : nullptr;
}

void Skybox::Deserialize(FieldReader& r) {
    if (!r.Has("material")) return;
    const Json& m = r.fields()["material"];
    if (m.is_string()) {
        SetMaterial(Engine::Current().resources().LoadMaterial(m.get<std::string>()));
    } else if (m.is_object()) {
        std::string error;
        MaterialPtr inline_ = Material::FromJson(m, error);
        if (inline_) {
            // Parsed just now for this sky, so no clone is needed.
            material_ = inline_;
        } else {
            // A bad description is reported and the previous material stays.
            r.Error("material", error);
        }
    } else {
        r.Error("material", "expected a material path or a material description");
    }
}

}  // namespace eng
