// RenderFrame: everything a renderer needs to draw one frame, collected from the live render
// components (RenderRegistry.h) in one walk.
//
// A frame is a list of camera passes in drawing order (camera depth, low first, then creation
// order; a front end draws the passes into textures first, so that the screen can show them). A
// pass holds the camera's matrices, viewport and clearing, and the items it draws: the active,
// enabled renderers on a layer of its culling mask that have a mesh (or are particle systems),
// split into opaque items (by render queue, then nearest first) and transparent items (by render
// queue, then sorting order, then farthest first). The UI canvases are walked by the UI system; a
// front end draws each pass's items, then the canvases of that camera, then the overlay canvases.
//
// Pointers in a frame stay valid until objects are next changed or destroyed (draw it in the
// frame it was collected in).
#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/Mesh.h"

namespace eng {

class Engine;
class Material;
class Light;
class RenderComponent;
class ParticleSystem;

struct DrawItem {
    const RenderComponent* renderer = nullptr;
    const ParticleSystem* particles = nullptr;  // set for a particle system (mesh is null)
    MeshPtr mesh;
    const Material* material = nullptr;  // never null
    Mat4 world;
    int layer = 0;
    int queue = 0;    // render queue: the material's; particles always draw as transparent
    float depth = 0;  // view depth of the item's origin
};

struct CameraPass {
    const Camera* camera = nullptr;
    std::string targetTexture;  // the texture the pass draws into; "" for the screen
    Mat4 view;
    Mat4 projection;
    Rect pixelRect;
    Camera::ClearFlags clearFlags = Camera::ClearFlags::Skybox;
    Color clearColor;               // the sky's "_Tint" (or colour) for a sky, else background
    const Material* sky = nullptr;  // the sky material for clear flags Skybox, if there is one
    std::vector<DrawItem> opaque;
    std::vector<DrawItem> transparent;
};

struct RenderFrame {
    std::vector<CameraPass> passes;
    std::vector<const Light*> lights;  // active, enabled lights in creation order
    Color ambient;                     // the active scene's ambient colour
};

// Fills `frame` (reusing its storage) from the current state of `engine`.
void CollectRenderFrame(Engine& engine, RenderFrame& frame);

}  // namespace eng
