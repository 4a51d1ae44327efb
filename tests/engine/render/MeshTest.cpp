// Procedural meshes: local bounds of the primitives, outward winding, and descriptions.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/render/Mesh.h"

namespace {

void ExpectNear(eng::Vec3 a, eng::Vec3 b, float tol) {
    EXPECT_NEAR(a.x, b.x, tol);
    EXPECT_NEAR(a.y, b.y, tol);
    EXPECT_NEAR(a.z, b.z, tol);
}

// Every triangle faces the way its vertex normals point: cross(b - a, c - a) is outward.
void ExpectOutwardWinding(const eng::Mesh& m) {
    ASSERT_EQ(m.indices.size() % 3, 0u);
    ASSERT_EQ(m.normals.size(), m.vertices.size());
    int faced = 0;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        eng::Vec3 a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]],
                  c = m.vertices[m.indices[i + 2]];
        eng::Vec3 n = eng::Vec3::Cross(b - a, c - a);
        if (n.Length() < 1e-7f) continue;  // the collapsed triangles at a pole
        eng::Vec3 avg =
            m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
        ASSERT_GT(eng::Vec3::Dot(n, avg), 0) << m.name << " triangle " << i / 3;
        ++faced;
    }
    EXPECT_GT(faced, 0);
}

TEST(MeshTest, PrimitivesHaveTheirBoundsAndFaceOutward) {
    struct Case {
        eng::Mesh mesh;
        eng::Vec3 size;
    } cases[] = {
        {eng::Mesh::Sphere(0.5f), {1, 1, 1}},   {eng::Mesh::Capsule(0.5f, 2), {1, 2, 1}},
        {eng::Mesh::Box({1, 2, 3}), {1, 2, 3}}, {eng::Mesh::Cylinder(0.25f, 3), {0.5f, 3, 0.5f}},
        {eng::Mesh::Cone(0.5f, 1), {1, 1, 1}},  {eng::Mesh::Torus(0.5f, 0.2f), {1.4f, 0.4f, 1.4f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mesh.name);
        ExpectNear(c.mesh.bounds().size, c.size, 1e-4f);
        ExpectNear(c.mesh.bounds().center, {0, 0, 0}, 1e-4f);
        ExpectOutwardWinding(c.mesh);
    }
}

TEST(MeshTest, DescriptionsPlaceAndColourPartsAndKeepWindingWhenMirrored) {
    auto desc = nlohmann::json::parse(R"({"parts": [
        {"primitive": "sphere", "radius": 1, "color": "#FF0000"},
        {"primitive": "cone", "pos": [0, 2, 0], "scale": [1, -1, 1]},
        {"primitive": "box", "size": 2, "pos": [4, 0, 0], "rot": [0, 45, 0]}]})");
    std::string error;
    auto m = eng::Mesh::FromDescription(desc, error);
    ASSERT_NE(m, nullptr) << error;
    // x from the sphere's -1 to the rotated box's corner at 4 + sqrt(2); y from -1 to the
    // flipped cone's base at 2.5.
    EXPECT_NEAR(m->bounds().size.x, 5 + std::sqrt(2.0f), 1e-3f);
    EXPECT_NEAR(m->bounds().size.y, 3.5f, 1e-3f);
    ASSERT_EQ(m->colors.size(), m->vertices.size());
    EXPECT_EQ(m->colors.front(), (eng::Color{1, 0, 0, 1}));
    EXPECT_EQ(m->colors.back(), eng::Color::White());
    ExpectOutwardWinding(*m);

    struct Bad {
        const char* text;
        const char* error;
    } bad[] = {
        {R"({"primitive": "teapot"})", "primitive: 'teapot' is not one of"},
        {R"({"primitive": "sphere", "radius": -1})", "radius, height and tube must be"},
        {R"({"parts": [{"primitive": "box", "size": [1, 2]}]})",
         "parts[0].size: expected [x, y, z]"},
        {R"([1])", "expected a primitive description"},
        {R"({"primitive": "box", "open": ["down"]})", "open: expected a list of"},
    };
    for (const Bad& b : bad) {
        error.clear();
        EXPECT_EQ(eng::Mesh::FromDescription(nlohmann::json::parse(b.text), error), nullptr);
        EXPECT_EQ(error.rfind(b.error, 0), 0u) << error;
        // The check alone (what a scene read does before anything is built) says the same.
        std::string checked;
        EXPECT_FALSE(eng::Mesh::CheckDescription(nlohmann::json::parse(b.text), checked));
        EXPECT_EQ(checked, error);
    }
    EXPECT_TRUE(eng::Mesh::CheckDescription(desc, error)) << error;
}

