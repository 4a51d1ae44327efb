// Child paths, sibling order and world/local conversions.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace {

// Small object trees are built, their local or world values are changed, and the values the
// transforms then report are compared with figures worked out by hand. The fixture creates an
// Engine before each test body, so one exists when the objects are made. No test ticks it: results
// have to be right immediately after a setter, including for descendants whose world values were
// read earlier and have since gone out of date.
class TransformTest : public ::testing::Test {
  protected:
    eng::Engine engine{eng::EngineConfig{}};
};

TEST_F(TransformTest, FindResolvesUtf8PathsAndRejectsMissingSegments) {
    auto* root = eng::GameObject::Create("Player");
    auto* model = eng::GameObject::Create("Model", root->transform());
    // The same name twice in a row: a path has to go down exactly one level per segment to tell
    // the two apart.
    auto* inner = eng::GameObject::Create("Model", model->transform());
    auto* bones = eng::GameObject::Create("骨架", inner->transform());
    auto* thigh = eng::GameObject::Create("大腿.L", bones->transform());
    bones->SetActive(false);  // inactive objects are found too

    struct Case {
        const char* path;
        eng::Transform* expected;
    } cases[] = {
        {"Model", model->transform()},
        {"Model/Model/骨架/大腿.L", thigh->transform()},
        {"Model/Model/骨架", bones->transform()},
        {"Model/Model/骨架/大腿.R", nullptr},
        {"Model/Missing/骨架", nullptr},
        {"骨架", nullptr},  // only direct children per segment
    };
    for (const auto& c : cases) EXPECT_EQ(root->transform()->Find(c.path), c.expected) << c.path;
}

TEST_F(TransformTest, SiblingIndexAndReparenting) {
    auto* p = eng::GameObject::Create("P");
    auto* a = eng::GameObject::Create("A", p->transform());
    auto* b = eng::GameObject::Create("B", p->transform());
    auto* c = eng::GameObject::Create("C", p->transform());
    a->transform()->SetAsLastSibling();
    // The order is now B, C, A; moving C to index 0 below makes it C, B, A.
    EXPECT_EQ(p->transform()->GetChild(0), b->transform());
    EXPECT_EQ(p->transform()->GetChild(2), a->transform());
    EXPECT_EQ(a->transform()->GetSiblingIndex(), 2);
    c->transform()->SetSiblingIndex(0);
    EXPECT_EQ(p->transform()->GetChild(0), c->transform());

    auto* q = eng::GameObject::Create("Q");
    q->transform()->SetLocalPosition({10, 0, 0});
    b->transform()->SetLocalPosition({1, 2, 3});
    // With true the world position is kept and the local one recomputed: world x stays 1 under a
    // parent at x = 10, so local x becomes 1 - 10 = -9.
    b->transform()->SetParent(q->transform(), true);
    EXPECT_EQ(p->transform()->childCount(), 2);
    EXPECT_NEAR(b->transform()->position().x, 1, 1e-5);
    EXPECT_NEAR(b->transform()->localPosition().x, -9, 1e-5);
}

TEST_F(TransformTest, WorldValuesFollowParents) {
    auto* p = eng::GameObject::Create("P");
    auto* c = eng::GameObject::Create("C", p->transform());
    p->transform()->SetLocalScale({2, 2, 2});
    p->transform()->SetLocalEulerAngles({0, 90, 0});
    c->transform()->SetLocalPosition({0, 0, 1});
    eng::Vec3 w = c->transform()->position();
    // The parent's scale applies before its rotation: (0, 0, 1) doubles to (0, 0, 2), and the 90
    // degree turn about y carries +z onto +x, giving (2, 0, 0). The inverse below has to undo both
    // and return z = 1.
    EXPECT_NEAR(w.x, 2, 1e-4);
    EXPECT_NEAR(w.z, 0, 1e-4);
    EXPECT_NEAR(c->transform()->lossyScale().y, 2, 1e-6);
    eng::Vec3 back = p->transform()->InverseTransformPoint(w);
    EXPECT_NEAR(back.z, 1, 1e-4);
}

// World values after changes in every order: read or not in between, a stale parent moved again,
// a child read and then moved under a parent that is stale.
TEST_F(TransformTest, WorldValuesStayCurrentWhateverWasReadBefore) {
    auto* root = eng::GameObject::Create("Root")->transform();
    auto* mid = eng::GameObject::Create("Mid", root)->transform();
    auto* leaf = eng::GameObject::Create("Leaf", mid)->transform();
    auto* other = eng::GameObject::Create("Other")->transform();
    leaf->SetLocalPosition({0, 0, 1});
    EXPECT_NEAR(leaf->position().z, 1, 1e-5);

    root->SetLocalPosition({1, 0, 0});  // the subtree goes stale
    root->SetLocalPosition({2, 0, 0});  // and is stale already
    mid->SetLocalScale({3, 3, 3});
    // x comes from the root's second move, and z is the leaf's local 1 times the new scale 3 of
    // mid.
    EXPECT_NEAR(leaf->position().x, 2, 1e-5);
    EXPECT_NEAR(leaf->position().z, 3, 1e-5);

    other->SetLocalPosition({0, 5, 0});
    EXPECT_NEAR(other->position().y, 5, 1e-5);
    root->SetLocalPosition({4, 0, 0});  // stale, then a fresh child arrives under it
    // With false the local position (0, 5, 0) is kept and the world one changes. Under a leaf at x
    // = 4 with an inherited scale of 3 this gives x = 4 and y = 5 * 3 = 15.
    other->SetParent(leaf, false);
    EXPECT_NEAR(other->position().x, 4, 1e-5);
    EXPECT_NEAR(other->position().y, 15, 1e-5);
    mid->SetLocalEulerAngles({0, 0, 90});
    root->SetPositionAndRotation({0, 0, 0}, eng::Quat::Identity());
    // Mid's quarter turn about z carries +y onto -x, so the scaled offset (0, 15, 0) becomes (-15,
    // 0, 0), and the root is back at the origin.
    EXPECT_NEAR(other->position().x, -15, 1e-4);
    EXPECT_NEAR(other->position().y, 0, 1e-4);
}

