// Light: a light source of the world. Directional lights shine along their object's forward axis.
//
// Data file fields: lightType ("Directional" (default), "Point" or "Spot"), color (white),
// intensity (1), range (10; point and spot), spotAngle (30; degrees, spot).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace eng {

class Light : public Behaviour {
  public:
    enum class Type { Directional, Point, Spot };

    Type type = Type::Directional;
    Color color = Color::White();
    float intensity = 1;
    float range = 10;
    float spotAngle = 30;

    // The direction the light travels in, in world space.
    Vec3 direction() const { return transform()->forward(); }

    void Deserialize(FieldReader& fields) override;

  protected:
    void OnAttached() override;
    void OnDetached() override;
};

}  // namespace eng
