// RenderComponent: the base of the components a renderer draws (mesh renderers, skinned mesh
// renderers, particle systems): a material, an enabled flag and a sorting order.
//
// Materials: sharedMaterial() is the material as set (often an asset shared by many renderers,
// Material.h). material() gives this renderer its own copy on first use, so changing it changes
// only this renderer; the copy is what is drawn from then on. SetMaterial / SetSharedMaterial
// replace the material (and drop the copy).
//
// Data file fields: "material": a material path ("Materials/Body") or an inline material
// description (Material.h); "sortingOrder": a whole number (0), drawing order among transparent
// items of one render queue.
#pragma once

#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"

namespace eng {

class Material;
class Mesh;
using MaterialPtr = std::shared_ptr<Material>;
using MeshPtr = std::shared_ptr<const Mesh>;

class RenderComponent : public Behaviour {
  public:
    const MaterialPtr& sharedMaterial() const { return shared_; }
    void SetSharedMaterial(MaterialPtr m);
    // This renderer's own copy of its material (made from the shared one, or a new default).
    const MaterialPtr& material();
    void SetMaterial(MaterialPtr m) { SetSharedMaterial(std::move(m)); }
    // What is drawn: the own copy, else the shared material, else the default white.
    const Material& drawnMaterial() const;

    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // The mesh drawn, or null (particle systems, a renderer without a mesh).
    virtual MeshPtr drawnMesh() const { return nullptr; }
    // The local-to-world matrix the mesh is drawn with.
    virtual Mat4 drawMatrix() const;
    // A uniform scale applied only when drawing, about the world position of `pivot`: the
    // renderer's transforms and bounds keep their values. A factor of 1 or no pivot turns it off.
    void SetDrawScale(Transform* pivot, float factor);
    float drawScale() const { return drawScale_; }
    // drawMatrix() with the draw scale applied: what the renderer gathers.
    Mat4 drawnMatrix() const;

    void Deserialize(FieldReader& fields) override;

  protected:
    // Renderers are drawn, not updated (a subclass that updates switches it back on).
    RenderComponent() { SetReceivesUpdates(false); }
    void OnAttached() override;
    void OnDetached() override;

  private:
    MaterialPtr shared_;
    MaterialPtr own_;
    int sortingOrder_ = 0;
    Ref<Transform> drawPivot_;
    float drawScale_ = 1;
};

}  // namespace eng