TEST_F(TransformTest, PositionAndRotationTogetherMatchSettingThemOneByOne) {
    auto* p = eng::GameObject::Create("P");
    p->transform()->SetLocalPosition({1, 2, 3});
    p->transform()->SetLocalEulerAngles({10, 40, 0});
    p->transform()->SetLocalScale({2, 2, 2});
    auto* a = eng::GameObject::Create("A", p->transform());
    auto* b = eng::GameObject::Create("B", p->transform());
    auto* below = eng::GameObject::Create("Below", a->transform());
    below->transform()->SetLocalPosition({0, 1, 0});
    (void)below->transform()->position();  // its world value is cached before the move
    eng::Vec3 pos{4, -1, 2};
    eng::Quat rot = eng::Quat::Euler(0, 30, 15);
    // Both siblings have the same rotated and scaled parent, so one call on a and two calls on b
    // must leave the same local values.
    a->transform()->SetPositionAndRotation(pos, rot);
    b->transform()->SetPosition(pos);
    b->transform()->SetRotation(rot);
    for (eng::Vec3 v : {a->transform()->position() - b->transform()->position(),
                        a->transform()->localEulerAngles() - b->transform()->localEulerAngles()})
        EXPECT_LT(v.Length(), 1e-3f);
    // Below sits at local (0, 1, 0), so its world position must equal that point transformed by a.
    // A value still cached from before the move would differ.
    eng::Vec3 expected = a->transform()->TransformPoint({0, 1, 0});
    EXPECT_LT((below->transform()->position() - expected).Length(), 1e-4f);
}

// The world rotation kept between reads must follow every change above it, in whichever order
// changes and reads come: it is compared with the product of the local rotations each time.
TEST_F(TransformTest, WorldRotationFollowsEveryChangeAbove) {
    auto* root = eng::GameObject::Create("Root")->transform();
    auto* mid = eng::GameObject::Create("Mid", root)->transform();
    auto* leaf = eng::GameObject::Create("Leaf", mid)->transform();
    auto* other = eng::GameObject::Create("Other")->transform();
    auto expected = [](const eng::Transform* t) {
        eng::Quat q = t->localRotation();
        for (const eng::Transform* p = t->parent(); p; p = p->parent()) q = p->localRotation() * q;
        return q;
    };
    auto check = [&](const char* step) {
        (void)leaf->position();  // matrices current, so the rotation is kept
        EXPECT_EQ(leaf->rotation(), expected(leaf)) << step;
        EXPECT_EQ(leaf->rotation(), expected(leaf)) << step << " (kept)";
    };
    leaf->SetLocalEulerAngles({0, 10, 0});
    check("own rotation");
    root->SetLocalEulerAngles({20, 0, 0});
    check("the root turned");
    mid->SetLocalEulerAngles({0, 0, 30});
    root->SetLocalEulerAngles({25, 0, 0});  // the subtree is stale already
    check("two turns above before a read");
    other->SetLocalEulerAngles({0, 45, 0});
    (void)other->position();
    leaf->SetParent(other, false);
    check("a new parent");
    other->SetPositionAndRotation({1, 2, 3}, eng::Quat::Euler(5, 6, 7));
    check("the new parent moved");
}

// Zero angles skip their sine and cosine; the result is the AngleAxis product all the same,
// down to the sign of a zero.
TEST(QuatTest, EulerIsTheProductOfTheThreeTurns) {
    for (eng::Vec3 d : {eng::Vec3{0, 0, 0}, eng::Vec3{-0.0f, 0, -0.0f}, eng::Vec3{35, 0, -8},
                        eng::Vec3{0, -0.0f, 72}, eng::Vec3{-90, 180, 0.5f}}) {
        eng::Quat product =
            (eng::Quat::AngleAxis(d.y, {0, 1, 0}) * eng::Quat::AngleAxis(d.x, {1, 0, 0}) *
             eng::Quat::AngleAxis(d.z, {0, 0, 1}))
                .Normalized();
        eng::Quat q = eng::Quat::Euler(d);
        for (auto [a, b] : {std::pair{q.x, product.x}, std::pair{q.y, product.y},
                            std::pair{q.z, product.z}, std::pair{q.w, product.w}}) {
            EXPECT_EQ(a, b) << d.x << " " << d.y << " " << d.z;
            EXPECT_EQ(std::signbit(a), std::signbit(b)) << d.x << " " << d.y << " " << d.z;
        }
    }
}

}  // namespace
