#include "engine/render/Mesh.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>
#include <limits>
#include <string_view>

#include <nlohmann/json.hpp>

namespace eng {
namespace {

// A hash over the first `budget` values of a JSON value, in document order, that agrees with its
// equality (numbers of any kind by their value). Mesh descriptions differ early (the primitive,
// the first part's size or colour), and the ones that do not are told apart by the comparison
// that follows: a whole walk would cost more than all of those comparisons.
void Combine(uint64_t& h, uint64_t v) {
    h ^= v + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
}

uint64_t HashValue(const nlohmann::json& j, int& budget) {
    if (--budget < 0) return 0;
    using T = nlohmann::json::value_t;
    uint64_t h = static_cast<uint64_t>(j.type());
    switch (j.type()) {
        case T::object:
            Combine(h, j.size());
            for (auto it = j.begin(); it != j.end() && budget > 0; ++it) {
                Combine(h, std::hash<std::string_view>{}(it.key()));
                Combine(h, HashValue(*it, budget));
            }
            break;
        case T::array:
            Combine(h, j.size());
            for (auto it = j.begin(); it != j.end() && budget > 0; ++it)
                Combine(h, HashValue(*it, budget));
            break;
        case T::string:
            Combine(h, std::hash<std::string_view>{}(j.get_ref<const std::string&>()));
            break;
        case T::boolean:
            Combine(h, j.get<bool>() ? 1 : 2);
            break;
        case T::number_integer:
        case T::number_unsigned:
        case T::number_float: {
            // Equal numbers of different kinds (1, 1u, 1.0) compare equal: hash them alike.
            h = static_cast<uint64_t>(T::number_float);
            double d = j.get<double>();
            if (d == 0) d = 0;  // -0 equals 0
            uint64_t bits;
            std::memcpy(&bits, &d, sizeof bits);
            Combine(h, bits);
            break;
        }
        case T::binary:
            Combine(h, j.get_binary().size());
            break;
        default:
            break;
    }
    return h;
}

// A point of a profile turned about the y axis: radius and height, the outward normal in the
// (radius, y) plane, and the texture row.
struct ProfilePoint {
    float r, y, nr, ny, v;
};

// Turns a profile (ordered so that walking along it, the surface's outside is on the right in
// the (radius, y) plane: bottom to top for a convex shape) about the y axis.
Mesh Lathe(const std::vector<ProfilePoint>& profile, int segments) {
    Mesh m;
    const int rows = int(profile.size());
    const size_t count = size_t(rows) * size_t(segments + 1);
    m.vertices.reserve(count);
    m.normals.reserve(count);
    m.uvs.reserve(count);
    m.indices.reserve(size_t(std::max(rows - 1, 0)) * size_t(segments) * 6);
    for (int i = 0; i < rows; ++i) {
        const ProfilePoint& p = profile[size_t(i)];
        for (int j = 0; j <= segments; ++j) {
            float u = float(j) / float(segments);
            float a = u * 2.0f * kPi;
            float c = std::cos(a), s = std::sin(a);
            m.vertices.push_back({p.r * c, p.y, p.r * s});
            m.normals.push_back(Vec3{p.nr * c, p.ny, p.nr * s}.Normalized());
            m.uvs.push_back({u, p.v});
        }
    }
    // A row on the axis (a sphere's pole, a cone's tip) is a single point: the half of each
    // quad that lies along it has no area and is left out.
    float widest = 0;
    for (const ProfilePoint& p : profile) widest = std::max(widest, p.r);
    auto onAxis = [&](int row) { return profile[size_t(row)].r <= widest * 1e-5f; };
    const uint32_t stride = uint32_t(segments + 1);
    for (int i = 0; i + 1 < rows; ++i) {
        const bool lowPoint = onAxis(i), highPoint = onAxis(i + 1);
        for (int j = 0; j < segments; ++j) {
            uint32_t a = uint32_t(i) * stride + uint32_t(j);
            uint32_t b = a + stride;  // next row up the profile
            uint32_t c = a + 1;       // next segment round the axis
            uint32_t d = b + 1;
            if (!lowPoint) m.indices.insert(m.indices.end(), {a, b, c});
            if (!highPoint) m.indices.insert(m.indices.end(), {b, d, c});
        }
    }
    return m;
}

// A disc at height y facing up (+y) or down.
void AddCap(Mesh& m, float radius, float y, bool up, int segments) {
    // Adds segments + 2 vertices: the centre and a rim of its own. The rim is not shared with the
    // side, because its normals point along y and shared ones would shade the edge as if it were
    // rounded.
    uint32_t centre = uint32_t(m.vertices.size());
    Vec3 n{0, up ? 1.0f : -1.0f, 0};
    m.vertices.push_back({0, y, 0});
    m.normals.push_back(n);
    m.uvs.push_back({0.5f, 0.5f});
    for (int j = 0; j <= segments; ++j) {
        float a = float(j) / float(segments) * 2.0f * kPi;
        float c = std::cos(a), s = std::sin(a);
        m.vertices.push_back({radius * c, y, radius * s});
        m.normals.push_back(n);
        m.uvs.push_back({0.5f + 0.5f * c, 0.5f + 0.5f * s});
    }
    for (int j = 0; j < segments; ++j) {
        uint32_t p = centre + 1 + uint32_t(j);
        // Seen along the same direction the rim runs the opposite way round for a cap facing down,
        // so the last two indices trade places to keep each cap's front outside.
        if (up) {
            m.indices.insert(m.indices.end(), {centre, p + 1, p});
        } else {
            m.indices.insert(m.indices.end(), {centre, p, p + 1});
        }
    }
}

// Points of a quarter or half circle of the given radius centred at height cy, from angle a0
// to a1 (radians, 0 = outward, +pi/2 = up).
void AddArc(std::vector<ProfilePoint>& out, float radius, float cy, float a0, float a1, int steps,
            float v0, float v1) {
    // Both ends are included, so this adds steps + 1 points; `steps` must be above 0. Going from a
    // lower to a higher angle gives the bottom-to-top order that Lathe needs.
    for (int i = 0; i <= steps; ++i) {
        float t = float(i) / float(steps);
        float a = a0 + (a1 - a0) * t;
        float c = std::cos(a), s = std::sin(a);
        // At a pole the cosine can round to just below 0, which would put the point across the
        // axis; the max pins its radius to 0.
        out.push_back({std::max(0.0f, radius * c), cy + radius * s, c, s, v0 + (v1 - v0) * t});
    }
}

// Drops the flat faces of `m` that face along one of `dirs` at the mesh's far side that way: the
// triangles whose three normals are that direction and whose corners lie on that outer plane.
void LeaveOut(Mesh& m, const std::vector<Vec3>& dirs) {
    std::vector<float> fars;
    for (const Vec3& n : dirs) {
        float far = -std::numeric_limits<float>::infinity();
        for (const Vec3& v : m.vertices) far = std::max(far, Vec3::Dot(v, n));
        fars.push_back(far);
    }
    std::vector<uint32_t> kept;
    kept.reserve(m.indices.size());
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        bool drop = false;
        for (size_t f = 0; f < dirs.size(); ++f) {
            const Vec3& n = dirs[f];
            const float far = fars[f];
            drop = true;
            for (int k = 0; k < 3 && drop; ++k) {
                uint32_t idx = m.indices[i + size_t(k)];
                drop = Vec3::Dot(m.normals[idx], n) > 0.999f &&
                       Vec3::Dot(m.vertices[idx], n) >= far - 1e-5f * (1 + std::abs(far));
            }
            if (drop) break;
        }
        if (!drop)
            kept.insert(kept.end(), m.indices.begin() + long(i), m.indices.begin() + long(i) + 3);
    }
    m.indices = std::move(kept);
}

// The lower limit keeps the divisions by a count in Lathe, AddCap and AddArc away from 0, and the
// upper one bounds the mesh size: 100000 segments become 256.
int ClampCount(int n, int lo) {
    return std::clamp(n, lo, 256);
}

const char* kPrimitives = "sphere, capsule, box, cylinder, cone, torus, blob";

// A soft shadow blob: a disc facing up whose colour keeps `colour`'s alpha in the middle and fades
// to nothing at the rim.
Mesh Blob(float radius, int segments, Color colour) {
    static const float kRings[][2] = {{0, 1}, {0.35f, 0.9f}, {0.65f, 0.55f}, {0.85f, 0.2f}, {1, 0}};
    Mesh m;
    m.name = "blob";
    const uint32_t stride = uint32_t(segments + 1);
    for (const auto& ring : kRings) {
        for (int j = 0; j <= segments; ++j) {
            const float a = float(j) / float(segments) * 2.0f * kPi;
            m.vertices.push_back(
                {radius * ring[0] * std::cos(a), 0, radius * ring[0] * std::sin(a)});
            m.normals.push_back({0, 1, 0});
            m.uvs.push_back(
                {0.5f + 0.5f * ring[0] * std::cos(a), 0.5f + 0.5f * ring[0] * std::sin(a)});
            m.colors.push_back({colour.r, colour.g, colour.b, colour.a * ring[1]});
        }
    }
    for (uint32_t i = 0; i + 1 < std::size(kRings); ++i) {
        for (uint32_t j = 0; j < uint32_t(segments); ++j) {
            const uint32_t in = i * stride + j, out = in + stride;
            m.indices.insert(m.indices.end(), {in, out + 1, out, in, in + 1, out + 1});
        }
    }
    m.RecalculateBounds();
    return m;
}

// A missing key is a success that leaves `out` untouched, so the caller's initial value acts as
// the default; only a value of the wrong type fails. The other Read functions here follow the same
// rule.
bool ReadNumber(const nlohmann::json& d, const char* key, float& out, std::string& error) {
    auto it = d.find(key);
    if (it == d.end()) return true;
    if (!it->is_number()) {
        error = std::string(key) + ": expected a number";
        return false;
    }
    out = it->get<float>();
    return true;
}

// A number written with a fraction, even 24.0, is refused. The clamp comes before the narrowing to
// int, so a large value cannot overflow it; the limits of each shape are applied later by
// ClampCount.
bool ReadCount(const nlohmann::json& d, const char* key, int& out, std::string& error) {
    auto it = d.find(key);
    if (it == d.end()) return true;
    if (!it->is_number_integer()) {
        error = std::string(key) + ": expected a whole number";
        return false;
    }
    out = int(std::clamp<int64_t>(it->get<int64_t>(), 0, 100000));
    return true;
}

// With `allowUniform` a single number fills all three axes: "scale": 2 reads as (2, 2, 2).
// Position and rotation are read without it, as one number has no clear meaning there.
bool ReadVec3(const nlohmann::json& d, const char* key, Vec3& out, std::string& error,
              bool allowUniform) {
    auto it = d.find(key);
    if (it == d.end()) return true;
    if (allowUniform && it->is_number()) {
        float s = it->get<float>();
        out = {s, s, s};
        return true;
    }
    bool ok = it->is_array() && it->size() == 3;
    if (ok)
        for (auto& e : *it) ok = ok && e.is_number();
    if (!ok) {
        error = std::string(key) + ": expected [x, y, z]";
        return false;
    }
    out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>()};
    return true;
}

