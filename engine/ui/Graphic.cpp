/*
 * Connects drawn UI elements to the current engine's event system and computes what callers ask of
 * them: the final colour, the hit test and the rectangle a sprite covers. Attaching registers a
 * graphic and detaching unregisters it, with the destructor as the last resort; registered_ tells
 * whether an unregistration is still owed. An image's sprite comes either as an object or by
 * resource path through the event system's loader. Deserialize writes members directly, so it
 * repeats the clamping and version counting that the setters do.
 */
#include "engine/ui/Graphic.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Serialization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace eng {

Graphic::~Graphic() {
    // Normally unregistered when detached; also when released some other way.
    if (registered_)
        if (Engine* e = Engine::TryCurrent()) e->eventSystem().UnregisterGraphic(this);
}

void Graphic::OnAttached() {
    Behaviour::OnAttached();
    if (Engine* e = Engine::TryCurrent()) {
        e->eventSystem().RegisterGraphic(this);
        // Set only when an engine was there to register with, so a graphic that was never listed
        // is not unregistered later.
        registered_ = true;
    }
}

void Graphic::OnDetached() {
    if (registered_)
        if (Engine* e = Engine::TryCurrent()) e->eventSystem().UnregisterGraphic(this);
    registered_ = false;
    Behaviour::OnDetached();
}

RectTransform* Graphic::rectTransform() const {
    return gameObject() ? gameObject()->rectTransform() : nullptr;
}

Color Graphic::EffectiveColor() const {
    Color c{color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
    // Groups affect alpha alone: colour alpha 0.8, tint alpha 0.5 and group alpha 0.5 give 0.2.
    c.a *= CanvasGroup::Of(gameObject()).alpha;
    return c;
}

bool Graphic::Raycast(Vec2 screenPoint) const {
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    return RectTransformUtility::RectangleContainsScreenPoint(rt, screenPoint);
}

void Graphic::Deserialize(FieldReader& f) {
    f.Read("color", color_);
    // The read bypasses SetRaycastTarget, so the version moves on here; otherwise a list of
    // hittable graphics kept by version would go stale.
    if (f.Read("raycastTarget", raycastTarget_)) ++raycastTargetVersion_;
}

// ------------------------------------------------------------------ Image

void Image::SetSprite(SpritePtr s) {
    sprite_ = std::move(s);
    spriteName_ = sprite_ ? sprite_->name : std::string();
}

void Image::SetSprite(const std::string& resourcePath) {
    spriteName_ = resourcePath;
    // The old sprite goes before loading, so a failed load cannot show it under the new name.
    sprite_ = nullptr;
    if (resourcePath.empty()) return;
    if (Engine* e = Engine::TryCurrent()) sprite_ = e->eventSystem().LoadSprite(resourcePath);
}

void Image::SetFillAmount(float v) {
    fillAmount_ = Clamp01(v);
}

void Image::SetNativeSize() {
    RectTransform* rt = rectTransform();
    if (!sprite_ || !rt) return;
    // Both anchors collapse onto the minimum one: with anchors apart, the size delta would be
    // added to the stretched span instead of being the size.
    rt->SetAnchors(rt->anchorMin(), rt->anchorMin());
    rt->SetSizeDelta(sprite_->size);
}

Rect Image::DrawRect() const {
    RectTransform* rt = rectTransform();
    if (!rt) return {};
    Rect r = rt->rect();
    if (!preserveAspect_ || !sprite_ || sprite_->size.x <= 0 || sprite_->size.y <= 0) return r;
    if (r.width <= 0 || r.height <= 0) return r;
    const float spriteAspect = sprite_->size.x / sprite_->size.y;
    const float rectAspect = r.width / r.height;
    const Vec2 pivot = rt->pivot();
    // The wider shape keeps the full width. A 200x100 sprite in a 100x100 rectangle gets height
    // 50, and a pivot of 0.5 moves it up by 25.
    if (spriteAspect > rectAspect) {
        float h = r.width / spriteAspect;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteAspect;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void Image::Deserialize(FieldReader& f) {
    Graphic::Deserialize(f);
    std::string path;
    if (f.Read("sprite", path)) SetSprite(path);
    f.ReadEnum("imageType", type_,
               {{"Simple", int(Type::Simple)},
                {"Sliced", int(Type::Sliced)},
                {"Tiled", int(Type::Tiled)},
                {"Filled", int(Type::Filled)}});
    f.ReadEnum("fillMethod", fillMethod_,
               {{"Horizontal", int(FillMethod::Horizontal)},
                {"Vertical", int(FillMethod::Vertical)},
                {"Radial90", int(FillMethod::Radial90)},
                {"Radial180", int(FillMethod::Radial180)},
                {"Radial360", int(FillMethod::Radial360)}});
    f.Read("fillOrigin", fillOrigin_);
    if (f.Read("fillAmount", fillAmount_)) fillAmount_ = Clamp01(fillAmount_);
    f.Read("fillClockwise", fillClockwise_);
    f.Read("preserveAspect", preserveAspect_);
}

// ------------------------------------------------------------------ RawImage

void RawImage::Deserialize(FieldReader& f) {
    Graphic::Deserialize(f);
    f.Read("texture", texture_);
    std::vector<float> uv;
    if (f.Read("uvRect", uv)) {
        // Any other count reports an error and keeps the current UV rectangle.
        if (uv.size() == 4) {
            uv_ = {uv[0], uv[1], uv[2], uv[3]};
        } else {
            f.Error("uvRect", "expected [x, y, w, h]");
        }
    }
}

ENG_REGISTER_COMPONENT(Image);
ENG_REGISTER_COMPONENT(RawImage);

}  // namespace eng
