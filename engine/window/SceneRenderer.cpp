/*
 * Draws a camera pass (opaque meshes, sky, then transparent meshes and particles) with OpenGL and
 * also runs batches of textured triangles. Init must succeed first, and Simulate has to run before
 * DrawPass for new particles to appear. DrawPass stores the camera and light values through
 * SetPassUniforms, and DrawMesh then relies on them for culling and shading. Mesh copies on the
 * GPU and particle simulations are kept between frames. The mesh variant in use is remembered in
 * current_, which goes back to -1 whenever another program may have been bound.
 */
#include "engine/window/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/ParticleSystem.h"
#include "engine/window/TextureAtlas.h"

namespace eng {

namespace {

// The mesh shader comes in variants (VARIANT): 0 soft lit, wholly per vertex (the common case:
// software renderers shade pixels slowly, and the smooth procedural meshes look the same);
// 1 soft lit with a per-pixel highlight (glossy materials, kHighlightGloss); 2 unlit; 3 faceted
// (each triangle lit by its own normal, per pixel).
const char* kMeshVertex = R"(
in vec3 aPos;
in vec3 aNormal;
in vec4 aColor;
uniform mat4 uViewProj;
uniform mat4 uModel;
uniform mat3 uNormalMat;
uniform vec4 uColor;
uniform vec3 uAmbient;
uniform vec3 uSky;
uniform vec3 uCameraPos;
uniform int uLightCount;
uniform vec4 uLightPos[4];    // w 0: a direction towards the light; w 1: a position
uniform vec4 uLightColor[4];  // rgb x intensity; a: range
out vec3 vNormal;
out vec3 vWorld;
out vec4 vColor;
out vec3 vLight;

vec3 Ambient(vec3 n) {
    // Hemisphere ambient: the sky from above, a warm bounce from below.
    return uAmbient * mix(vec3(0.78, 0.70, 0.62), vec3(1.05, 1.02, 1.0), n.y * 0.5 + 0.5)
         + uSky * 0.12 * max(n.y, 0.0);
}

vec3 Lighting(vec3 n, vec3 world) {
    vec3 light = Ambient(n);
    for (int i = 0; i < 4; ++i) {
        if (i >= uLightCount) break;
        vec3 l = uLightPos[i].xyz;
        float atten = 1.0;
        if (uLightPos[i].w > 0.5) {
            vec3 d = uLightPos[i].xyz - world;
            float dist = length(d);
            l = d / max(dist, 1e-4);
            float k = clamp(1.0 - dist / max(uLightColor[i].a, 1e-3), 0.0, 1.0);
            atten = k * k;
        }
        // A toon ramp over wrapped diffuse: a broad lit band that falls off quickly into a soft
        // shade (never black), with a little gradient left inside each band.
        float wrap = clamp((dot(n, l) + 0.35) / 1.35, 0.0, 1.0);
        float ramp = mix(wrap, smoothstep(0.22, 0.42, wrap), 0.65);
        light += uLightColor[i].rgb * (0.8 * ramp * atten);
    }
    return light;
}

// A rim of light around the silhouette, brighter on the lit side, and a soft shoulder: colours
// up to 0.8 stay, brighter ones approach white without flattening.
vec3 Finish(vec3 c, vec3 n, vec3 v) {
    float r = 1.0 - max(dot(n, v), 0.0);
    float rim = smoothstep(0.55, 0.85, r) * (0.2 + 0.12 * max(n.y, 0.0));
    c += rim * mix(vec3(1.0, 0.97, 0.9), uSky, 0.35);
    vec3 over = max(c - 0.8, 0.0);
    return min(c, vec3(0.8)) + 0.2 * over / (over + 0.2);
}

void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = normalize(uNormalMat * aNormal);
    vec4 base = uColor * aColor;
#if VARIANT == 0
    vec3 c = Finish(base.rgb * Lighting(vNormal, vWorld), vNormal, normalize(uCameraPos - vWorld));
    vColor = vec4(c * base.a, base.a);
#else
    vColor = base;
#endif
#if VARIANT == 1
    vLight = Lighting(vNormal, vWorld);
#else
    vLight = vec3(1.0);
#endif
    gl_Position = uViewProj * w;
}
)";