// `has` tells a given colour from an absent one, which the value of `out` alone could not. An
// array of three numbers gets alpha 1.
bool ReadColour(const nlohmann::json& d, Color& out, bool& has, std::string& error) {
    auto it = d.find("color");
    if (it == d.end()) return true;
    has = true;
    if (it->is_string() && Color::Parse(it->get<std::string>(), out)) return true;
    if (it->is_array() && (it->size() == 3 || it->size() == 4)) {
        bool ok = true;
        for (auto& e : *it) ok = ok && e.is_number();
        if (ok) {
            out = {(*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>(),
                   it->size() == 4 ? (*it)[3].get<float>() : 1.0f};
            return true;
        }
    }
    error = "color: expected a colour \"#RRGGBB[AA]\" or [r, g, b, a]";
    return false;
}

// One placed primitive, appended to `out`; with no `out`, the description is only checked.
bool AppendPrimitive(const nlohmann::json& d, Mesh* out, bool& coloured, std::string& error) {
    if (!d.is_object()) {
        error = "expected a primitive description {\"primitive\": ...}";
        return false;
    }
    auto kind = d.find("primitive");
    if (kind == d.end() || !kind->is_string()) {
        error = std::string("primitive: expected one of ") + kPrimitives;
        return false;
    }
    const std::string& k = kind->get_ref<const std::string&>();
    float radius = -1, height = -1, tube = 0.2f;
    int segments = -1, rings = -1, sides = 12;
    Vec3 size{1, 1, 1};
    if (!ReadNumber(d, "radius", radius, error) || !ReadNumber(d, "height", height, error) ||
        !ReadNumber(d, "tube", tube, error) || !ReadCount(d, "segments", segments, error) ||
        !ReadCount(d, "rings", rings, error) || !ReadCount(d, "sides", sides, error) ||
        !ReadVec3(d, "size", size, error, true))
        return false;
    if ((d.contains("radius") && radius <= 0) || (d.contains("height") && height <= 0) ||
        (d.contains("tube") && tube <= 0)) {
        error = "radius, height and tube must be greater than 0";
        return false;
    }
    static const char* const kKinds[] = {"sphere", "capsule", "box", "cylinder",
                                         "cone",   "torus",   "blob"};
    if (std::find(std::begin(kKinds), std::end(kKinds), k) == std::end(kKinds)) {
        error = "primitive: '" + k + "' is not one of " + kPrimitives;
        return false;
    }
    // Faces that can never be seen (a box's bottom on the ground, the sides of tiles laid edge to
    // edge) are named in "open" and left out: "+x", "-x", "+y", "-y", "+z", "-z" in the part's own
    // axes. A cylinder's caps are its "+y" and "-y", a cone's base its "-y".
    std::vector<Vec3> open;
    if (auto it = d.find("open"); it != d.end()) {
        static const std::pair<const char*, Vec3> kFaces[] = {
            {"+x", {1, 0, 0}},  {"-x", {-1, 0, 0}}, {"+y", {0, 1, 0}},
            {"-y", {0, -1, 0}}, {"+z", {0, 0, 1}},  {"-z", {0, 0, -1}}};
        bool ok = it->is_array();
        for (size_t i = 0; ok && i < it->size(); ++i) {
            const auto& f = (*it)[i];
            auto found = std::find_if(std::begin(kFaces), std::end(kFaces), [&](const auto& k) {
                return f.is_string() && f.get<std::string>() == k.first;
            });
            ok = found != std::end(kFaces);
            if (ok) open.push_back(found->second);
        }
        if (!ok) {
            error = "open: expected a list of \"+x\", \"-x\", \"+y\", \"-y\", \"+z\", \"-z\"";
            return false;
        }
    }
    Vec3 pos, rot, scale{1, 1, 1};
    Color tint;
    bool hasTint = false;
    if (!ReadVec3(d, "pos", pos, error, false) || !ReadVec3(d, "rot", rot, error, false) ||
        !ReadVec3(d, "scale", scale, error, true) || !ReadColour(d, tint, hasTint, error))
        return false;
    coloured = coloured || hasTint;
    if (!out) return true;

    auto pick = [](float v, float def) { return v > 0 ? v : def; };
    auto count = [](int v, int def) { return v > 0 ? v : def; };
    Mesh part;
    if (k == "sphere") {
        part = Mesh::Sphere(pick(radius, 0.5f), count(segments, 24), count(rings, 16));
    } else if (k == "capsule") {
        part = Mesh::Capsule(pick(radius, 0.5f), pick(height, 2.0f), count(segments, 24),
                             count(rings, 8));
    } else if (k == "box") {
        part = Mesh::Box(size);
    } else if (k == "cylinder") {
        part = Mesh::Cylinder(pick(radius, 0.5f), pick(height, 2.0f), count(segments, 24));
    } else if (k == "cone") {
        part = Mesh::Cone(pick(radius, 0.5f), pick(height, 1.0f), count(segments, 24));
    } else if (k == "torus") {
        part = Mesh::Torus(pick(radius, 0.5f), tube, count(segments, 32), sides);
    } else {
        // The blob carries its own fading colours: it is always coloured.
        part = Blob(pick(radius, 0.5f), ClampCount(count(segments, 24), 3),
                    hasTint ? tint : Color{0, 0, 0, 0.35f});
        coloured = true;
        out->Append(part, Mat4::TRS(pos, Quat::Euler(rot), scale));
        return true;
    }
    if (!open.empty()) LeaveOut(part, open);
    out->Append(part, Mat4::TRS(pos, Quat::Euler(rot), scale), hasTint ? &tint : nullptr);
    return true;
}

// Walks a description's primitives; builds them into `out` when given.
bool ReadDescription(const nlohmann::json& d, Mesh* out, bool& coloured, std::string& error) {
    // "parts" takes precedence over a "primitive" beside it. The list does not nest, as each entry
    // goes straight to AppendPrimitive. The entry's index is put before its message, as in
    // "parts[1].radius: expected a number".
    if (d.is_object() && d.contains("parts")) {
        const auto& parts = d["parts"];
        if (!parts.is_array() || parts.empty()) {
            error = "parts: expected a list of primitive descriptions";
            return false;
        }
        for (size_t i = 0; i < parts.size(); ++i) {
            std::string e;
            if (!AppendPrimitive(parts[i], out, coloured, e)) {
                error = "parts[" + std::to_string(i) + "]." + e;
                return false;
            }
        }
        return true;
    }
    return AppendPrimitive(d, out, coloured, error);
}

}  // namespace

