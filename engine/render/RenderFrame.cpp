/*
 * Turns the registered lights, renderers and cameras into a RenderFrame: one pass per camera with
 * sorted opaque and transparent draw lists. Renderers are first filtered into candidates, with
 * mesh and matrix worked out once, and each camera then picks those on the layers it draws. The
 * frame is refilled in place, so what an earlier call left in it has to be overwritten or cleared.
 * Lights, cameras, renderers and materials are handed over as raw pointers, so a filled frame
 * relies on them staying alive.
 */
#include "engine/render/RenderFrame.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/Skybox.h"
#include "engine/scene/SceneManager.h"

namespace eng {
namespace {

// Being enabled is not enough: an object awaiting destruction or still being built is left out
// too.
bool Live(const Behaviour* b) {
    return b->isActiveAndEnabled() && !b->IsDestroyRequested() && !b->gameObject()->IsBuilding();
}

Color SkyColour(const Material& m) {
    return m.HasProperty("_Tint") ? m.GetColor("_Tint") : m.color;
}

}  // namespace

void CollectRenderFrame(Engine& engine, RenderFrame& frame) {
    const SceneManager& scenes = engine.scenes();
    frame.ambient = scenes.activeSettings().ambient;
    frame.lights.clear();
    for (const Light* l : RenderRegistry::lights())
        if (Live(l)) frame.lights.push_back(l);

    // Items are gathered once, then shared out to the cameras that see their layer.
    struct Candidate {
        const RenderComponent* r;
        const ParticleSystem* particles;
        MeshPtr mesh;
        Mat4 world;
        int layer;
    };
    std::vector<Candidate> candidates;
    candidates.reserve(RenderRegistry::renderers().size());
    for (const RenderComponent* r : RenderRegistry::renderers()) {
        // Tested before drawnMesh(), which may build a mesh on first use, so inactive renderers
        // don't trigger that work.
        if (!Live(r)) continue;
        const auto* ps = dynamic_cast<const ParticleSystem*>(r);
        MeshPtr mesh = ps ? nullptr : r->drawnMesh();
        if (!ps && (!mesh || mesh->indices.empty())) continue;
        // A paused system stays in, since only the stopped state is dropped.
        if (ps && ps->isStopped()) continue;
        candidates.push_back({r, ps, std::move(mesh), r->drawnMatrix(), r->gameObject()->layer()});
    }

    std::vector<Camera*> cameras = Camera::allCameras();
    // Passes that survive the resize keep their old contents, hence the null sky and the two
    // clears below.
    frame.passes.resize(cameras.size());
    const Material* sceneSky = scenes.skybox().get();
    for (size_t i = 0; i < cameras.size(); ++i) {
        const Camera* cam = cameras[i];
        CameraPass& pass = frame.passes[i];
        pass.camera = cam;
        pass.targetTexture = cam->targetTexture();
        pass.view = cam->worldToCameraMatrix();
        pass.projection = cam->projectionMatrix();
        pass.pixelRect = cam->pixelRect();
        pass.clearFlags = cam->clearFlags();
        pass.clearColor = cam->backgroundColor();
        pass.sky = nullptr;
        if (pass.clearFlags == Camera::ClearFlags::Skybox) {
            const Skybox* own = cam->GetComponent<Skybox>();
            // A disabled Skybox, or one without a material, falls back to the scene's, which may
            // be null; clearColor then stays the camera's background colour.
            const Material* sky =
                own && own->enabled() && own->material() ? own->material().get() : sceneSky;
            pass.sky = sky;
            if (sky) pass.clearColor = SkyColour(*sky);
        }
        pass.opaque.clear();
        pass.transparent.clear();
        for (const Candidate& c : candidates) {
            if (!cam->DrawsLayer(c.layer)) continue;
            DrawItem item;
            item.renderer = c.r;
            item.particles = c.particles;
            item.mesh = c.mesh;
            item.material = &c.r->drawnMaterial();
            item.world = c.world;
            item.layer = c.layer;
            item.queue = item.material->renderQueue();
            // Particles go to the transparent list even with an opaque material; a queue already
            // in the transparent range is kept.
            if (c.particles && item.queue < Material::kFirstTransparentQueue)
                item.queue = Material::kTransparentQueue;
            // Measured at the object's origin, not its nearest vertex, so a large mesh sorts as a
            // single point.
            item.depth =
                pass.view.MultiplyPoint3x4({c.world.m[3][0], c.world.m[3][1], c.world.m[3][2]}).z;
            (item.queue >= Material::kFirstTransparentQueue ? pass.transparent : pass.opaque)
                .push_back(std::move(item));
        }
        // The stable sort leaves items with equal keys in the order they were gathered.
        std::stable_sort(pass.opaque.begin(), pass.opaque.end(),
                         [](const DrawItem& a, const DrawItem& b) {
                             if (a.queue != b.queue) return a.queue < b.queue;
                             return a.depth < b.depth;
                         });
        std::stable_sort(pass.transparent.begin(), pass.transparent.end(),
                         [](const DrawItem& a, const DrawItem& b) {
                             if (a.queue != b.queue) return a.queue < b.queue;
                             if (a.renderer->sortingOrder() != b.renderer->sortingOrder())
                                 return a.renderer->sortingOrder() < b.renderer->sortingOrder();
                             // With equal queue and sorting order, depths 2 and 5 come out as 5,
                             // then 2, the reverse of the opaque list.
                             return a.depth > b.depth;
                         });
    }
}

}  // namespace eng
