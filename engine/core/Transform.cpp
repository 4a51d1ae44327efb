/*
 * Keeps local values as the truth and derives world matrices, inverses and rotations only when
 * they are read. A setter stores its value and calls LocalChanged, which marks the matrices below
 * as stale; the next world read climbs to the parent first and computes its way back down. Values
 * left to a TransformCatchUp owner are fetched on the first read that meets them. Structural
 * changes go through the parent's child list or the scene's root list, with a shared_ptr carrying
 * the object between them.
 */
#include "engine/core/Transform.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace eng {

Transform::Transform() = default;
Transform::~Transform() = default;

// Marks this matrix and those below it as stale. The clock is shared by the transforms, so a new
// stamp never equals one under which a rotation was kept.
void Transform::InvalidateWorld() const {
    if (worldDirty_) return;  // descendants are already dirty
    worldDirty_ = true;
    inverseValid_ = false;
    changeStamp_ = ++changeClock_;
    for (auto& c : children_) c->transform()->InvalidateWorld();
}

void Transform::CatchUpNow() const {
    // Cleared before the call, so that reads the owner makes of this transform while it writes do
    // not come back here and recurse.
    TransformCatchUp* owner = pending_;
    pending_ = nullptr;
    owner->CatchUp();
}

void Transform::SetPending(TransformCatchUp* owner) {
    if (pending_ == owner) return;  // still waiting: its subtree is stale already
    if (pending_) CatchUpNow();     // another owner's values first
    pending_ = owner;
    if (!worldDirty_) InvalidateWorld();
}

void Transform::MarkDirty() {
    worldDirty_ = false;  // force the walk even if this one was dirty
    InvalidateWorld();
    OnTransformChanged();
}

// A stale world matrix means stale ones below it (a world matrix is computed from its parent's,
// which is computed first), so only a fresh transform has a subtree to walk. Structural changes
// (a new parent, moved children) go through MarkDirty, which walks regardless.
void Transform::LocalChanged() {
    // An already stale matrix skips the walk, but the stamp still moves on below, because the
    // local values did change.
    if (!worldDirty_) InvalidateWorld();
    changeStamp_ = ++changeClock_;
    OnTransformChanged();
}

void Transform::SetLocalPosition(Vec3 p) {
    localPosition_ = p;
    LocalChanged();
}

void Transform::SetLocalRotation(Quat q) {
    // Normalized here so that products of many small rotations do not drift away from unit length.
    localRotation_ = q.Normalized();
    LocalChanged();
}

Vec3 Transform::localEulerAngles() const {
    return localRotation().EulerAngles();
}

void Transform::SetLocalEulerAngles(Vec3 d) {
    SetLocalRotation(Quat::Euler(d));
}

void Transform::SetLocalScale(Vec3 s) {
    localScale_ = s;
    LocalChanged();
}

const Mat4& Transform::localToWorldMatrix() const {
    if (worldDirty_) {
        // Must come before the local values are used, since the owner may write them now. The
        // matrix is still marked stale at this point, so those writes do not walk the children
        // again.
        CatchUpIfPending();
        Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
        // The recursive call makes the ancestors current first, which keeps the rule that below a
        // stale matrix there are only stale ones. A child at local (1,0,0) under an unrotated,
        // unscaled parent at (10,0,0) ends up at (11,0,0).
        world_ = parent_ ? parent_->localToWorldMatrix() * local : local;
        worldDirty_ = false;
    }
    return world_;
}

const Mat4& Transform::worldToLocalMatrix() const {
    // Fetched before the flag is tested: it brings the world matrix up to date, and the inverse is
    // valid only for that matrix.
    const Mat4& world = localToWorldMatrix();
    if (!inverseValid_) {
        worldInverse_ = world.Inverse();
        inverseValid_ = true;
    }
    return worldInverse_;
}

