#include "engine/render/MeshFilter.h"

#include "engine/core/Engine.h"
#include "engine/core/Serialization.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Resources.h"

namespace eng {

ENG_REGISTER_COMPONENT(MeshFilter);

Bounds MeshFilter::bounds() const {
    // Asking for the bounds builds a mesh that is still only described.
    const MeshPtr& m = mesh();
    return m ? m->bounds() : Bounds{};
}

MeshSourcePtr MeshFilter::ReadMesh(FieldReader& r, const char* key) {
    const Json* field = r.Find(key);
    if (!field) return nullptr;
    const Json& m = *field;
    Resources& res = Engine::Current().resources();
    if (m.is_string()) {
        // A named mesh file is read when the mesh is first asked for (a drawn frame): a headless
        // run never reads it. A missing one is logged then, by the loader.
        Resources* resources = &res;
        return MeshSource::Loaded(
            [resources, name = m.get<std::string>()] { return resources->LoadMesh(name); });
    }
    if (m.is_object()) {
        // Instances of one prefab built together share the description's node: it is looked up
        // (hashed and compared) once.
        std::shared_ptr<const void>* derived = r.context().Derived(&m, "mesh");
        if (derived && *derived) return std::static_pointer_cast<const MeshSource>(*derived);
        std::string error;
        MeshSourcePtr source = res.MeshSourceFromDescription(m, error, r.context().DocumentOwner(),
                                                             r.context().CheckedMesh(&m));
        if (!source) r.Error(key, error);
        if (derived && source) *derived = source;
        return source;
    }
    r.Error(key, "expected a mesh path or a mesh description");
    return nullptr;
}

void MeshFilter::Deserialize(FieldReader& r) {
    // A missing or unreadable field leaves the current mesh in place.
    if (MeshSourcePtr m = ReadMesh(r, "mesh")) mesh_.Set(std::move(m));
}

}  // namespace eng
