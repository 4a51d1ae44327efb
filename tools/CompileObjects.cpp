// Writes the compact binary form (engine/scene/ObjectBinary.h) of every scene, panel layout and
// prefab of a content folder (content/scenes, ui, prefabs), and of the other JSON documents read
// at start or first drawn (animators, materials, config, data, localization, sprites, meshes). A
// scene, layout or prefab that does not pass the object format's checks, or a file that is not
// JSON, gets no binary (a stale one is removed), so the game reads it from its JSON and reports
// what is wrong there; the other documents' readers check what they read either way.
//
// Usage: munchora_compile_objects CONTENT_DIR OBJECTS_DIR [STAMP_FILE]
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/scene/ObjectBinary.h"
#include "engine/scene/SceneFile.h"

namespace fs = std::filesystem;
using namespace eng;

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s CONTENT_DIR OBJECTS_DIR [STAMP_FILE]\n", argv[0]);
        return 2;
    }
    const fs::path content = fs::absolute(argv[1]).lexically_normal();
    const fs::path objects = fs::absolute(argv[2]).lexically_normal();
    int written = 0, skipped = 0, failed = 0;
    for (const char* folder : {"scenes", "ui", "prefabs", "animators", "materials", "config",
                               "data", "localization", "sprites", "meshes"}) {
        const fs::path dir = content / folder;
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) continue;
        std::vector<fs::path> files;
        for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::end(it);
             it.increment(ec))
            if (it->is_regular_file(ec) && it->path().extension() == ".json")
                files.push_back(it->path());
        for (const fs::path& file : files) {
            const std::string display = scenefile::DisplayPath(content, file);
            const fs::path binary = objectbinary::BinaryFileFor(objects, content, file);
            std::string error;
            const std::string kind = folder;
            const bool ok = kind == "scenes"
                                ? scenefile::LoadSceneFile(file, display, "", error).has_value()
                            : kind == "ui" || kind == "prefabs"
                                ? scenefile::LoadPrefabFile(file, display, "", error).has_value()
                                : true;  // the other documents are checked by their readers
            std::optional<Json> doc;
            if (ok) doc = scenefile::ReadJson(file, display, error);
            if (!doc) {
                std::fprintf(stderr, "%s (read from its JSON)\n", error.c_str());
                fs::remove(binary, ec);
                ++skipped;
                continue;
            }
            if (!objectbinary::Write(binary, file, *doc, error)) {
                std::fprintf(stderr, "%s\n", error.c_str());
                ++failed;
                continue;
            }
            ++written;
        }
    }
    // A file left to its JSON is read, and reported, at run time; the build goes on.
    if (argc > 3 && failed == 0)
        std::ofstream(argv[3]) << written << " written, " << skipped << " left to their JSON\n";
    return failed == 0 ? 0 : 1;
}