Vec3 Transform::position() const {
    const Mat4& m = localToWorldMatrix();
    // The translation is held in m[3].
    return {m.m[3][0], m.m[3][1], m.m[3][2]};
}

void Transform::SetPosition(Vec3 p) {
    // The world point is brought into the parent's space: with an unrotated, unscaled parent at
    // (10,0,0), world (12,0,0) is stored as local (2,0,0).
    SetLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}

Quat Transform::rotation() const {
    if (!worldDirty_ && rotationStamp_ == changeStamp_) return rotation_;
    Quat q = localRotation();
    // Ancestors multiply from the left, so the root's rotation is applied last. Reading through
    // localRotation() lets pending ancestors catch up.
    for (const Transform* t = parent_; t; t = t->parent_) q = t->localRotation() * q;
    // Kept only while the matrix is current. InvalidateWorld stops at stale transforms, so a later
    // change of an ancestor would not move the stamp of a stale one.
    if (!worldDirty_) {
        rotation_ = q;
        rotationStamp_ = changeStamp_;
    }
    return q;
}

void Transform::SetRotation(Quat q) {
    SetLocalRotation(parent_ ? parent_->rotation().Inverse() * q : q);
}

void Transform::SetPositionAndRotation(Vec3 p, Quat q) {
    if (parent_) {
        p = parent_->InverseTransformPoint(p);
        q = parent_->rotation().Inverse() * q;
    }
    localPosition_ = p;
    localRotation_ = q.Normalized();
    LocalChanged();
}

Vec3 Transform::lossyScale() const {
    Vec3 s = localScale();
    // Multiplies the scales per axis and leaves rotations out: scale 2 under a parent of scale 3
    // gives 6. Under a rotated parent with uneven scale this only approximates the real stretch.
    for (const Transform* t = parent_; t; t = t->parent_) s = Vec3::Scale(s, t->localScale());
    return s;
}

Vec3 Transform::InverseTransformPoint(Vec3 p) const {
    return worldToLocalMatrix().MultiplyPoint3x4(p);
}

void Transform::Rotate(Vec3 e, Space relativeTo) {
    Quat r = Quat::Euler(e);
    if (relativeTo == Space::Self) {
        // Multiplying on the right turns about the own axes; the world case below multiplies on
        // the left of the world rotation.
        SetLocalRotation(localRotation() * r);
    } else {
        SetRotation(r * rotation());
    }
}

void Transform::LookAt(Vec3 target, Vec3 worldUp) {
    Vec3 dir = target - position();
    // A target at the own position gives no direction, so the rotation stays as it is.
    if (dir.Length() < 1e-6f) return;
    SetRotation(Quat::LookRotation(dir, worldUp));
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= int(children_.size())) return nullptr;
    return children_[size_t(index)]->transform();
}

int Transform::GetSiblingIndex() const {
    if (parent_) {
        for (size_t i = 0; i < parent_->children_.size(); ++i)
            if (parent_->children_[i].get() == gameObject()) return int(i);
        return 0;
    }
    Scene* s = gameObject()->scene();
    return s ? std::max(0, s->IndexOfRoot(gameObject())) : 0;
}

void Transform::SetSiblingIndex(int index) {
    if (parent_) {
        auto& list = parent_->children_;
        auto it = std::find_if(list.begin(), list.end(),
                               [&](auto& c) { return c.get() == gameObject(); });
        if (it == list.end()) return;
        // Holds the object while it is in no list; without it the erase could destroy it. The
        // index then counts places in the list without this child: moving A to 1 in A, B, C gives
        // B, A, C.
        std::shared_ptr<GameObject> keep = std::move(*it);
        list.erase(it);
        index = std::clamp(index, 0, int(list.size()));
        list.insert(list.begin() + index, std::move(keep));
        parent_->OnChildrenChanged();
    } else if (Scene* s = gameObject()->scene()) {
        s->MoveRoot(gameObject(), std::max(0, index));
    }
}

