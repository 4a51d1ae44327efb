// Graphics: the drawn UI elements. A Graphic fills its RectTransform's rectangle; the renderer
// draws it with EffectiveColor() (its colour, tinted by a Selectable's transition, its alpha
// multiplied by the canvas groups above it). Only graphics with raycastTarget are hit by the event
// system's raycasts, and only inside their rectangle.
//
//   Image      a sprite: Simple (stretched), Sliced (9-slice borders of the sprite), Tiled, or
//              Filled: only the part given by fillMethod / fillOrigin / fillAmount is drawn
//              (Horizontal: origin 0 = left, 1 = right; Vertical: 0 = bottom, 1 = top;
//              Radial360: origin 0 = bottom, 1 = right, 2 = top, 3 = left, sweeping clockwise
//              unless fillClockwise is off). preserveAspect keeps the sprite's aspect ratio
//              inside the rectangle.
//   RawImage   a texture by name (render-to-texture content such as a character preview) with
//              a UV rectangle.
//
// Data fields:
//   all graphics  "color": "#RRGGBB[AA]" or [r, g, b, a], "raycastTarget": bool
//   Image         "sprite": resource path ("Icons/Apple"), "imageType": "Simple" | "Sliced" |
//                 "Tiled" | "Filled", "fillMethod": "Horizontal" | "Vertical" | "Radial90" |
//                 "Radial180" | "Radial360", "fillOrigin": int, "fillAmount": 0..1,
//                 "fillClockwise": bool, "preserveAspect": bool
//   RawImage      "texture": name, "uvRect": [x, y, w, h]
// Sprites named in data are loaded by resource path (EventSystem::LoadSprite, which asks the
// engine's resources); a sprite that does not load leaves the image without one, name kept.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/render/Sprite.h"

namespace eng {

class RectTransform;

class Graphic : public Behaviour {
  public:
    ~Graphic() override;

    Color color() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    float alpha() const { return color_.a; }
    void SetAlpha(float a) { color_.a = a; }
    bool raycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) {
        if (on == raycastTarget_) return;
        raycastTarget_ = on;
        ++raycastTargetVersion_;
    }
    // Moves on whenever a graphic's raycastTarget changes (the event system keeps the list of
    // graphics a raycast can hit until then).
    static uint64_t RaycastTargetVersion() { return raycastTargetVersion_; }

    RectTransform* rectTransform() const;
    // The colour to draw: colour x transition tint, alpha x the canvas groups' alpha.
    Color EffectiveColor() const;
    // The tint a Selectable's colour transition applies (white when none).
    Color tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    // Drawn in greys: a control that cannot be used, and everything on it (set by Selectable).
    // Only the drawing changes.
    bool greyed() const { return greyed_; }
    void SetGreyed(bool on) { greyed_ = on; }

    // Hit test of a screen point (in this engine: a point of the world plane of a screen canvas).
    // The default accepts every point inside the rectangle.
    virtual bool Raycast(Vec2 screenPoint) const;

    void Deserialize(FieldReader& f) override;

  protected:
    // Graphics are drawn, not updated.
    Graphic() { SetReceivesUpdates(false); }
    // Graphics register with the event system, whose raycasts test them.
    void OnAttached() override;
    void OnDetached() override;

  private:
    static inline uint64_t raycastTargetVersion_ = 0;
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool greyed_ = false;
    bool raycastTarget_ = true;
    bool registered_ = false;
};

class Image : public Graphic {
  public:
    enum class Type { Simple, Sliced, Tiled, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial90, Radial180, Radial360 };

    const SpritePtr& sprite() const { return sprite_; }
    void SetSprite(SpritePtr s);
    // The resource path the sprite was given by (data files), or the sprite's own name.
    const std::string& spriteName() const { return spriteName_; }
    // Loads the sprite by resource path through the event system's loader.
    void SetSprite(const std::string& resourcePath);

    Type type() const { return type_; }
    void SetType(Type t) { type_ = t; }
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    int fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int o) { fillOrigin_ = o; }
    float fillAmount() const { return fillAmount_; }
    // Clamped to [0, 1].
    void SetFillAmount(float v);
    bool fillClockwise() const { return fillClockwise_; }
    void SetFillClockwise(bool on) { fillClockwise_ = on; }
    bool preserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool on) { preserveAspect_ = on; }

    // Sizes the rectangle to the sprite's native size (nothing without a sprite).
    void SetNativeSize();
    // The rectangle the sprite is drawn in, in local space (preserveAspect applied).
    Rect DrawRect() const;

    void Deserialize(FieldReader& f) override;

  private:
    SpritePtr sprite_;
    std::string spriteName_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Radial360;
    int fillOrigin_ = 0;
    float fillAmount_ = 1;
    bool fillClockwise_ = true;
    bool preserveAspect_ = false;
};

class RawImage : public Graphic {
  public:
    const std::string& texture() const { return texture_; }
    void SetTexture(const std::string& name) { texture_ = name; }
    Rect uvRect() const { return uv_; }
    void SetUvRect(Rect r) { uv_ = r; }

    void Deserialize(FieldReader& f) override;

  private:
    std::string texture_;
    Rect uv_{0, 0, 1, 1};
};

}  // namespace eng
