// SceneRenderer: the 3D part of a frame: a camera pass's sky, its opaque and transparent meshes
// and its particle systems.
//
// Shading: materials whose shader name contains "Unlit" are flat colour; "Flat" gives faceted
// lighting; every other shader is the soft toon look: a toon ramp over half-wrapped diffuse light
// from up to four lights (directional, point, spot as point), a hemisphere ambient from the
// scene's ambient colour and a rim light, computed per vertex, with a per-pixel highlight for
// materials of "_Glossiness" 0.3 and more. The
// material colour multiplies the mesh's vertex colours. The sky (clear flags Skybox) is a gradient
// from the horizon to the zenith around the sky colour ("_Tint", scaled by "_Exposure").
//
// Meshes are uploaded once per mesh object and dropped when the mesh is gone. Particle systems
// are simulated here (ParticleSim.h) once per engine frame, and drawn as soft camera-facing dots
// ("Additive" in the material's shader name adds light instead of covering).
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "engine/render/RenderFrame.h"
#include "engine/window/DrawBatch.h"
#include "engine/window/GlProgram.h"
#include "engine/window/ParticleSim.h"

namespace eng {

class Engine;
class TextureAtlas;

class SceneRenderer {
  public:
    explicit SceneRenderer(TextureAtlas& atlas) : atlas_(atlas) {}
    ~SceneRenderer();
    bool Init(bool gles, std::string& error);

    // Advances the particle simulations by this engine frame (once per frame number).
    void Simulate(Engine& engine, const RenderFrame& frame);
    // Draws one pass into the current viewport (which the caller has set to its rectangle).
    void DrawPass(const RenderFrame& frame, const CameraPass& pass);
    // Draws a batch (UI or particles) with the batch program; its scissor rectangles are moved
    // up by `scissorOffsetY` pixels.
    void DrawBatchNow(const DrawBatch& batch, int scissorOffsetY = 0);

    size_t meshCount() const { return meshes_.size(); }
    int drawCalls() const { return drawCalls_; }
    // The triangles the last frame's draw calls were given (before the GPU drops any).
    int triangles() const { return triangles_; }
    // Meshes left out of the last frame because they were outside the view.
    int culled() const { return culled_; }
    void ResetStats() { drawCalls_ = culled_ = triangles_ = 0; }

  private:
    // A run of a big mesh's triangles, in index order, and the box around their vertices:
    // runs wholly outside the view are not drawn (the town's merged trees, houses and clouds).
    struct MeshChunk {
        int first = 0, count = 0;  // indices
        Bounds bounds;
    };
    struct GpuMesh {
        std::weak_ptr<const Mesh> mesh;
        unsigned vao = 0, vbo = 0, ibo = 0;
        int count = 0;
        std::vector<MeshChunk> chunks;  // empty: drawn whole
    };
    const GpuMesh* Upload(const MeshPtr& mesh);
    void DrawSky(const CameraPass& pass);
    void SetPassUniforms(const RenderFrame& frame, const CameraPass& pass);
    // False when the box (in the item's local space) lies wholly outside the view of
    // `toClip` (local to clip space).
    static bool Visible(const Bounds& b, const Mat4& toClip);
    void DrawMesh(const DrawItem& item);
    void DrawParticles(const CameraPass& pass, const DrawItem& item);

    TextureAtlas& atlas_;
    // The mesh shader's variants: soft lit per vertex, glossy, unlit, faceted.
    static constexpr int kVariants = 4;
    struct MeshVariant {
        GlProgram program;
        struct {
            int viewProj, model, normalMat, color, ambient, sky, cameraPos, lightCount, lightPos,
                lightColor, gloss;
        } u{};
    };
    MeshVariant variants_[kVariants];
    int current_ = -1;  // the variant in use
    GlProgram skyProgram_, batchProgram_;
    struct {
        int invViewProj, tint;
    } su_{};
    int batchMvp_ = -1, batchTex_ = -1;
    unsigned skyVao_ = 0, batchVao_ = 0, batchVbo_ = 0;
    size_t batchCapacity_ = 0;
    std::unordered_map<const Mesh*, GpuMesh> meshes_;
    struct Sim {
        ParticleSim sim;
        uint64_t frame = 0;
    };
    std::unordered_map<uint64_t, Sim> sims_;  // by particle system instance id
    uint64_t simulatedFrame_ = ~uint64_t(0);
    DrawBatch particleBatch_;
    int drawCalls_ = 0, culled_ = 0, triangles_ = 0;
    struct IndexRun {
        int first = 0, count = 0;
    };
    std::vector<IndexRun> runs_;  // DrawMesh's, reused
    Mat4 viewProj_;
};

}  // namespace eng