// Finish is repeated because each shader stage is compiled on its own; it has to stay equal to the
// vertex stage's copy, or per-vertex and per-pixel variants would differ in look. Variant 0
// arrives already multiplied by its alpha, so only the other variants do that here. In variant 1
// the highlight tightens from s^8 towards s^32 as uGloss goes from 0 to 1. Variant 3 takes the
// normal from the screen derivatives of the world position and flips it towards the viewer.
const char* kMeshFragment = R"(
in vec3 vNormal;
in vec3 vWorld;
in vec4 vColor;
in vec3 vLight;
uniform vec3 uAmbient;
uniform vec3 uSky;
uniform vec3 uCameraPos;
uniform vec4 uLightPos[4];
uniform vec4 uLightColor[4];
uniform int uLightCount;
uniform float uGloss;
out vec4 fragColor;

vec3 Finish(vec3 c, vec3 n, vec3 v) {
    float r = 1.0 - max(dot(n, v), 0.0);
    float rim = smoothstep(0.55, 0.85, r) * (0.2 + 0.12 * max(n.y, 0.0));
    c += rim * mix(vec3(1.0, 0.97, 0.9), uSky, 0.35);
    vec3 over = max(c - 0.8, 0.0);
    return min(c, vec3(0.8)) + 0.2 * over / (over + 0.2);
}

void main() {
#if VARIANT == 0
    fragColor = vColor;
#elif VARIANT == 2
    fragColor = vec4(vColor.rgb * vColor.a, vColor.a);
#else
    vec4 base = vColor;
    vec3 v = normalize(uCameraPos - vWorld);
#if VARIANT == 1
    vec3 n = normalize(vNormal);
    vec3 c = base.rgb * vLight;
    if (uLightCount > 0) {
        // The highlight of the first light.
        vec3 l = uLightPos[0].w > 0.5 ? normalize(uLightPos[0].xyz - vWorld) : uLightPos[0].xyz;
        float s = max(dot(n, normalize(l + v)), 0.0);
        float p = s * s;
        p *= p;
        p *= p;  // s^8
        c += uLightColor[0].rgb * (uGloss * 0.5) * mix(p, p * p * p * p, uGloss);
    }
#else
    // Faceted: the triangle's own normal, lit here.
    vec3 n = normalize(cross(dFdx(vWorld), dFdy(vWorld)));
    if (dot(n, v) < 0.0) n = -n;
    vec3 light = uAmbient * mix(vec3(0.78, 0.70, 0.62), vec3(1.05, 1.02, 1.0), n.y * 0.5 + 0.5);
    for (int i = 0; i < 4; ++i) {
        if (i >= uLightCount) break;
        vec3 l = uLightPos[i].w > 0.5 ? normalize(uLightPos[i].xyz - vWorld) : uLightPos[i].xyz;
        float wrap = clamp((dot(n, l) + 0.35) / 1.35, 0.0, 1.0);
        light += uLightColor[i].rgb * (0.8 * mix(wrap, smoothstep(0.22, 0.42, wrap), 0.65));
    }
    vec3 c = base.rgb * light;
#endif
    c = Finish(c, n, v);
    fragColor = vec4(c * base.a, base.a);
#endif
}
)";

// The position has z equal to w, which puts the sky at depth 1, the far plane. Anything drawn
// nearer therefore hides it.
const char* kSkyVertex = R"(
in vec2 aPos;
uniform mat4 uInvViewProj;
out vec3 vFar;
out vec3 vNear;
out float vFarW;
out float vNearW;
void main() {
    // The view ray's ends, interpolated before the divide (exact across the screen).
    vec4 far = uInvViewProj * vec4(aPos, 1.0, 1.0);
    vec4 near = uInvViewProj * vec4(aPos, -1.0, 1.0);
    vFar = far.xyz;
    vFarW = far.w;
    vNear = near.xyz;
    vNearW = near.w;
    gl_Position = vec4(aPos, 1.0, 1.0);
}
)";

// The ray's height e runs from -1 (straight down) to 1 (straight up). The square root makes the
// colour change fastest near the horizon: at e = 0.25 it is already halfway to the zenith colour.
const char* kSkyFragment = R"(
in vec3 vFar;
in vec3 vNear;
in float vFarW;
in float vNearW;
uniform vec3 uTint;
out vec4 fragColor;
void main() {
    vec3 dir = normalize(vFar / vFarW - vNear / vNearW);
    float e = dir.y;
    vec3 zenith = uTint * vec3(0.80, 0.86, 0.95);
    vec3 horizon = mix(uTint, vec3(1.0, 0.95, 0.86), 0.45);
    vec3 ground = mix(uTint, vec3(0.80, 0.72, 0.62), 0.55) * 0.9;
    vec3 c = e >= 0.0 ? mix(horizon, zenith, sqrt(e)) : mix(horizon, ground, sqrt(-e));
    fragColor = vec4(c, 1.0);
}
)";

