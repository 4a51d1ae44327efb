/*
 * Eases a model piece between two placements as a bone widens. Follow stores changed scales in
 * lastBone_ and lastParent_, then either calls Place at once or leaves waiting_ with the
 * transform, whose CatchUp calls Place from those stored scales. Bone must be read before the
 * first Follow, because the lookup runs once.
 */
#include "gameplay/Swell.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Serialization.h"
#include "gameplay/ChildLookup.h"

ENG_REGISTER_COMPONENT(Swell);

namespace {
constexpr float kThinScale = 0.1f;
constexpr float kWideScale = 2.0f;
// A parent scale axis below this is treated as this (no division by zero).
constexpr float kMinDivisor = 1e-4f;

float Safe(float v) {
    // Keeps the sign: -0.00005 becomes -0.0001, while 0 becomes 0.0001.
    return std::abs(v) < kMinDivisor ? (v < 0 ? -kMinDivisor : kMinDivisor) : v;
}
}  // namespace

float Swell::Growth(float boneScaleX) {
    return eng::Clamp01((boneScaleX - kThinScale) / (kWideScale - kThinScale));
}

void Swell::Deserialize(eng::FieldReader& fields) {
    fields.Read("bone", Bone);
    fields.Read("pos0", Pos0);
    fields.Read("scale0", Scale0);
    fields.Read("pos1", Pos1);
    fields.Read("scale1", Scale1);
    fields.Read("curve", Curve);
}

void Swell::FindBone() {
    eng::Transform* parent = transform()->parent();
    if (parent) bone_ = Bone.empty() ? parent : ChildLookup::Find(parent, Bone);
    // Set even when no bone was found, so a failed lookup is not repeated.
    found_ = true;
}

void Swell::Awake() {
    Follow();
}

void Swell::Follow() {
    if (!found_) FindBone();
    eng::Transform* bone = bone_.get();
    eng::Transform* t = transform();
    eng::Transform* parent = t->parent();
    if (!bone || !parent) return;
    eng::Vec3 b = bone->localScale(), p = parent->localScale();
    if (b == lastBone_ && p == lastParent_) return;
    lastBone_ = b;
    lastParent_ = p;
    if (t->childCount() == 0 && (waiting_.on || !t->pending()) &&
        eng::Engine::Current().lazyVisuals()) {
        waiting_.piece = this;
        t->SetPending(&waiting_);
        waiting_.on = true;
        return;
    }
    // Withdraws the waiting placement, since the direct one below replaces it.
    if (waiting_.on) {
        waiting_.on = false;
        t->ClearPending(&waiting_);
    }
    Place(b, p);
}

void Swell::Place(eng::Vec3 b, eng::Vec3 p) {
    // Bone x 1.05 gives growth 0.5, and Curve 2 eases it to 0.25. The 0.01 floor keeps zero growth
    // at Pos0, as pow(0, 0) is 1.
    float e = std::pow(Growth(b.x), std::max(Curve, 0.01f));
    eng::Vec3 pos = eng::Vec3::Lerp(Pos0, Pos1, e), scale = eng::Vec3::Lerp(Scale0, Scale1, e);
    eng::Vec3 d{Safe(p.x), Safe(p.y), Safe(p.z)};
    transform()->SetLocalPosition({pos.x / d.x, pos.y / d.y, pos.z / d.z});
    transform()->SetLocalScale({scale.x / d.x, scale.y / d.y, scale.z / d.z});
}

void Swell::Waiting::CatchUp() {
    on = false;
    piece->Place(piece->lastBone_, piece->lastParent_);
}

void Swell::OnDetached() {
    // Applies a placement still waiting before the piece detaches.
    if (waiting_.on && transform()->ClearPending(&waiting_)) waiting_.CatchUp();
    waiting_.on = false;
    eng::Behaviour::OnDetached();
}