void Transform::SetAsLastSibling() {
    // Larger than any real list; under a parent it is clamped to the end.
    SetSiblingIndex(1 << 30);
}
void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    // Starts at this transform itself, which is how SetParent also refuses to make a transform its
    // own parent. A null ancestor gives false.
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* cur = this;
    size_t start = 0;
    while (cur) {
        size_t slash = path.find('/', start);
        std::string_view seg =
            path.substr(start, slash == std::string_view::npos ? slash : slash - start);
        const Transform* next = nullptr;
        // Empty segments are skipped, so "/A//B/" finds the same as "A/B" and an empty path
        // returns this transform.
        if (!seg.empty()) {
            for (auto& c : cur->children_) {
                // The first match is final: if it lacks the next segment, a later sibling of the
                // same name is not tried.
                if (c->name() == seg) {
                    next = c->transform();
                    break;
                }
            }
            if (!next) return nullptr;
            cur = next;
        }
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return const_cast<Transform*>(cur);
}

std::string Transform::GetPath() const {
    std::string path = gameObject()->name();
    for (const Transform* t = parent_; t; t = t->parent_)
        path = t->gameObject()->name() + "/" + path;
    return path;
}

// Moves the owning pointer into `out`, which stays null when the parent's list does not hold the
// object or when it has neither parent nor scene.
void Transform::DetachFromParentList(std::shared_ptr<GameObject>& out) {
    GameObject* go = gameObject();
    if (parent_) {
        auto& list = parent_->children_;
        auto it = std::find_if(list.begin(), list.end(), [&](auto& c) { return c.get() == go; });
        if (it != list.end()) {
            out = std::move(*it);
            list.erase(it);
        }
        // The old parent is remembered so that its hook runs only after the link is gone in both
        // directions.
        Transform* old = parent_;
        parent_ = nullptr;
        GameObject::ActivityChanged();
        old->OnChildrenChanged();
    } else if (Scene* s = go->scene_) {
        out = s->TakeRoot(go);
    }
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) {
        if (newParent) SetAsLastSibling();
        return;
    }
    if (newParent && newParent->IsChildOf(this)) return;  // would make a cycle
    // World values and scene are read while the old parent is still in place; after the detach
    // they could no longer be derived from it. With `worldPositionStays` off the local values
    // remain and the object takes its place relative to the new parent.
    Vec3 wp = position();
    Quat wr = rotation();
    Vec3 ws = lossyScale();
    Scene* scene = gameObject()->scene();

    // The owner of the object between the two lists.
    std::shared_ptr<GameObject> self;
    DetachFromParentList(self);
    if (!self) return;
    if (newParent) {
        parent_ = newParent;
        GameObject::ActivityChanged();
        newParent->children_.push_back(std::move(self));
        newParent->OnChildrenChanged();
    } else {
        Scene* target = scene ? scene : &Engine::Current().activeScene();
        target->AddRoot(std::move(self));
    }
    if (worldPositionStays) {
        localPosition_ = parent_ ? parent_->InverseTransformPoint(wp) : wp;
        localRotation_ = parent_ ? (parent_->rotation().Inverse() * wr).Normalized() : wr;
        Vec3 ps = parent_ ? parent_->lossyScale() : Vec3::One();
        // An axis the parent scales to nearly zero keeps the world value instead of dividing:
        // world 6 under parent 3 gives 2, under parent 0 it gives 6.
        auto safeDiv = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
        localScale_ = {safeDiv(ws.x, ps.x), safeDiv(ws.y, ps.y), safeDiv(ws.z, ps.z)};
    }
    // The fields above were written directly and the parent is another one, so the subtree is
    // walked even if this matrix was already stale.
    MarkDirty();
    GameObject::StructureChanged();
    OnParentChanged();
    // Comes last, when the new parent is linked and the hooks have run, because activity in the
    // hierarchy depends on the parents.
    gameObject()->SyncActivation(gameObject()->activeInHierarchy());
}

}  // namespace eng