// Positions may be in any space that the command's matrix takes to clip space; DrawParticles
// supplies world positions.
const char* kBatchVertex = R"(
in vec3 aPos;
in vec2 aUv;
in vec4 aColor;
uniform mat4 uMVP;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uMVP * vec4(aPos, 1.0);
}
)";

// Nothing is multiplied by alpha here. The result is blended with GL_ONE as source factor, so
// texture and vertex colour must both be premultiplied already.
const char* kBatchFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 fragColor;
void main() {
    fragColor = texture(uTex, vUv) * vColor;
}
)";

// Materials at least this glossy get the per-pixel highlight; duller ones are lit per vertex
// alone (a software renderer pays for every shaded pixel, and a faint highlight hardly shows).
constexpr float kHighlightGloss = 0.3f;

// Compares without regard to case, on lowered copies of both strings. The cast to unsigned char is
// needed because std::tolower is undefined for negative values.
bool Contains(const std::string& s, const char* word) {
    std::string a = s, b = word;
    for (char& c : a) c = char(std::tolower(static_cast<unsigned char>(c)));
    for (char& c : b) c = char(std::tolower(static_cast<unsigned char>(c)));
    return a.find(b) != std::string::npos;
}

void SetMatrix(int loc, const Mat4& m) {
    // GL_FALSE passes the floats on as stored, so Mat4 has to be column-major, with the column as
    // its first index.
    glUniformMatrix4fv(loc, 1, GL_FALSE, &m.m[0][0]);
}

}  // namespace

// The OpenGL context has to be current here too. The sky's vertex buffer is missing from the list
// because Init already gave up its name and it goes with skyVao_. The checks for 0 cover an Init
// that stopped early.
SceneRenderer::~SceneRenderer() {
    for (auto& [k, g] : meshes_) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vbo);
        glDeleteBuffers(1, &g.ibo);
    }
    if (skyVao_) glDeleteVertexArrays(1, &skyVao_);
    if (batchVao_) glDeleteVertexArrays(1, &batchVao_);
    if (batchVbo_) glDeleteBuffers(1, &batchVbo_);
}

// Builds all programs before creating any vertex array, and stops at the first that fails with its
// reason in `error`. The attribute names given to Build are in the order of the locations 0, 1, 2
// used for the vertex arrays here and in Upload.
bool SceneRenderer::Init(bool gles, std::string& error) {
    for (int v = 0; v < kVariants; ++v) {
        MeshVariant& mv = variants_[size_t(v)];
        if (!mv.program.Build(gles, kMeshVertex, kMeshFragment, "aPos,aNormal,aColor", error,
                              "#define VARIANT " + std::to_string(v) + "\n"))
            return false;
        const GlProgram& m = mv.program;
        // Filled by position, so this order must match the order of the fields in `u`. A uniform
        // that a variant does not use, such as uGloss outside variant 1, can have location -1,
        // which OpenGL ignores when it is set.
        mv.u = {m.Uniform("uViewProj"),   m.Uniform("uModel"),      m.Uniform("uNormalMat"),
                m.Uniform("uColor"),      m.Uniform("uAmbient"),    m.Uniform("uSky"),
                m.Uniform("uCameraPos"),  m.Uniform("uLightCount"), m.Uniform("uLightPos"),
                m.Uniform("uLightColor"), m.Uniform("uGloss")};
    }
    if (!skyProgram_.Build(gles, kSkyVertex, kSkyFragment, "aPos", error) ||
        !batchProgram_.Build(gles, kBatchVertex, kBatchFragment, "aPos,aUv,aColor", error))
        return false;
    su_ = {skyProgram_.Uniform("uInvViewProj"), skyProgram_.Uniform("uTint")};
    batchMvp_ = batchProgram_.Uniform("uMVP");
    batchTex_ = batchProgram_.Uniform("uTex");

    // A triangle that covers the screen, for the sky.
    static const float kSky[] = {-1, -1, 3, -1, -1, 3};
    // The corners (-1,-1), (3,-1) and (-1,3) enclose the whole clip square, whose corner (1,1)
    // lies just on the long edge.
    GLuint vbo = 0;
    glGenVertexArrays(1, &skyVao_);
    glBindVertexArray(skyVao_);
    glGenBuffers(1, &vbo);
    glBindBuffer(GL_ARRAY_BUFFER, vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof kSky, kSky, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
    glBindVertexArray(0);
    // The VAO keeps the buffer referenced; the name can go.
    glDeleteBuffers(1, &vbo);

    // The vertex array refers to the buffer by name, so the attribute setup stays valid when
    // DrawBatchNow later gives the buffer new storage.
    glGenVertexArrays(1, &batchVao_);
    glGenBuffers(1, &batchVbo_);
    glBindVertexArray(batchVao_);
    glBindBuffer(GL_ARRAY_BUFFER, batchVbo_);
    const GLsizei stride = sizeof(BatchVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, u)));
    glEnableVertexAttribArray(2);
    // GL_TRUE scales the bytes 0..255 to 0..1 for the shader.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(BatchVertex, r)));
    glBindVertexArray(0);
    return true;
}

