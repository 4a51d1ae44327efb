// Effects of a UI graphic drawn by the renderer beside the graphic itself: Shadow draws a copy of
// the graphic offset by effectDistance in effectColor behind it; Outline draws an outline of
// effectDistance's size around it (texts: around every glyph; images: four offset copies). With
// useGraphicAlpha the effect fades with the graphic. Effects do not take hits.
//
// Data fields: "effectColor": colour (#00000080), "effectDistance": [x, y] in UI units ([1, -1]),
// "useGraphicAlpha": bool (true).
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace eng {

class Shadow : public Behaviour {
  public:
    Color effectColor() const { return color_; }
    void SetEffectColor(Color c) { color_ = c; }
    Vec2 effectDistance() const { return distance_; }
    void SetEffectDistance(Vec2 d) { distance_ = d; }
    bool useGraphicAlpha() const { return useGraphicAlpha_; }
    void SetUseGraphicAlpha(bool on) { useGraphicAlpha_ = on; }

    void Deserialize(FieldReader& f) override;

  private:
    Color color_{0, 0, 0, 0.5f};
    Vec2 distance_{1, -1};
    bool useGraphicAlpha_ = true;
};

class Outline : public Shadow {};

}  // namespace eng