void Mesh::RecalculateBounds() {
    // GrowBounds(0) starts from the first vertex, so an empty mesh has to be handled before it.
    if (vertices.empty()) {
        bounds_ = {};
        lo_ = hi_ = {};
        boxed_ = 0;
        return;
    }
    GrowBounds(0);
}

void Mesh::GrowBounds(size_t first) {
    // For `first` above 0 the stored corners must already cover all vertices before it. Corners at
    // y -0.5 and 0.5 that meet a new vertex at y = 1.5 become -0.5 and 1.5, which gives a centre
    // of 0.5 and a full height of 2.
    Vec3 lo = first > 0 ? lo_ : vertices[first], hi = first > 0 ? hi_ : vertices[first];
    for (size_t i = first; i < vertices.size(); ++i) {
        const Vec3& v = vertices[i];
        lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
        hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
    }
    lo_ = lo;
    hi_ = hi;
    boxed_ = vertices.size();
    bounds_ = {(lo + hi) * 0.5f, hi - lo};
}

void Mesh::Append(const Mesh& part, const Mat4& transform, const Color* tint) {
    // The vertex count before the merge is used three times: as the offset for the part's indices,
    // as the start of the new vertices for the box, and to tell whether the stored box is current.
    const size_t first = vertices.size();
    const uint32_t base = uint32_t(first);
    const size_t n = part.vertices.size();
    bool wantColours = tint || !part.colors.empty() || !colors.empty();
    // Colours are either absent or one per vertex. When the first coloured part joins 100 plain
    // vertices, those get white first, so that the new colours line up with their own vertices.
    if (wantColours && colors.size() < vertices.size())
        colors.resize(vertices.size(), Color::White());
    vertices.reserve(first + n);
    normals.reserve(first + n);
    uvs.reserve(first + n);
    if (wantColours) colors.reserve(first + n);
    indices.reserve(indices.size() + part.indices.size());
    // Normals go through the inverse transpose so that non-uniform scales keep them upright.
    Mat4 inv = transform.Inverse();
    for (size_t i = 0; i < n; ++i) {
        vertices.push_back(transform.MultiplyPoint3x4(part.vertices[i]));
        // A part with fewer normals or texture coordinates than vertices is filled up with an
        // upward normal and a default Vec2, which keeps the arrays the same length.
        Vec3 nv = i < part.normals.size() ? part.normals[i] : Vec3{0, 1, 0};
        // Only the 3x3 part is used, as moving a surface does not turn its normal. With a scale of
        // (2, 1, 1) the normal (0.707, 0.707, 0) becomes (0.354, 0.707, 0), then (0.447, 0.894, 0)
        // at unit length: it leans away from the stretched axis, as the flatter slope demands.
        Vec3 tn{inv.m[0][0] * nv.x + inv.m[0][1] * nv.y + inv.m[0][2] * nv.z,
                inv.m[1][0] * nv.x + inv.m[1][1] * nv.y + inv.m[1][2] * nv.z,
                inv.m[2][0] * nv.x + inv.m[2][1] * nv.y + inv.m[2][2] * nv.z};
        normals.push_back(tn.Normalized());
        uvs.push_back(i < part.uvs.size() ? part.uvs[i] : Vec2{});
        if (wantColours)
            colors.push_back(tint ? *tint
                                  : (i < part.colors.size() ? part.colors[i] : Color::White()));
    }
    // A mirroring placement (negative determinant) turns the winding round; swap to keep it.
    float det =
        transform.m[0][0] *
            (transform.m[1][1] * transform.m[2][2] - transform.m[2][1] * transform.m[1][2]) -
        transform.m[1][0] *
            (transform.m[0][1] * transform.m[2][2] - transform.m[2][1] * transform.m[0][2]) +
        transform.m[2][0] *
            (transform.m[0][1] * transform.m[1][2] - transform.m[1][1] * transform.m[0][2]);
    // An incomplete triangle at the end of the part's indices is dropped.
    for (size_t i = 0; i + 2 < part.indices.size(); i += 3) {
        uint32_t a = base + part.indices[i], b = base + part.indices[i + 1],
                 c = base + part.indices[i + 2];
        if (det < 0) std::swap(b, c);
        indices.push_back(a);
        indices.push_back(b);
        indices.push_back(c);
    }
    // The box grows by the appended vertices only: a mesh merged from many parts is not walked
    // again for each of them.
    if (boxed_ != first) {
        // A count that differs means vertices were added or removed without updating the box, so
        // the stored corners cannot be extended and everything is measured again.
        RecalculateBounds();
        return;
    }
    // An empty part adds nothing to measure, and on an empty mesh GrowBounds would read a vertex
    // that does not exist.
    if (n > 0) GrowBounds(first);
}