// ------------------------------------------------------------------ meshes

const SceneRenderer::GpuMesh* SceneRenderer::Upload(const MeshPtr& mesh) {
    // The cache is keyed by address, and a new mesh can be allocated where a destroyed one was. An
    // entry counts only if its weak reference still leads to this very mesh; otherwise its GL
    // objects are deleted and the mesh is uploaded afresh.
    if (auto it = meshes_.find(mesh.get()); it != meshes_.end()) {
        if (it->second.mesh.lock() == mesh) return &it->second;
        glDeleteVertexArrays(1, &it->second.vao);
        glDeleteBuffers(1, &it->second.vbo);
        glDeleteBuffers(1, &it->second.ibo);
        meshes_.erase(it);
    }
    const Mesh& m = *mesh;
    struct V {
        float p[3], n[3];
        uint8_t c[4];
    };
    std::vector<V> vs(m.vertices.size());
    for (size_t i = 0; i < vs.size(); ++i) {
        const Vec3 p = m.vertices[i];
        // Normals and colours may be shorter than the vertex list: the rest point up and are
        // white.
        const Vec3 n = i < m.normals.size() ? m.normals[i] : Vec3{0, 1, 0};
        const Color c = i < m.colors.size() ? m.colors[i] : Color::White();
        vs[i] = {{p.x, p.y, p.z},
                 {n.x, n.y, n.z},
                 {uint8_t(Clamp01(c.r) * 255), uint8_t(Clamp01(c.g) * 255),
                  uint8_t(Clamp01(c.b) * 255), uint8_t(Clamp01(c.a) * 255)}};
    }
    // Indices past the vertex list would read outside the buffer: such triangles are left out.
    std::vector<uint32_t> idx;
    // The loop's bound also drops an incomplete last triangle: of 7 indices only the first 6 are
    // read.
    idx.reserve(m.indices.size());
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3)
        if (m.indices[i] < vs.size() && m.indices[i + 1] < vs.size() &&
            m.indices[i + 2] < vs.size())
            idx.insert(idx.end(), {m.indices[i], m.indices[i + 1], m.indices[i + 2]});
    GpuMesh g;
    g.mesh = mesh;
    g.count = int(idx.size());
    // Big meshes are cut into runs of triangles, each culled on its own. The runs keep the index
    // order, so what is drawn is drawn in the same order as the whole mesh would be.
    constexpr size_t kChunkIndices = 3 * 128;
    // Below 768 indices (256 triangles) the chunk list stays empty, which DrawMesh takes to mean
    // one run for the whole mesh. A mesh of 3000 indices gets seven chunks of 384 and one of 312.
    // The chunk size must remain a multiple of 3, or triangles would be split between chunks.
    if (idx.size() >= 2 * kChunkIndices) {
        for (size_t first = 0; first < idx.size(); first += kChunkIndices) {
            const size_t end = std::min(idx.size(), first + kChunkIndices);
            Vec3 lo = m.vertices[idx[first]], hi = lo;
            for (size_t i = first; i < end; ++i) {
                const Vec3 p = m.vertices[idx[i]];
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
            }
            // Bounds hold the centre and the full size: from -1 to 3 on an axis gives centre 1 and
            // size 4.
            g.chunks.push_back({int(first), int(end - first), {(lo + hi) * 0.5f, hi - lo}});
        }
    }
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vbo);
    glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(vs.size() * sizeof(V)), vs.data(), GL_STATIC_DRAW);
    glGenBuffers(1, &g.ibo);
    // The vertex array records the index buffer binding, so it must be bound while this happens,
    // and unbound before other code binds an index buffer.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, GLsizeiptr(idx.size() * sizeof(uint32_t)), idx.data(),
                 GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(V), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(V),
                          reinterpret_cast<const void*>(offsetof(V, n)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(V),
                          reinterpret_cast<const void*>(offsetof(V, c)));
    glBindVertexArray(0);
    return &meshes_.emplace(mesh.get(), g).first->second;
}

