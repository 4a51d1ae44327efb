/*
 * Ties UI elements to their canvases, fits root screen-space canvases to the screen and combines
 * group settings up the tree. For a root canvas, the scaler on the same object turns the screen
 * size into a factor, and SyncWithScreen writes that factor, the rectangle and the position, then
 * records what it left so that InStepWithScreen can tell whether anything moved since. Nested
 * canvases copy the factor stored in their root, so the root has to be synced before them. Lookups
 * of neighbouring objects are cached against GameObject::StructureVersion(), and changes that
 * affect other canvases are reported through MarkCanvasesDirty.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Serialization.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"

namespace eng {

Canvas::Canvas() {
    SetReceivesUpdates(false);
}
Canvas::~Canvas() = default;

void Canvas::OnAttached() {
    Behaviour::OnAttached();
    if (Engine* e = Engine::TryCurrent()) e->eventSystem().RegisterCanvas(this);
}

void Canvas::OnDetached() {
    if (Engine* e = Engine::TryCurrent()) e->eventSystem().UnregisterCanvas(this);
    Behaviour::OnDetached();
}

void Canvas::OnEnable() {
    // Nested canvases pass through here too and pick up the factor their root holds at this
    // moment.
    if (Engine* e = Engine::TryCurrent()) SyncWithScreen(e->screenWidth(), e->screenHeight());
}

void Canvas::SetRenderMode(RenderMode m) {
    if (renderMode_ == m) return;
    renderMode_ = m;
    // No real screen is -1 wide, so InStepWithScreen answers false until a full sync has run in
    // the new mode. A switch to WorldSpace runs none, and the rectangle keeps its last values.
    syncedW_ = -1;
    if (Engine* e = Engine::TryCurrent()) e->eventSystem().MarkCanvasesDirty();
    if (Engine* e = Engine::TryCurrent()) SyncWithScreen(e->screenWidth(), e->screenHeight());
}

Canvas* Canvas::Of(const GameObject* go) {
    // The search starts at the object itself and passes over disabled canvases and those being
    // destroyed. A null object gives null.
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent())
        if (Canvas* c = FindEnabled<Canvas>(t->gameObject())) return c;
    return nullptr;
}

bool Canvas::isRootCanvas() const {
    const Transform* p = gameObject()->transform()->parent();
    // The search starts at the parent because Of() on the canvas's own object could return this
    // very canvas.
    return !p || !Of(p->gameObject());
}

Canvas* Canvas::rootCanvas() {
    Canvas* c = this;
    while (const Transform* p = c->gameObject()->transform()->parent()) {
        Canvas* up = Of(p->gameObject());
        if (!up) break;
        c = up;
    }
    return c;
}

Canvas* Canvas::drawingCanvas() {
    Canvas* c = this;
    // Climbs one canvas at a time and stops at the first that overrides sorting or has no enabled
    // canvas above it.
    while (!c->overrideSorting_) {
        const Transform* p = c->gameObject()->transform()->parent();
        Canvas* up = p ? Of(p->gameObject()) : nullptr;
        if (!up) break;
        c = up;
    }
    return c;
}

Canvas* Canvas::DrawingCanvasOf(const GameObject* go) {
    Canvas* c = Of(go);
    return c ? c->drawingCanvas() : nullptr;
}

// The canvases above, the scaler and the rectangle change only with the object structure: they
// are looked up again only then (the sync runs for every canvas every frame).
void Canvas::KnowStructure() const {
    // The cached members are raw pointers, so they may be read only after this check has passed or
    // the lookup has been redone.
    if (structureKnown_ && structureSeen_ == GameObject::StructureVersion()) return;
    const Transform* parent = gameObject()->transform()->parent();
    above_ = parent ? Of(parent->gameObject()) : nullptr;
    // After a lookup root_ is never null: a canvas with nothing above it is its own root.
    root_ = above_ ? above_->rootCanvas() : const_cast<Canvas*>(this);
    scaler_ = nullptr;
    // Takes the first scaler even when it is disabled; SyncWithScreen checks enabled() at each
    // use.
    for (auto& c : gameObject()->components())
        if ((scaler_ = CastComponent<CanvasScaler>(c.get()))) break;
    rect_ = gameObject()->rectTransform();
    structureSeen_ = GameObject::StructureVersion();
    structureKnown_ = true;
}

float Canvas::scaleFactor() const {
    if (renderMode_ != RenderMode::WorldSpace || !gameObject()) return scaleFactor_;
    KnowStructure();
    // A world-space canvas nested under an overlay root with factor 2 reports 2; one at the top,
    // or under a world-space root, reports 1.
    return (root_ != this && root_->renderMode_ != RenderMode::WorldSpace) ? root_->scaleFactor_
                                                                           : 1.0f;
}

bool Canvas::FollowsScreen() const {
    if (!gameObject() || !enabled() || renderMode_ == RenderMode::WorldSpace) return false;
    KnowStructure();
    return !above_ && rect_;
}

void Canvas::SetFactor(float s) {
    // Without this test every sync of every frame would mark the canvases dirty.
    if (s == scaleFactor_) return;
    scaleFactor_ = s;
    if (Engine* e = Engine::TryCurrent()) e->eventSystem().MarkCanvasesDirty();
}

void Canvas::SyncWithScreen(int w, int h) {
    if (!gameObject() || !enabled()) return;
    // A world-space canvas has nothing to follow: its factor is worked out when asked.
    if (renderMode_ == RenderMode::WorldSpace) return;
    KnowStructure();
    // The scaler is not consulted on this path, so a CanvasScaler on a nested canvas has no effect
    // on its factor.
    if (above_) {
        SetFactor((root_ != this && root_->renderMode_ != RenderMode::WorldSpace)
                      ? root_->scaleFactor_
                      : 1.0f);
        return;
    }
    RectTransform* rt = rect_;
    if (!rt) return;
    rt->Watch();
    float s = 1;
    if (scaler_ && scaler_->enabled()) s = scaler_->ComputeScaleFactor(w, h);
    // The negated test also catches NaN, which fails every comparison. The factor is a divisor
    // below, so zero, negative and infinite values fall back to 1.
    if (!(s > 0) || !std::isfinite(s)) s = 1;
    SetFactor(s);
    // On a 1440 by 2560 screen with factor 2 the size is 720 by 1280 and the centre (720, 1280).
    // Scaled by 2 about its middle, the rectangle covers the screen exactly from (0, 0).
    const Vec2 size{float(w) / s, float(h) / s};
    const Vec3 centre{float(w) * 0.5f, float(h) * 0.5f, 0};
    // Compare before writing: a transform write invalidates every world matrix below the canvas.
    if (!(rt->pivot() == Vec2{0.5f, 0.5f})) rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    if (!(rt->localScale() == Vec3{s, s, s})) rt->SetLocalScale(s);
    if (!(rt->rotation() == Quat::Identity())) rt->SetRotation(Quat::Identity());
    // Compared with a small tolerance, so that rounding in the computed world position does not
    // cause a write every frame.
    const Vec3 p = rt->position();
    if (std::fabs(p.x - centre.x) > 1e-4f || std::fabs(p.y - centre.y) > 1e-4f ||
        std::fabs(p.z) > 1e-4f)
        rt->SetPosition(centre);
    // Recorded after the writes above, so that the sync's own changes to the transform do not
    // count as movement in InStepWithScreen.
    syncedW_ = w;
    syncedH_ = h;
    syncedScale_ = s;
    syncedChanges_ = rt->changes();
}

bool Canvas::ScalerOn() const {
    if (!gameObject()) return false;
    for (auto& c : gameObject()->components())
        if (auto* s = CastComponent<CanvasScaler>(c.get())) return s->enabled();
    return false;
}

bool Canvas::InStepWithScreen(int w, int h) const {
    // Reads the cache without refreshing it: a stale lookup simply counts as out of step.
    if (!structureKnown_ || structureSeen_ != GameObject::StructureVersion()) return false;
    const RectTransform* rt = rect_;
    return rt && !above_ && syncedW_ == w && syncedH_ == h && syncedChanges_ == rt->changes() &&
           !rt->parent() && !rt->pending();
}

void Canvas::Deserialize(FieldReader& f) {
    f.ReadEnum("renderMode", renderMode_,
               {{"ScreenSpaceOverlay", int(RenderMode::ScreenSpaceOverlay)},
                {"ScreenSpaceCamera", int(RenderMode::ScreenSpaceCamera)},
                {"WorldSpace", int(RenderMode::WorldSpace)}});
    f.Read("sortingOrder", sortingOrder_);
    f.Read("overrideSorting", overrideSorting_);
    f.ReadRef("camera", worldCamera_);
}

// ------------------------------------------------------------------ CanvasScaler

float CanvasScaler::ComputeScaleFactor(int w, int h) const {
    if (mode_ == ScaleMode::ConstantPixelSize) return constantFactor_;
    // The logarithms below need positive ratios; a screen or reference without area gives 1.
    if (reference_.x <= 0 || reference_.y <= 0 || w <= 0 || h <= 0) return 1;
    if (known_.w == w && known_.h == h && known_.reference == reference_ && known_.match == match_)
        return known_.factor;
    // A logarithmic blend, so that matching halfway between a screen twice as wide and one half
    // as high gives 1, not 1.25.
    const float logW = std::log2(float(w) / reference_.x);
    const float logH = std::log2(float(h) / reference_.y);
    // With reference 720 by 1280 and a screen of 1440 by 1280, logW is 1 and logH is 0: match 0
    // gives 2, match 1 gives 1, and 0.5 gives about 1.41.
    known_ = {w, h, reference_, match_, std::exp2(Lerp(logW, logH, Clamp01(match_)))};
    return known_.factor;
}

void CanvasScaler::OnAttached() {
    Behaviour::OnAttached();
    if (Engine* e = Engine::TryCurrent()) e->eventSystem().MarkCanvasesDirty();
}

void CanvasScaler::OnDetached() {
    if (Engine* e = Engine::TryCurrent()) e->eventSystem().MarkCanvasesDirty();
    Behaviour::OnDetached();
}

void CanvasScaler::Apply() {
    if (!gameObject()) return;
    Engine* e = Engine::TryCurrent();
    if (!e) return;
    // Setters sync at once because InStepWithScreen does not compare scaler settings and would not
    // notice the change.
    if (auto* c = GetComponent<Canvas>()) c->SyncWithScreen(e->screenWidth(), e->screenHeight());
}

void CanvasScaler::SetUiScaleMode(ScaleMode m) {
    mode_ = m;
    Apply();
}
void CanvasScaler::SetScaleFactor(float f) {
    constantFactor_ = f;
    Apply();
}
void CanvasScaler::SetReferenceResolution(Vec2 r) {
    reference_ = r;
    Apply();
}
void CanvasScaler::SetMatchWidthOrHeight(float m) {
    match_ = Clamp01(m);
    Apply();
}

void CanvasScaler::Deserialize(FieldReader& f) {
    f.ReadEnum("uiScaleMode", mode_,
               {{"ConstantPixelSize", int(ScaleMode::ConstantPixelSize)},
                {"ScaleWithScreenSize", int(ScaleMode::ScaleWithScreenSize)}});
    f.Read("scaleFactor", constantFactor_);
    f.Read("referenceResolution", reference_);
    if (f.Read("matchWidthOrHeight", match_)) match_ = Clamp01(match_);
}

// ------------------------------------------------------------------ CanvasGroup

int CanvasGroup::live_ = 0;

CanvasGroup::CanvasGroup() {
    // Counts existing groups, not enabled ones, so a disabled group still makes Of() walk the
    // tree.
    ++live_;
}

CanvasGroup::~CanvasGroup() {
    --live_;
}

CanvasGroup::Effect CanvasGroup::Combined(const GameObject* go) {
    Effect e;
    for (const Transform* t = go ? go->transform() : nullptr; t; t = t->parent()) {
        bool stop = false;
        for (auto& c : t->gameObject()->components()) {
            auto* g = CastComponent<CanvasGroup>(c.get());
            if (!g || !g->enabled()) continue;
            // Factors multiply: 0.5 on a child and 0.8 on its parent give 0.4.
            e.alpha *= g->alpha_;
            e.interactable = e.interactable && g->interactable_;
            e.blocksRaycasts = e.blocksRaycasts && g->blocksRaycasts_;
            stop = stop || g->ignoreParentGroups_;
        }
        // Tested only after the whole object is done, so other enabled groups beside the one that
        // ignores its parents still count.
        if (stop) break;
    }
    return e;
}

void CanvasGroup::Deserialize(FieldReader& f) {
    if (f.Read("alpha", alpha_)) alpha_ = Clamp01(alpha_);
    f.Read("interactable", interactable_);
    f.Read("blocksRaycasts", blocksRaycasts_);
    f.Read("ignoreParentGroups", ignoreParentGroups_);
    // Moves on even if the values read are the same: a needless recheck is harmless, while a
    // missed change would leave cached answers stale.
    ++version_;
}

// ------------------------------------------------------------------ GraphicRaycaster

void GraphicRaycaster::Deserialize(FieldReader& f) {
    f.Read("ignoreReversedGraphics", ignoreReversed_);
    // The mask is read as a signed int, so -1 in the data sets all 32 bits; when nothing is read
    // the current mask stays.
    int mask = int(blockingMask_);
    if (f.Read("blockingMask", mask)) blockingMask_ = uint32_t(mask);
}

ENG_REGISTER_COMPONENT(Canvas);
ENG_REGISTER_COMPONENT(CanvasScaler);
ENG_REGISTER_COMPONENT(CanvasGroup);
ENG_REGISTER_COMPONENT(GraphicRaycaster);

}  // namespace eng
