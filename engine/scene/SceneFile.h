// The object-tree file format shared by scenes, panel layouts and prefabs (pooled templates).
//
// An object:
//   {"name": "Sell",                      text, default "GameObject"
//    "active": true,                      flag, default true
//    "layer": 0 | "Default" | "UI" | a name the game gave (Layers.h),
//    "tag": "MainCamera",
//    "transform": {"pos": [x, y, z], "rot": [ex, ey, ez] (Euler degrees), "scale": [x, y, z] | s},
//    "rect": {...},                       a UI rectangle, read by RectTransform::Deserialize
//                                         (an object has either "transform" or "rect")
//    "components": [{"type": "Camera", "enabled": true, ...fields}, ...],
//    "children": [ ...objects... ]}
// or a prefab instance:
//   {"prefab": "Effects/Sparkle", "name": ..., "active": ..., "transform" | "rect": ...,
//    "layer": ..., "tag": ...}        (only these keys: they override the prefab's root)
//
// A prefab or layout file is one object (its root). A scene file is
//   {"name": "S1", "roots": [ ...objects... ], "ambient": "#666673", "skybox": "Materials/Sky",
//    "readAhead": ["UI/MainPanel"]}.
//
// Reading and checking happen here, with no engine access, so a scene can be parsed on a worker
// thread. A file that is not JSON or has the wrong shape is rejected as a whole with one error
// line "<file>: <object path>: <field>: <message>"; nothing of it is built.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace eng {

using Json = nlohmann::json;

// The inline mesh descriptions of a document (the "mesh" objects of its components), checked as
// it was read: by node. The nodes lie inside the document's lists and maps, so moving the
// document keeps their addresses; a copy would have nodes of its own, so the checks move with
// their document and are never copied (a document that has them is move-only).
struct MeshChecks : std::unordered_map<const Json*, MeshCheck> {
    MeshChecks() = default;
    MeshChecks(MeshChecks&&) = default;
    MeshChecks& operator=(MeshChecks&&) = default;
    MeshChecks(const MeshChecks&) = delete;
    MeshChecks& operator=(const MeshChecks&) = delete;
};

// A checked object-tree file, shared by every instance built from it.
struct Prefab {
    std::string path;  // resource path ("UI/MainPanel", "Effects/Sparkle")
    std::string file;  // for messages ("content/ui/MainPanel.json")
    Json root;         // the root object description
    MeshChecks meshes;
};
using PrefabPtr = std::shared_ptr<const Prefab>;

// Settings a scene file carries besides its objects.
struct SceneSettings {
    Color ambient{0.4f, 0.4f, 0.45f, 1.0f};
    std::string skybox;  // material path of the sky, empty for none
    // Prefabs and layouts the scene's code opens as it starts ("UI/MainPanel"): read alongside
    // the scene, like the prefabs its objects name.
    std::vector<std::string> readAhead;
};

struct SceneFile {
    std::string name;
    std::string file;
    Json roots;  // a list of object descriptions
    SceneSettings settings;
    MeshChecks meshes;
};

namespace scenefile {

// True for a relative path of plain segments ("UI/MainPanel", "Icons/Apple"): not empty, no
// leading '/', no backslash, no empty, "." or ".." segment. Resource and scene names are turned
// into file paths below the content folder, so anything that could leave it is refused.
bool IsSafeRelativePath(std::string_view path);

// "content/ui/MainPanel.json": the file relative to the content folder's parent, for messages
// (no absolute path of the machine goes into the log).
std::string DisplayPath(const std::filesystem::path& contentDir, const std::filesystem::path& file);

// Reads and parses a JSON file. On failure returns nullopt and sets `error` to one line naming
// the display path.
std::optional<Json> ReadJson(const std::filesystem::path& file, const std::string& display,
                             std::string& error);

// Checks one object description (and its children) against the format above. `path` is the
// object path used in messages. On failure sets `error` to "<object path>: <field>: <message>".
bool CheckObject(const Json& object, const std::string& path, std::string& error);

// Reads, parses and checks a prefab / layout file. `binaryFile`: its compact binary form
// (ObjectBinary.h), read instead when it is up to date; the JSON otherwise (and for every error).
std::optional<Prefab> LoadPrefabFile(const std::filesystem::path& file, const std::string& display,
                                     const std::string& resourcePath, std::string& error,
                                     const std::filesystem::path& binaryFile = {});

// Reads, parses and checks a scene file. `name` is the name the scene is loaded by.
std::optional<SceneFile> LoadSceneFile(const std::filesystem::path& file,
                                       const std::string& display, const std::string& name,
                                       std::string& error,
                                       const std::filesystem::path& binaryFile = {});

// Checks the inline mesh descriptions of an object tree (the object and its children) into `out`.
void CheckMeshes(const Json& object, MeshChecks& out);

// The name an object description gives its object ("GameObject" when it has none).
std::string ObjectName(const Json& object);

// The file of prefab `path` below the content folder: "UI/<name>" from ui/, the rest from
// prefabs/. Nullopt for a path that is not IsSafeRelativePath.
std::optional<std::filesystem::path> PrefabFile(const std::filesystem::path& contentDir,
                                                const std::string& path);

// The prefab paths an object tree names in "prefab" fields, each once, in order of appearance.
std::vector<std::string> ReferencedPrefabs(const Json& tree);

}  // namespace scenefile
}  // namespace eng