// The half circle from the bottom pole to the top one gives rings + 1 rows; the defaults make 17 x
// 25 = 425 vertices. All vertices of a pole's row share one position, so one triangle of each quad
// touching it has no area.
Mesh Mesh::Sphere(float radius, int segments, int rings) {
    segments = ClampCount(segments, 3);
    rings = ClampCount(rings, 2);
    std::vector<ProfilePoint> profile;
    AddArc(profile, radius, 0, -kPi / 2, kPi / 2, rings, 0, 1);
    Mesh m = Lathe(profile, segments);
    m.name = "sphere";
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::Capsule(float radius, float height, int segments, int rings) {
    segments = ClampCount(segments, 3);
    rings = ClampCount(rings, 2);
    // `height` is the full height, tip to tip, so it cannot be less than the two hemispheres; a
    // smaller value yields a sphere's shape.
    height = std::max(height, 2 * radius);
    float half = height * 0.5f - radius;  // centre height of each hemisphere
    std::vector<ProfilePoint> profile;
    // The wall needs no rows of its own: Lathe joins the last row of the lower arc to the first of
    // the upper one. With radius 0.5 and height 2 these lie at y = -0.5 and 0.5, and the wall
    // takes v from 0.25 to 0.75. `rings` counts for each hemisphere.
    AddArc(profile, radius, -half, -kPi / 2, 0, rings, 0, 0.25f);
    AddArc(profile, radius, half, 0, kPi / 2, rings, 0.75f, 1);
    Mesh m = Lathe(profile, segments);
    m.name = "capsule";
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::Box(Vec3 size) {
    Mesh m;
    m.name = "box";
    Vec3 h = size * 0.5f;
    // Each face: its normal and two in-face axes u, v with cross(u, v) = normal.
    struct Face {
        Vec3 n, u, v;
    } faces[] = {
        {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}, {{-1, 0, 0}, {0, 0, 1}, {0, 1, 0}},
        {{0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, {{0, -1, 0}, {1, 0, 0}, {0, 0, 1}},
        {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}}, {{0, 0, -1}, {0, 1, 0}, {1, 0, 0}},
    };
    for (const Face& f : faces) {
        uint32_t base = uint32_t(m.vertices.size());
        // Scaling by the half size gives the face's centre and half edges. For size (2, 1, 1) the
        // +x face has c = (1, 0, 0), u = (0, 0.5, 0) and v = (0, 0, 0.5). Faces share no vertices,
        // 24 in all, so that each keeps a flat normal.
        Vec3 c = Vec3::Scale(f.n, h), u = Vec3::Scale(f.u, h), v = Vec3::Scale(f.v, h);
        Vec3 corners[4] = {c - u - v, c - u + v, c + u + v, c + u - v};
        Vec2 uv[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        for (int i = 0; i < 4; ++i) {
            m.vertices.push_back(corners[i]);
            m.normals.push_back(f.n);
            m.uvs.push_back(uv[i]);
        }
        // Both triangles face along cross(u, v), so a face listed with its u and v exchanged would
        // point inward.
        m.indices.insert(m.indices.end(), {base, base + 2, base + 1, base, base + 3, base + 2});
    }
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::Cylinder(float radius, float height, int segments) {
    segments = ClampCount(segments, 3);
    float h = height * 0.5f;
    // The side is two rows with a purely radial normal. With 24 segments it has 48 triangles and
    // the two caps add 48 more.
    Mesh m = Lathe({{radius, -h, 1, 0, 0}, {radius, h, 1, 0, 1}}, segments);
    AddCap(m, radius, h, true, segments);
    AddCap(m, radius, -h, false, segments);
    m.name = "cylinder";
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::Cone(float radius, float height, int segments) {
    segments = ClampCount(segments, 3);
    float h = height * 0.5f;
    // The side's normal leans up by the slope: (height, radius) in the (radius, y) plane.
    float len = std::sqrt(height * height + radius * radius);
    // For radius 0.5 and height 1, len is about 1.118 and the normal about (0.894, 0.447).
    float nr = height / len, ny = radius / len;
    // The apex is a whole row of vertices at one point, not a single vertex, so that each segment
    // keeps its own side normal up to the tip.
    Mesh m = Lathe({{radius, -h, nr, ny, 0}, {0, h, nr, ny, 1}}, segments);
    AddCap(m, radius, -h, false, segments);
    m.name = "cone";
    m.RecalculateBounds();
    return m;
}

Mesh Mesh::Torus(float radius, float tube, int segments, int sides) {
    segments = ClampCount(segments, 3);
    sides = ClampCount(sides, 3);
    std::vector<ProfilePoint> profile;
    // The tube's circle starts at its outer edge and goes up first, which keeps the outside on the
    // right for Lathe. The last point repeats the first with v = 1, closing the tube as the extra
    // column closes the ring. Radius 0.5 and tube 0.2 reach from 0.3 to 0.7 off the axis.
    for (int i = 0; i <= sides; ++i) {
        float t = float(i) / float(sides);
        float a = t * 2.0f * kPi;
        float c = std::cos(a), s = std::sin(a);
        profile.push_back({radius + tube * c, tube * s, c, s, t});
    }
    Mesh m = Lathe(profile, segments);
    m.name = "torus";
    m.RecalculateBounds();
    return m;
}

uint64_t Mesh::DescriptionKey(const nlohmann::json& description) {
    int budget = 24;
    return HashValue(description, budget);
}

bool Mesh::CheckDescription(const nlohmann::json& d, std::string& error) {
    bool coloured = false;
    return ReadDescription(d, nullptr, coloured, error);
}

std::shared_ptr<Mesh> Mesh::FromDescription(const nlohmann::json& d, std::string& error) {
    auto m = std::make_shared<Mesh>();
    bool coloured = false;
    // Parts merged before the faulty one are discarded with the mesh, so a caller never receives
    // half a description.
    if (!ReadDescription(d, m.get(), coloured, error)) return nullptr;
    if (!coloured) m->colors.clear();
    // Append does not carry over the part's name, so without a "name" the result's stays empty. A
    // "name" that is not a string is ignored, not reported.
    if (d.is_object())
        if (auto it = d.find("name"); it != d.end() && it->is_string())
            m->name = it->get<std::string>();
    return m;
}

// ------------------------------------------------------------------ MeshSource

std::shared_ptr<const MeshSource> MeshSource::Built(MeshPtr mesh) {
    auto s = std::make_shared<MeshSource>();
    s->mesh_ = std::move(mesh);
    return s;
}

std::shared_ptr<const MeshSource> MeshSource::Described(
    std::shared_ptr<const nlohmann::json> description) {
    auto s = std::make_shared<MeshSource>();
    s->description_ = std::move(description);
    return s;
}

std::shared_ptr<const MeshSource> MeshSource::Loaded(std::function<MeshPtr()> load) {
    auto s = std::make_shared<MeshSource>();
    s->load_ = std::move(load);
    return s;
}

const MeshPtr& MeshSource::mesh() const {
    if (!mesh_ && load_) {
        mesh_ = load_();
        load_ = nullptr;  // asked once, even when it fails (the loader reports it)
    }
    if (!mesh_ && description_) {
        std::string error;
        mesh_ = Mesh::FromDescription(*description_, error);
        description_.reset();  // built once, even when it fails (it was checked when described)
    }
    return mesh_;
}

}  // namespace eng
