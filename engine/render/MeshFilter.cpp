#include "engine/render/MeshFilter.h"

#include "engine/core/Engine.h"
#include "engine/core/Serialization.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Resources.h"

namespace eng {

ENG_REGISTER_COMPONENT(MeshFilter);

Bounds MeshFilter::bounds() const {
    return mesh_ ? mesh_->bounds() : Bounds{};
}

MeshPtr MeshFilter::ReadMesh(FieldReader& r, const char* key) {
    if (!r.Has(key)) return nullptr;
    const Json& m = r.fields()[key];
    Resources& res = Engine::Current().resources();
    if (m.is_string()) return res.LoadMesh(m.get<std::string>());
    if (m.is_object()) {
        std::string error;
        MeshPtr mesh = res.MeshFromDescription(m, error);
        if (!mesh) r.Error(key, error);
        return mesh;
    }
    r.Error(key, "expected a mesh path or a mesh description");
    return nullptr;
}

void MeshFilter::Deserialize(FieldReader& r) {
    if (MeshPtr m = ReadMesh(r, "mesh")) mesh_ = std::move(m);
}

}  // namespace eng
