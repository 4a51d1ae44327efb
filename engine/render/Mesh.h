// Mesh: triangle geometry in an object's local space, built procedurally from a description.
//
// Triangles are wound clockwise when seen from their front (outside), the convention of our
// left-handed space: cross(b - a, c - a) points out of the surface. Normals are per vertex;
// colours are present when the description gives any.
//
// Description (a MeshFilter's "mesh" field, or a named asset content/meshes/<Name>.json):
//   {"primitive": "sphere",   "radius": 0.5, "segments": 24, "rings": 16}
//   {"primitive": "capsule",  "radius": 0.5, "height": 2, "segments": 24, "rings": 8}
//   {"primitive": "box",      "size": [1, 1, 1]}
//   {"primitive": "cylinder", "radius": 0.5, "height": 2, "segments": 24}
//   {"primitive": "cone",     "radius": 0.5, "height": 1, "segments": 24}
//   {"primitive": "torus",    "radius": 0.5, "tube": 0.2, "segments": 32, "sides": 12}
//   {"primitive": "blob",     "radius": 0.5, "segments": 24}
// each optionally with "color" and a placement "pos" [x, y, z], "rot" (Euler degrees),
// "scale" ([x, y, z] or one number); or several placed primitives merged into one mesh:
//   {"parts": [{"primitive": "sphere", ...}, {"primitive": "cone", "pos": [0, 0.5, 0], ...}]}
// Primitives are centred on the origin; capsules, cylinders and cones stand along y (a cone's
// base at y = -height/2, its apex at +height/2); a torus lies in the xz plane; a blob (a soft
// shadow) is a disc in the xz plane facing up, its colour's alpha (default black at 0.35) fading
// to 0 at the rim. Segment and side
// counts are clamped to 3..256, ring counts to 2..256.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Math.h"

namespace eng {

class Mesh;
using MeshPtr = std::shared_ptr<const Mesh>;

class Mesh {
  public:
    std::string name;
    std::vector<Vec3> vertices;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<Color> colors;      // empty, or one per vertex
    std::vector<uint32_t> indices;  // three per triangle

    // The local axis-aligned box around the vertices (a zero box for an empty mesh).
    const Bounds& bounds() const { return bounds_; }
    void RecalculateBounds();
    size_t triangleCount() const { return indices.size() / 3; }

    // Appends `part` placed by `transform`; with `tint`, the part's vertices take that colour.
    // The box grows by the appended vertices (vertices changed by hand need RecalculateBounds).
    void Append(const Mesh& part, const Mat4& transform, const Color* tint = nullptr);

    static Mesh Sphere(float radius = 0.5f, int segments = 24, int rings = 16);
    static Mesh Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 8);
    static Mesh Box(Vec3 size = {1, 1, 1});
    static Mesh Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    static Mesh Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
    static Mesh Torus(float radius = 0.5f, float tube = 0.2f, int segments = 32, int sides = 12);

    // Builds a mesh from a description (see above). On a wrong shape returns null and sets
    // `error` to "<field>: <message>".
    static std::shared_ptr<Mesh> FromDescription(const nlohmann::json& description,
                                                 std::string& error);
    // The same checks as FromDescription without building anything.
    static bool CheckDescription(const nlohmann::json& description, std::string& error);
    // A hash of a description that agrees with its equality (numbers of any kind by value), over
    // its first values only: descriptions that share one mesh are found by it, then compared.
    static uint64_t DescriptionKey(const nlohmann::json& description);

  private:
    // Extends the box over vertices[first..] (first 0: a box of those alone).
    void GrowBounds(size_t first);

    Bounds bounds_;
    // The box's corners and how many vertices they cover, so that Append only walks the new ones.
    Vec3 lo_, hi_;
    size_t boxed_ = 0;
};

// What checking an inline description gives, worked out where the document is read (off the main
// thread for the files a scene reads ahead) so that building its objects only looks it up.
struct MeshCheck {
    uint64_t key = 0;   // Mesh::DescriptionKey
    bool ok = false;    // Mesh::CheckDescription's answer
    std::string error;  // and its message when it is false
};

// A mesh that is built the first time it is asked for. Scenes carry many procedural meshes that
// only a drawn frame needs: a headless run never builds them.
class MeshSource {
  public:
    static std::shared_ptr<const MeshSource> Built(MeshPtr mesh);
    // `description` must have passed Mesh::CheckDescription.
    static std::shared_ptr<const MeshSource> Described(
        std::shared_ptr<const nlohmann::json> description);
    // A mesh that `load` reads (a named mesh file) the first time it is asked for.
    static std::shared_ptr<const MeshSource> Loaded(std::function<MeshPtr()> load);

    // The mesh, built now if it was only described. Main thread only.
    const MeshPtr& mesh() const;

  private:
    mutable MeshPtr mesh_;
    mutable std::shared_ptr<const nlohmann::json> description_;
    mutable std::function<MeshPtr()> load_;
};
using MeshSourcePtr = std::shared_ptr<const MeshSource>;

// A component's mesh: set directly, or read from a data file as a source built on first use.
class MeshSlot {
  public:
    const MeshPtr& get() const {
        if (source_) {
            mesh_ = source_->mesh();
            source_.reset();
        }
        return mesh_;
    }
    void Set(MeshPtr m) {
        mesh_ = std::move(m);
        source_.reset();
    }
    void Set(MeshSourcePtr s) {
        mesh_.reset();
        source_ = std::move(s);
    }

  private:
    mutable MeshPtr mesh_;
    mutable MeshSourcePtr source_;  // not built yet
};

}  // namespace eng
