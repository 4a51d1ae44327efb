// The seated figure stays readable at every weight: measured on the shipped model's meshes in the
// model's own space (the character's table and chair grow with it, so one set of furniture
// numbers holds at every height). The growing pieces keep clear of the table, the chair, the face
// and the resting hands, the thighs meet between the legs, and every hat sits on the head and
// every pair of glasses stands in front of the eyes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Serialization.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "gameplay/BasePerson.h"
#include "gameplay/ChildLookup.h"
#include "tests/gameplay/WorldFixture.h"

namespace {

struct Eater : BasePerson {};
ENG_REGISTER_COMPONENT(Eater);

// The character's own furniture (Model/Seat): the table's near edge and the chair's seat.
constexpr float kTableNearZ = -0.95f;
constexpr float kSeatTopY = 0.34f;

struct Box {
    eng::Vec3 lo{1e9f, 1e9f, 1e9f}, hi{-1e9f, -1e9f, -1e9f};
    eng::Vec3 centre() const { return (lo + hi) * 0.5f; }
};

// Widths from nothing to the widest the tables reach (X up to 0.9998), with heights to match.
struct Shape {
    float xw, yw;
} const kShapes[] = {{0, 0},     {30, 30},     {66, 66},      {150, 150},
                     {250, 250}, {1000, 1e5f}, {10000, 1e6f}, {1e6f, 1e8f}};

class BodyShapeTest : public WorldFixture {
  protected:
    Eater* eater = MakeCharacter<Eater>("Eater", "Eater");

    eng::Transform* At(const std::string& path) {
        return ChildLookup::Find(eater->transform(), "Model/Model/骨架/" + path);
    }

    // The vertices of the mesh on `t`, in the local space of `space`.
    static std::vector<eng::Vec3> Points(const eng::Transform* t, const eng::Transform* space) {
        std::vector<eng::Vec3> out;
        const eng::MeshFilter* mf = t->gameObject()->GetComponent<eng::MeshFilter>();
        if (!mf || !mf->mesh()) return out;
        eng::Mat4 m = space->worldToLocalMatrix() * t->localToWorldMatrix();
        for (eng::Vec3 v : mf->mesh()->vertices) out.push_back(m.MultiplyPoint3x4(v));
        return out;
    }
    static Box BoxOf(const std::vector<eng::Vec3>& points) {
        Box b;
        for (eng::Vec3 p : points) {
            b.lo = {std::min(b.lo.x, p.x), std::min(b.lo.y, p.y), std::min(b.lo.z, p.z)};
            b.hi = {std::max(b.hi.x, p.x), std::max(b.hi.y, p.y), std::max(b.hi.z, p.z)};
        }
        return b;
    }
    // The box of the mesh on `path` in the model's space.
    Box Piece(const std::string& path) { return BoxOf(Points(At(path), eater->Model.get())); }

