/*
 * Keeps a light listed in RenderRegistry from attach to detach and loads its settings, stored as
 * read without clamping.
 */
#include "engine/render/Light.h"

#include "engine/core/Serialization.h"
#include "engine/render/RenderRegistry.h"

namespace eng {

ENG_REGISTER_COMPONENT(Light);

void Light::OnAttached() {
    Behaviour::OnAttached();
    RenderRegistry::Add(this);
}

void Light::OnDetached() {
    // Unregisters before the base class detaches, mirroring OnAttached, where the base goes first.
    RenderRegistry::Remove(this);
    Behaviour::OnDetached();
}

void Light::Deserialize(FieldReader& r) {
    r.ReadEnum("lightType", type,
               {{"Directional", int(Type::Directional)},
                {"Point", int(Type::Point)},
                {"Spot", int(Type::Spot)}});
    r.Read("color", color);
    r.Read("intensity", intensity);
    r.Read("range", range);
    r.Read("spotAngle", spotAngle);
}

}  // namespace eng