// Steps each particle system in the frame's passes once per engine frame, however many cameras
// show it.
void SceneRenderer::Simulate(Engine& engine, const RenderFrame& frame) {
    const uint64_t now = engine.time().frameCount();
    if (now == simulatedFrame_) return;  // drawn again for a screenshot: nothing moves
    simulatedFrame_ = now;
    for (const CameraPass& pass : frame.passes) {
        for (const DrawItem& item : pass.transparent) {
            if (!item.particles) continue;
            // An existing simulation is kept as it is; a new one is seeded with the instance ID,
            // so systems differ in their random sequences.
            Sim& s = sims_
                         .try_emplace(item.particles->GetInstanceID(),
                                      Sim{ParticleSim(item.particles->GetInstanceID()), 0})
                         .first->second;
            if (s.frame == now) continue;  // seen by an earlier camera
            // The stamp also keeps the simulation alive: last seen in frame 10, it is dropped with
            // its particles in frame 13, as 10 + 2 < 13.
            s.frame = now;
            const float dt = item.particles->settings.useUnscaledTime
                                 ? engine.time().unscaledDeltaTime()
                                 : engine.time().deltaTime();
            s.sim.Step(*item.particles, item.world, dt);
        }
    }
    // Systems not drawn for a while (gone, inactive or stopped) are forgotten.
    std::erase_if(sims_, [&](const auto& kv) { return kv.second.frame + 2 < now; });
}