// Round primitives carry no triangle without area (their poles and tips are single points), and
// the faces a description opens are left out while the rest of the part stays whole.
TEST(MeshTest, PolesHaveNoEmptyTrianglesAndOpenFacesAreLeftOut) {
    auto triangles = [](const eng::Mesh& m) { return m.indices.size() / 3; };
    for (const eng::Mesh& m : {eng::Mesh::Sphere(0.5f, 10, 6), eng::Mesh::Cone(0.5f, 1, 10),
                               eng::Mesh::Capsule(0.5f, 2, 10, 3)}) {
        SCOPED_TRACE(m.name);
        for (size_t i = 0; i < m.indices.size(); i += 3) {
            eng::Vec3 a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]],
                      c = m.vertices[m.indices[i + 2]];
            EXPECT_GT(eng::Vec3::Cross(b - a, c - a).Length(), 1e-6f) << "triangle " << i / 3;
        }
    }
    EXPECT_EQ(triangles(eng::Mesh::Sphere(0.5f, 10, 6)), 10u * 2 * 6 - 2 * 10);
    EXPECT_EQ(triangles(eng::Mesh::Cone(0.5f, 1, 10)), 10u + 10);

    struct Case {
        const char* text;
        size_t triangles;
        eng::Vec3 size;  // the opened part keeps its extent
    } cases[] = {
        {R"({"primitive": "box", "size": [2, 1, 3], "open": ["-y"]})", 10, {2, 1, 3}},
        {R"({"primitive": "box", "size": [2, 1, 3], "open": ["-y", "+x", "-z"]})", 6, {2, 1, 3}},
        {R"({"primitive": "box", "rot": [0, 0, 90], "open": ["-y"]})", 10, {1, 1, 1}},
        {R"({"primitive": "cylinder", "segments": 8, "height": 2, "open": ["-y", "+y"]})",
         16,
         {1, 2, 1}},
        {R"({"primitive": "cylinder", "segments": 8, "height": 2, "open": ["-y"]})", 24, {1, 2, 1}},
        {R"({"primitive": "cone", "segments": 8, "open": ["-y"]})", 8, {1, 1, 1}},
        {R"({"primitive": "sphere", "segments": 8, "rings": 4, "open": ["-y"]})", 48, {1, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        auto m = eng::Mesh::FromDescription(nlohmann::json::parse(c.text), error);
        ASSERT_NE(m, nullptr) << error;
        EXPECT_EQ(triangles(*m), c.triangles);
        ExpectNear(m->bounds().size, c.size, 1e-4f);
        ExpectOutwardWinding(*m);
    }
    // A box opened at the bottom still has its top: every triangle left faces away from -y.
    std::string error;
    auto box = eng::Mesh::FromDescription(
        nlohmann::json::parse(R"({"primitive": "box", "open": ["-y"]})"), error);
    ASSERT_NE(box, nullptr) << error;
    for (uint32_t i : box->indices) EXPECT_GT(box->normals[i].y, -0.5f);
}

// A shadow blob lies flat facing up, keeps its colour's alpha in the middle and fades to nothing
// at the rim, also merged with uncoloured parts (which stay white).
TEST(MeshTest, BlobsFadeFromTheirMiddleToTheRim) {
    auto desc = nlohmann::json::parse(R"({"parts": [
        {"primitive": "box", "size": 1, "pos": [0, 2, 0]},
        {"primitive": "blob", "radius": 2, "scale": [1, 1, 0.5], "color": "#20100880"}]})");
    std::string error;
    auto m = eng::Mesh::FromDescription(desc, error);
    ASSERT_NE(m, nullptr) << error;
    ASSERT_EQ(m->colors.size(), m->vertices.size());
    EXPECT_EQ(m->colors.front(), eng::Color::White());
    ExpectNear(m->bounds().size, {4, 2.5f, 2}, 1e-4f);
    float middle = -1, rim = -1;
    for (size_t i = 24; i < m->vertices.size(); ++i) {
        const eng::Vec3 v = m->vertices[i];
        EXPECT_EQ(v.y, 0);
        const float r = std::sqrt(v.x * v.x + 4 * v.z * v.z);
        if (r < 1e-4f) middle = m->colors[i].a;
        if (r > 2 - 1e-4f) rim = std::max(rim, m->colors[i].a);
    }
    EXPECT_NEAR(middle, 128 / 255.0f, 1e-3f);
    EXPECT_EQ(rim, 0);
    // Every triangle of the blob faces up (clockwise seen from above).
    int up = 0;
    for (size_t i = 36; i < m->indices.size(); i += 3) {
        const eng::Vec3 a = m->vertices[m->indices[i]], b = m->vertices[m->indices[i + 1]],
                        c = m->vertices[m->indices[i + 2]];
        const eng::Vec3 n = eng::Vec3::Cross(b - a, c - a);
        if (n.Length() < 1e-7f) continue;
        ASSERT_GT(n.y, 0) << "triangle " << i / 3;
        ++up;
    }
    EXPECT_GT(up, 0);
}

// Appending grows the box by the new vertices only; it must come out exactly as a walk over
// every vertex, also when vertices were added by hand before.
TEST(MeshTest, AppendedPartsGiveTheBoxOfAllTheVertices) {
    const eng::Mesh sphere = eng::Mesh::Sphere(1, 8, 6), box = eng::Mesh::Box({1, 3, 1});
    eng::Mesh merged;
    merged.Append(sphere, eng::Mat4::TRS({-2, 0, 0}, eng::Quat::Identity(), {1, 1, 1}));
    merged.Append(box, eng::Mat4::TRS({3, 1, 0}, eng::Quat::Euler({0, 30, 0}), {2, 1, 1}));
    merged.Append(eng::Mesh{}, eng::Mat4::TRS({9, 9, 9}, eng::Quat::Identity(), {1, 1, 1}));
    merged.vertices.push_back({0, -7, 0});  // by hand: the next Append walks everything
    merged.normals.push_back({0, 1, 0});
    merged.uvs.push_back({0, 0});
    merged.Append(sphere, eng::Mat4::TRS({0, 0, 5}, eng::Quat::Identity(), {0.5f, 0.5f, 0.5f}));

    eng::Mesh walked = merged;
    walked.RecalculateBounds();
    EXPECT_EQ(merged.bounds().center, walked.bounds().center);
    EXPECT_EQ(merged.bounds().size, walked.bounds().size);
    EXPECT_FLOAT_EQ(merged.bounds().center.y - merged.bounds().size.y / 2, -7);
}

}  // namespace