    void Grow(const Shape& s) {
        eater->XWeightValue = s.xw;
        eater->YWeightValue = s.yw;
        eater->SetWeight(s.xw);
        eater->CompleteChangeFast();
        Run(0.1);  // the pieces follow the bones after the frame's animation
    }
};

TEST_F(BodyShapeTest, GrowthKeepsTheBodyClearOfTheFurnitureTheFaceAndTheHands) {
    ASSERT_NE(eater, nullptr);
    Run(0.5);  // the resting pose
    for (const Shape& s : kShapes) {
        Grow(s);
        float growth = 1.9f * eater->X - 0.9f;
        SCOPED_TRACE("X " + std::to_string(eater->X));
        Box belly = Piece("Bone/Belly"), chest = Piece("Bone/Chest");
        Box left = Piece("大腿.L/Thigh"), right = Piece("大腿.R/Thigh");
        Box mouth = Piece("head/Mouth");
        Box handL = Piece("UpperArm.L/LowerArm.L/Hand.L");
        Box handR = Piece("UpperArm.R/LowerArm.R/Hand.R");
        for (const Box* b : {&belly, &left, &right}) {
            EXPECT_GT(b->lo.z, kTableNearZ);        // short of the table's edge
            EXPECT_GE(b->lo.y, kSeatTopY - 0.02f);  // on the seat, not through it
        }
        // The belly passes under the food and the mouth; the chest stays behind the face.
        EXPECT_LT(belly.hi.y, std::min(handL.lo.y, handR.lo.y));
        EXPECT_LT(belly.hi.y, mouth.lo.y);
        EXPECT_GT(chest.lo.z, mouth.centre().z);
        EXPECT_LT(chest.hi.y, mouth.hi.y + 0.2f);
        // The hands hold the food in front of the chest or beside it, never inside it.
        for (const Box* h : {&handL, &handR})
            EXPECT_TRUE(h->centre().z < chest.lo.z || std::abs(h->centre().x) > chest.hi.x)
                << h->centre().x << " " << h->centre().z;
        // Once the thighs show, they meet between the legs: no gap or point there.
        if (growth > 0.5f) EXPECT_GE(left.hi.x, right.lo.x);
    }
}

TEST_F(BodyShapeTest, HatsSitOnTheHeadAndGlassesStandInFrontOfTheEyes) {
    ASSERT_NE(eater, nullptr);
    eng::Transform* head = At("head");
    ASSERT_NE(head, nullptr);
    eng::Transform* top = ChildLookup::Find(eater->transform(), "Model/Top");
    eng::Transform* hats = At("head/Skin/Hats");
    eng::Transform* glasses = At("head/Skin/glasses");
    ASSERT_TRUE(top && hats && glasses);
    for (const Shape& s : kShapes) {
        Grow(s);
        SCOPED_TRACE("X " + std::to_string(eater->X) + " Y " + std::to_string(eater->Y));
        // In the head's space: the head is a ball around the head bone reaching up to Top.
        float radius =
            head->InverseTransformPoint(top->position()).y + 0.01f;  // Top is 0.01 under its crown
        Box eyes = BoxOf(Points(At("head/Face"), head));
        for (int i = 0; i < hats->childCount(); ++i) {
            eng::Transform* hat = hats->GetChild(i);
            SCOPED_TRACE(hat->gameObject()->name());
            std::vector<eng::Vec3> points = Points(hat, head);
            Box b = BoxOf(points);
            EXPECT_GT(b.hi.y, radius + 0.05f);  // shows above the head
            EXPECT_LT(b.lo.y, radius);          // rests on it, not floating
            EXPECT_LT(std::abs(b.centre().x), 0.1f);
            EXPECT_LT(std::abs(b.centre().z), 0.15f);
            // Nothing of it comes down over the face: a point outside the head and in front of
            // it is above the eyes.
            for (eng::Vec3 p : points)
                if (p.z < -0.2f && eng::Vec3::Dot(p, p) > radius * radius * 1.1f)
                    ASSERT_GT(p.y, eyes.hi.y) << p.x << " " << p.z;
        }
        for (int i = 0; i < glasses->childCount(); ++i) {
            eng::Transform* pair = glasses->GetChild(i);
            SCOPED_TRACE(pair->gameObject()->name());
            std::vector<eng::Vec3> points = Points(pair, head);
            Box b = BoxOf(points);
            // Over both eyes, at their height, in front of them.
            EXPECT_LT(b.lo.x, eyes.lo.x + 0.1f);
            EXPECT_GT(b.hi.x, eyes.hi.x - 0.1f);
            EXPECT_NEAR(b.centre().y, eyes.centre().y, 0.06f);
            EXPECT_LT(b.lo.z, eyes.lo.z - 0.02f);
            // The frame (all but the arms reaching back to the ears) is outside the head.
            for (eng::Vec3 p : points)
                if (std::abs(p.x) < 0.23f)
                    ASSERT_GT(eng::Vec3::Dot(p, p), radius * radius) << p.x << " " << p.y;
        }
    }
}

}  // namespace