void SceneRenderer::DrawSky(const CameraPass& pass) {
    const Material* sky = pass.sky;
    float exposure = sky && sky->HasProperty("_Exposure") ? sky->GetFloat("_Exposure") : 1.0f;
    // Written as a negated test so that NaN falls back to 1 along with zero and negative
    // exposures.
    if (!(exposure > 0)) exposure = 1;
    const Color tint = pass.clearColor;
    // Takes clip-space points back to the world, from which the shader forms its view rays.
    const Mat4 inv = (pass.projection * pass.view).Inverse();
    glEnable(GL_DEPTH_TEST);
    // The sky lies exactly at depth 1, the usual cleared value, so GL_LESS would reject it there.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    // The sky triangle winds counter-clockwise, while DrawPass makes clockwise the front, so
    // culling would remove it.
    glDisable(GL_CULL_FACE);
    skyProgram_.Use();
    SetMatrix(su_.invViewProj, inv);
    // Each channel is capped at 1 after the exposure: 0.6 at exposure 2 becomes 1, not 1.2.
    glUniform3f(su_.tint, std::min(1.0f, tint.r * exposure), std::min(1.0f, tint.g * exposure),
                std::min(1.0f, tint.b * exposure));
    glBindVertexArray(skyVao_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++drawCalls_;
    ++triangles_;
    glEnable(GL_CULL_FACE);
    // The sky program is bound now, so the next DrawMesh has to select its variant again.
    current_ = -1;
}

// Stores the view-projection matrix that DrawMesh culls with and hands camera and lights to the
// mesh programs. It has to run before the first mesh of a pass.
void SceneRenderer::SetPassUniforms(const RenderFrame& frame, const CameraPass& pass) {
    viewProj_ = pass.projection * pass.view;
    // The view matrix takes the world to the camera, so its inverse moves the origin to the
    // camera's position.
    const Vec3 cam = pass.view.Inverse().MultiplyPoint3x4({0, 0, 0});
    float pos[16] = {}, col[16] = {};
    int n = 0;
    for (const Light* l : frame.lights) {
        // The shaders have room for four lights; those after the first four in frame.lights are
        // left out.
        if (n == 4) break;
        const bool directional = l->type == Light::Type::Directional;
        // A directional light is stored as the direction towards it, hence the minus sign. The
        // fourth component, 0 or 1, tells the shader which kind it has.
        const Vec3 p = directional ? -l->direction() : l->transform()->position();
        pos[n * 4 + 0] = p.x;
        pos[n * 4 + 1] = p.y;
        pos[n * 4 + 2] = p.z;
        pos[n * 4 + 3] = directional ? 0.0f : 1.0f;
        col[n * 4 + 0] = l->color.r * l->intensity;
        col[n * 4 + 1] = l->color.g * l->intensity;
        col[n * 4 + 2] = l->color.b * l->intensity;
        // The range travels in the alpha slot. In the vertex shader a point light with range 10 at
        // distance 5 gets k = 0.5 and so a quarter of its strength.
        col[n * 4 + 3] = l->range;
        ++n;
    }
    // Uniform values belong to a program, so every variant needs its own copy: which ones the pass
    // will use is known only mesh by mesh.
    for (MeshVariant& v : variants_) {
        v.program.Use();
        SetMatrix(v.u.viewProj, pass.projection * pass.view);
        glUniform3f(v.u.ambient, frame.ambient.r, frame.ambient.g, frame.ambient.b);
        glUniform3f(v.u.sky, pass.clearColor.r, pass.clearColor.g, pass.clearColor.b);
        glUniform3f(v.u.cameraPos, cam.x, cam.y, cam.z);
        glUniform1i(v.u.lightCount, n);
        glUniform4fv(v.u.lightPos, 4, pos);
        glUniform4fv(v.u.lightColor, 4, col);
    }
    current_ = -1;
}

// Errs towards drawing: a box that is off screen but not wholly beyond one single side still
// counts as visible, while a box with a part in view is never rejected.
bool SceneRenderer::Visible(const Bounds& b, const Mat4& m) {
    // The box in clip space: off screen when all eight corners are beyond one side.
    int outside[6] = {};
    for (int i = 0; i < 8; ++i) {
        // The three bits of i choose the corner: i = 5 (binary 101) takes +x, -y, +z, each half
        // the size from the centre.
        const Vec3 corner{b.center.x + b.size.x * ((i & 1) ? 0.5f : -0.5f),
                          b.center.y + b.size.y * ((i & 2) ? 0.5f : -0.5f),
                          b.center.z + b.size.z * ((i & 4) ? 0.5f : -0.5f)};
        const Vec4 c = m.Multiply({corner.x, corner.y, corner.z, 1});
        // Comparing with w instead of dividing by it keeps the test right for corners behind the
        // camera, where w is negative. Each comparison adds 0 or 1.
        outside[0] += c.x < -c.w;
        outside[1] += c.x > c.w;
        outside[2] += c.y < -c.w;
        outside[3] += c.y > c.w;
        outside[4] += c.z < -c.w;
        outside[5] += c.z > c.w;
    }
    for (int n : outside)
        if (n == 8) return false;
    return true;
}

void SceneRenderer::DrawMesh(const DrawItem& item) {
    const Mat4 toClip = viewProj_ * item.world;
    // Tested before Upload, so a mesh takes no GPU memory until it first comes into view.
    if (!Visible(item.mesh->bounds(), toClip)) {
        ++culled_;
        return;
    }
    const GpuMesh* g = Upload(item.mesh);
    if (!g || g->count == 0) return;
    // The index runs to draw: the whole mesh, or its chunks in view (neighbours joined).
    runs_.clear();
    if (g->chunks.empty()) {
        runs_.push_back({0, g->count});
    } else {
        for (const MeshChunk& c : g->chunks) {
            if (!Visible(c.bounds, toClip)) continue;
            // Joining saves draw calls: visible chunks at 0 and 384, each of 384 indices, become
            // one run of 768. A culled chunk between two others starts a new run.
            if (!runs_.empty() && runs_.back().first + runs_.back().count == c.first)
                runs_.back().count += c.count;
            else
                runs_.push_back({c.first, c.count});
        }
        if (runs_.empty()) {
            ++culled_;
            return;
        }
    }
    const Material& mat = *item.material;
    const float gloss = Clamp01(mat.GetFloat("_Glossiness"));
    // The order decides: a shader name containing "Unlit" wins over "Flat", and gloss matters only
    // when neither occurs. A gloss of 0.3 already selects the highlight.
    const int variant = Contains(mat.shader, "Unlit")  ? 2
                        : Contains(mat.shader, "Flat") ? 3
                        : gloss >= kHighlightGloss     ? 1
                                                       : 0;
    MeshVariant& v = variants_[size_t(variant)];
    if (current_ != variant) {
        v.program.Use();
        current_ = variant;
    }
    SetMatrix(v.u.model, item.world);
    // The normal matrix: the inverse transpose of the model's upper 3x3.
    const Mat4 inv = item.world.Inverse();
    float nm[9];
    // Swapping the indices of the inverse does the transpose. With a scale of (2,1,1) the normal
    // (1,1,0) becomes (0.5,1,0), still at right angles to the stretched surface; the shader
    // restores its length.
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) nm[c * 3 + r] = inv.m[r][c];
    glUniformMatrix3fv(v.u.normalMat, 1, GL_FALSE, nm);
    const Color c = mat.color;
    glUniform4f(v.u.color, c.r, c.g, c.b, c.a);
    glUniform1f(v.u.gloss, gloss);
    glBindVertexArray(g->vao);
    for (const IndexRun& r : runs_) {
        // With an index buffer bound, this argument is an offset in bytes: a run starting at index
        // 384 begins at byte 1536.
        glDrawElements(GL_TRIANGLES, r.count, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(size_t(r.first) * sizeof(uint32_t)));
        ++drawCalls_;
        triangles_ += r.count / 3;
    }
}

