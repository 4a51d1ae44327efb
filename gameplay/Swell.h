// Swell: a body piece that keeps round proportions while a growth bone widens.
//
// The belly and thigh bones are scaled in x and z only, from 0.1 at no weight to 2 at the widest.
// A piece simply parented to such a bone would follow linearly and flatten into a disc at the
// widest. A Swell piece instead places itself along its own curve: its placement runs from
// "pos0" / "scale0" at no weight to "pos1" / "scale1" at the widest, in the unscaled units of its
// parent, eased by growth^"curve" (growth = (bone x scale - 0.1) / 1.9, clamped to 0..1), and the
// parent's own scale is divided out. So a belly gains height and depth as it gains width, and
// pieces beside the bone (the arms) can move out with it.
//
// It places itself when set up; afterwards the character that owns the model calls Follow after
// the frame's shape tweens (BasePerson::LateUpdate), so a crowd of pieces costs nothing per frame
// of its own. Data fields: "bone" (the driving bone, a child path from the parent; empty: the
// parent itself), "pos0", "scale0", "pos1", "scale1" (Vec3), "curve" (1). Purely visual: it
// reads the bone, it never writes it, so the shape rules and the height reading are untouched.
#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

class Swell final : public eng::Behaviour {
  public:
    std::string Bone;
    eng::Vec3 Pos0{0, 0, 0}, Scale0{1, 1, 1}, Pos1{0, 0, 0}, Scale1{1, 1, 1};
    float Curve = 1;

    // Growth 0..1 for a bone x scale.
    static float Growth(float boneScaleX);

    void Deserialize(eng::FieldReader& fields) override;
    void Awake() override;
    // Places the piece for the bone's and the parent's scales, when either changed. While
    // nothing draws (Engine::lazyVisuals) a piece without children (nothing rides on it) that
    // no one else keeps waiting is placed when next read instead, for the scales of now.
    void Follow();

  protected:
    void OnDetached() override;

  private:
    void FindBone();
    // The placement for bone scale `b` and parent scale `p`.
    void Place(eng::Vec3 b, eng::Vec3 p);
    // The placement the transform waits for (a member rather than a second base: the engine
    // looks components up by their type, and a single base keeps that quick).
    struct Waiting final : eng::TransformCatchUp {
        Swell* piece = nullptr;
        bool on = false;  // the transform waits for the placement of lastBone_, lastParent_
        void CatchUp() override;
    };
    eng::Ref<eng::Transform> bone_;
    bool found_ = false;
    Waiting waiting_;
    eng::Vec3 lastBone_{-1, -1, -1}, lastParent_{-1, -1, -1};
};
