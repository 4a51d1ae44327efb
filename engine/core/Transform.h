// Transform: position, rotation and scale of a game object, its parent and its ordered children.
//
// A transform owns its child game objects. Local values are stored; world values are derived
// through a cached matrix that is recomputed when the transform or an ancestor changed.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace eng {

enum class Space { Self, World };

// The owner of pending transforms: CatchUp writes the values it left out of date. The transform
// being read is no longer pending when it is called; CatchUp ends the pending state of the
// owner's other transforms (ClearPending) before it writes any.
class TransformCatchUp {
  public:
    virtual void CatchUp() = 0;

  protected:
    ~TransformCatchUp() = default;
};

class Transform : public Component {
  public:
    Transform();
    ~Transform() override;

    // --- local values
    Vec3 localPosition() const {
        CatchUpIfPending();
        return localPosition_;
    }
    void SetLocalPosition(Vec3 p);
    Quat localRotation() const {
        CatchUpIfPending();
        return localRotation_;
    }
    void SetLocalRotation(Quat q);
    Vec3 localEulerAngles() const;
    void SetLocalEulerAngles(Vec3 degrees);
    Vec3 localScale() const {
        CatchUpIfPending();
        return localScale_;
    }
    void SetLocalScale(Vec3 s);
    void SetLocalScale(float uniform) { SetLocalScale({uniform, uniform, uniform}); }

    // --- world values
    Vec3 position() const;
    void SetPosition(Vec3 p);
    Quat rotation() const;
    void SetRotation(Quat q);
    // Both world values at once: one change for the transforms below it instead of two.
    void SetPositionAndRotation(Vec3 p, Quat q);
    Vec3 eulerAngles() const { return rotation().EulerAngles(); }
    void SetEulerAngles(Vec3 degrees) { SetRotation(Quat::Euler(degrees)); }
    Vec3 lossyScale() const;
    const Mat4& localToWorldMatrix() const;
    // Kept with the world matrix: computed again only after the transform or an ancestor moved.
    const Mat4& worldToLocalMatrix() const;
    Vec3 TransformPoint(Vec3 p) const { return localToWorldMatrix().MultiplyPoint3x4(p); }
    Vec3 InverseTransformPoint(Vec3 p) const;
    Vec3 TransformDirection(Vec3 d) const { return rotation() * d; }
    Vec3 InverseTransformDirection(Vec3 d) const { return rotation().Inverse() * d; }
    Vec3 forward() const { return rotation() * Vec3::Forward(); }
    Vec3 up() const { return rotation() * Vec3::Up(); }
    Vec3 right() const { return rotation() * Vec3::Right(); }

    // Rotates by Euler angles (degrees), about the own axes (Self) or the world axes (World).
    void Rotate(Vec3 eulerDegrees, Space relativeTo = Space::Self);
    // Turns the forward axis towards a world point.
    void LookAt(Vec3 worldPosition, Vec3 worldUp = Vec3::Up());

    // --- hierarchy
    Transform* parent() const { return parent_; }
    // Moves this transform under `newParent` (nullptr: a root of the object's scene). With
    // `worldPositionStays` the world position, rotation and scale are kept. The new place is the
    // last sibling.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return int(children_.size()); }
    // The child at `index`, or nullptr when out of range.
    Transform* GetChild(int index) const;
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsLastSibling();
    void SetAsFirstSibling();
    Transform* root() const;
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too

    // Finds a descendant by a path of child names separated by '/': each segment names a direct
    // child (the first with that exact name, inactive ones included). Names are compared as
    // bytes, so UTF-8 names work. Returns nullptr when a segment does not resolve.
    Transform* Find(std::string_view path) const;
    // The path of names from the root to this transform ("Root/Close").
    std::string GetPath() const;

    // Leaves this transform's values to `owner` until they are read (see the top of this file):
    // the world matrices here and below go stale, and the next read of them, or of this
    // transform's local values, calls owner->CatchUp() first. The owner writes only the values it
    // owns; a write by anyone else to those between the marking and the read is overwritten then,
    // as the owner's next every-frame write would have done.
    void SetPending(TransformCatchUp* owner);
    // Ends the pending state if `owner` holds it (the owner caught up, or it goes away); true
    // when it did.
    bool ClearPending(const TransformCatchUp* owner) {
        if (pending_ != owner || !owner) return false;
        pending_ = nullptr;
        return true;
    }
    bool pending() const { return pending_ != nullptr; }

    // Called by subclasses (the rectangle transform) when derived values must be recomputed.
    void MarkDirty();

    // True for a RectTransform (RectTransform::From casts without a dynamic_cast: the UI asks
    // this for every element on every frame).
    bool isRectTransform() const { return isRect_; }

  protected:
    bool isRect_ = false;

    // Hooks for subclasses: the local values changed; this transform got a new parent; the list
    // or order of its children changed.
    virtual void OnTransformChanged() {}
    virtual void OnParentChanged() {}
    virtual void OnChildrenChanged() {}

  private:
    friend class GameObject;
    friend class Scene;
    void InvalidateWorld() const;
    void CatchUpIfPending() const {
        if (pending_) CatchUpNow();
    }
    void CatchUpNow() const;
    void LocalChanged();
    void DetachFromParentList(std::shared_ptr<GameObject>& out);

    Vec3 localPosition_;
    Quat localRotation_;
    Vec3 localScale_{1, 1, 1};
    Transform* parent_ = nullptr;
    std::vector<std::shared_ptr<GameObject>> children_;
    mutable Mat4 world_;
    mutable Mat4 worldInverse_;
    mutable bool inverseValid_ = false;  // only while the world matrix is current
    mutable bool worldDirty_ = true;
    // The owner whose writes this transform waits for; while set, the world matrices here and
    // below are stale, so every world read below reaches this transform first.
    mutable TransformCatchUp* pending_ = nullptr;
    // A stamp that moves on whenever this transform's local values change or its world matrix
    // goes stale; the world rotation last computed while the world matrix was current is kept
    // with the stamp of that moment. While the matrix is current and the stamp the same, no
    // local rotation of this transform or of an ancestor changed since (a change reaches every
    // current matrix below it), so the kept value is the one the walk would give.
    mutable uint64_t changeStamp_ = 0;
    mutable uint64_t rotationStamp_ = UINT64_MAX;
    mutable Quat rotation_;
    static inline uint64_t changeClock_ = 0;
};

}  // namespace eng