void SceneRenderer::DrawParticles(const CameraPass& pass, const DrawItem& item) {
    // A system that Simulate has not stepped has no entry, and nothing is drawn for it.
    auto it = sims_.find(item.particles->GetInstanceID());
    if (it == sims_.end() || it->second.sim.particles().empty()) return;
    // The quads are textured with the atlas's dot, which they look up on page 0.
    if (!atlas_.EnsurePage()) return;
    const Material& mat = *item.material;
    // Camera-facing quads: the camera's right and up axes in world space.
    const Mat4 camToWorld = pass.view.Inverse();
    // Normalized, so that p.size alone sets the scale of a quad.
    const Vec3 right = camToWorld.MultiplyVector({1, 0, 0}).Normalized();
    const Vec3 up = camToWorld.MultiplyVector({0, 1, 0}).Normalized();
    particleBatch_.Clear();
    BatchState st;
    st.page = 0;
    st.matrix = particleBatch_.AddMatrix(pass.projection * pass.view);
    // Meshes in front hide particles, but DrawBatchNow keeps depth writes off, so particles do not
    // cut into each other.
    st.depthTest = true;
    st.additive = Contains(mat.shader, "Additive");
    particleBatch_.SetState(st);
    const UvRect uv = atlas_.dot();
    for (const Particle& p : it->second.sim.particles()) {
        const float t = p.age / p.lifetime;
        // Fades in over the first tenth of the life and out over the last 40 percent: t = 0.05 and
        // t = 0.8 both give 0.5.
        const float fade = std::min(1.0f, t / 0.1f) * std::min(1.0f, (1 - t) / 0.4f);
        // After 70 percent of its life a particle shrinks to half size at the end. The last factor
        // turns the side into a half side: size 2 at t = 0.85 gives 2 x 0.75 x 0.5 = 0.75.
        const float size = p.size * (t > 0.7f ? 1 - (t - 0.7f) / 0.3f * 0.5f : 1.0f) * 0.5f;
        Color c{p.color.r * mat.color.r, p.color.g * mat.color.g, p.color.b * mat.color.b,
                p.color.a * mat.color.a * fade};
        BatchVertex v{};
        PackColor(c, v);
        const Vec3 r = right * size, u = up * size;
        const Vec3 corners[4] = {p.position - r - u, p.position + r - u, p.position + r + u,
                                 p.position - r + u};
        const float us[4][2] = {{uv.u0, uv.v0}, {uv.u1, uv.v0}, {uv.u1, uv.v1}, {uv.u0, uv.v1}};
        // Two triangles, 0-1-2 and 0-2-3, sharing a diagonal. Their winding does not matter
        // because DrawPass turns culling off around this call.
        for (int k : {0, 1, 2, 0, 2, 3}) {
            v.x = corners[k].x;
            v.y = corners[k].y;
            v.z = corners[k].z;
            v.u = us[k][0];
            v.v = us[k][1];
            particleBatch_.Add(v);
        }
    }
    // Drawn per system instead of collected, so that particles keep their place in the pass's
    // order among transparent meshes.
    DrawBatchNow(particleBatch_);
}

// Sets the GL state it depends on itself, since earlier passes and batches leave theirs behind.
void SceneRenderer::DrawPass(const RenderFrame& frame, const CameraPass& pass) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    // Meshes wind clockwise seen from outside, and the projection keeps that on screen.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_CULL_FACE);
    SetPassUniforms(frame, pass);
    for (const DrawItem& item : pass.opaque)
        if (item.mesh) DrawMesh(item);
    // The sky goes behind what is drawn: only the pixels nothing covers are shaded.
    if (pass.clearFlags == Camera::ClearFlags::Skybox) DrawSky(pass);
    // Transparent items are still tested against the opaque depth but do not write their own, so
    // their order in the list decides what covers what.
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const DrawItem& item : pass.transparent) {
        if (item.particles) {
            glDisable(GL_CULL_FACE);
            DrawParticles(pass, item);
            glEnable(GL_CULL_FACE);
            // DrawBatchNow switches the depth test off at its start, may leave additive blending
            // on and binds its own program. All of this is put back for the meshes that follow.
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            glEnable(GL_DEPTH_TEST);
            current_ = -1;
        } else if (item.mesh) {
            DrawMesh(item);
        }
    }
    glDisable(GL_CULL_FACE);
    // Depth writes have to be on again because glClear obeys the depth mask: the next clearing of
    // the depth buffer would otherwise do nothing.
    glDepthMask(GL_TRUE);
}

// Uploads the batch's vertices in one go and draws its commands in order, changing GL state only
// where a command differs from the one before.
void SceneRenderer::DrawBatchNow(const DrawBatch& batch, int scissorOffsetY) {
    if (batch.empty()) return;
    glBindVertexArray(batchVao_);
    glBindBuffer(GL_ARRAY_BUFFER, batchVbo_);
    const size_t bytes = batch.vertices.size() * sizeof(BatchVertex);
    if (bytes > batchCapacity_) {
        // At least doubling keeps reallocations rare: with 1000 bytes held, a need of 1200
        // allocates 2000 and a need of 5000 allocates 5000.
        batchCapacity_ = std::max(bytes, batchCapacity_ * 2);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batchCapacity_), nullptr, GL_STREAM_DRAW);
    } else {
        // Orphan the old storage so the driver need not wait for the previous draw.
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(batchCapacity_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(bytes), batch.vertices.data());
    batchProgram_.Use();
    glUniform1i(batchTex_, 0);
    glActiveTexture(GL_TEXTURE0);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    unsigned boundTexture = 0;
    int boundMatrix = -1;
    // These flags mirror the GL state set just below; the two must agree, or the comparisons in
    // the loop would skip a needed change.
    bool scissorOn = false, depthOn = false, additive = false;
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    for (const BatchCommand& c : batch.commands) {
        if (c.count == 0) continue;
        const BatchState& s = c.state;
        // A command's own texture comes before its atlas page; a page the atlas does not have
        // gives texture 0.
        const unsigned texture = s.texture                     ? s.texture
                                 : s.page < atlas_.pageCount() ? atlas_.texture(s.page)
                                                               : 0;
        if (texture != boundTexture) {
            glBindTexture(GL_TEXTURE_2D, texture);
            boundTexture = texture;
        }
        if (s.matrix != boundMatrix && s.matrix < int(batch.matrices.size())) {
            SetMatrix(batchMvp_, batch.matrices[size_t(s.matrix)]);
            boundMatrix = s.matrix;
        }
        if (s.scissor != scissorOn) {
            (s.scissor ? glEnable : glDisable)(GL_SCISSOR_TEST);
            scissorOn = s.scissor;
        }
        // Set for each clipped command, as the rectangle may change while the test stays on.
        // OpenGL counts rows from the bottom of the framebuffer, so the offset lifts the
        // rectangle: sy 100 with offset 50 clips from row 150.
        if (s.scissor) glScissor(s.sx, s.sy + scissorOffsetY, s.sw, s.sh);
        if (s.depthTest != depthOn) {
            (s.depthTest ? glEnable : glDisable)(GL_DEPTH_TEST);
            depthOn = s.depthTest;
        }
        if (s.additive != additive) {
            // With GL_ONE as the second factor the colour is added to what is there, without
            // dimming it first.
            glBlendFunc(GL_ONE, s.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
            additive = s.additive;
        }
        glDrawArrays(GL_TRIANGLES, GLint(c.first), GLsizei(c.count));
        ++drawCalls_;
        triangles_ += int(c.count) / 3;
    }
    // Left on, the scissor would also limit later glClear calls. Blending and the depth test stay
    // as the last command had them.
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
}

}  // namespace eng
