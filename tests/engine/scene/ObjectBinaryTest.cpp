// The binary form of object files: every scene, layout and prefab of the game reads the same
// from it as from its JSON (the same document, number kinds included, so the same objects are
// built), and a binary that is stale, damaged or made from another file is passed over for the
// JSON, whose errors are reported as before.
#include "engine/scene/ObjectBinary.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/scene/SceneFile.h"
#include "tests/engine/storage/TempDir.h"

namespace {

namespace fs = std::filesystem;
namespace ob = eng::objectbinary;
using eng::Json;

const fs::path kContent = MUNCHORA_CONTENT_DIR;

std::vector<fs::path> ObjectFiles() {
    std::vector<fs::path> files;
    for (const char* folder : {"scenes", "ui", "prefabs"})
        for (const auto& e : fs::recursive_directory_iterator(kContent / folder))
            if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    std::sort(files.begin(), files.end());
    return files;
}

void ExpectSameScene(const eng::SceneFile& a, const eng::SceneFile& b) {
    EXPECT_EQ(a.roots.dump(), b.roots.dump());  // number kinds too: 1, 1.0 and -1 print apart
    EXPECT_EQ(a.roots, b.roots);
    EXPECT_EQ(a.file, b.file);
    EXPECT_EQ(a.settings.ambient.r, b.settings.ambient.r);
    EXPECT_EQ(a.settings.ambient.a, b.settings.ambient.a);
    EXPECT_EQ(a.settings.skybox, b.settings.skybox);
    EXPECT_EQ(a.settings.readAhead, b.settings.readAhead);
}

// Loads `file` from its JSON and from `binary` and compares; false when the binary was not used.
void ExpectSameBothWays(const fs::path& file, const fs::path& binary) {
    SCOPED_TRACE(file.generic_string());
    ASSERT_TRUE(ob::ReadUpToDate(binary, file).has_value()) << "the binary is not up to date";
    const std::string display = eng::scenefile::DisplayPath(kContent, file);
    std::string e1, e2;
    if (file.parent_path().filename() == "scenes") {
        auto a = eng::scenefile::LoadSceneFile(file, display, "S", e1);
        auto b = eng::scenefile::LoadSceneFile(file, display, "S", e2, binary);
        ASSERT_TRUE(a && b) << e1 << e2;
        ExpectSameScene(*a, *b);
    } else {
        auto a = eng::scenefile::LoadPrefabFile(file, display, "P", e1);
        auto b = eng::scenefile::LoadPrefabFile(file, display, "P", e2, binary);
        ASSERT_TRUE(a && b) << e1 << e2;
        EXPECT_EQ(a->root.dump(), b->root.dump());
        EXPECT_EQ(a->root, b->root);
        EXPECT_EQ(a->file, b->file);
    }
}

TEST(ObjectBinaryTest, EveryObjectFileReadsTheSameFromItsBinary) {
    test::TempDir out;
    const std::vector<fs::path> files = ObjectFiles();
    ASSERT_GT(files.size(), 50u);
    for (const fs::path& file : files) {
        std::string error;
        auto doc = eng::scenefile::ReadJson(file, file.string(), error);
        ASSERT_TRUE(doc) << error;
        const fs::path binary = ob::BinaryFileFor(out.path(), kContent, file);
        ASSERT_TRUE(ob::Write(binary, file, *doc, error)) << error;
        ExpectSameBothWays(file, binary);
    }
    // What the build wrote beside the game is up to date and reads the same.
    const fs::path built = fs::path(MUNCHORA_BINARY).parent_path() / "assets" / "objects";
    if (!fs::is_directory(built)) GTEST_SKIP() << "the build wrote no binary forms";
    for (const fs::path& file : files)
        ExpectSameBothWays(file, ob::BinaryFileFor(built, kContent, file));
    // The other documents read at start: the same document as their JSON.
    for (const char* folder : {"animators", "materials", "config", "localization", "sprites"}) {
        for (const auto& e : fs::recursive_directory_iterator(kContent / folder)) {
            if (!e.is_regular_file() || e.path().extension() != ".json") continue;
            SCOPED_TRACE(e.path().generic_string());
            std::string error;
            auto json = eng::scenefile::ReadJson(e.path(), "x", error);
            auto binary = ob::ReadUpToDate(ob::BinaryFileFor(built, kContent, e.path()), e.path());
            ASSERT_TRUE(json && binary) << error;
            EXPECT_EQ(json->dump(), binary->dump());
        }
    }
}

TEST(ObjectBinaryTest, EveryKindOfValueComesBackAsItWas) {
    const Json doc = Json::parse(R"({"a": [0, 1, -1, 127, 128, -129, 18446744073709551615,
        -9223372036854775808, 1.0, -0.5, 1e300, 3.14159], "b": "名字 \"q\"\n", "c": {},
        "d": [], "e": null, "f": true, "g": false, "h": {"x": {"y": [[{}]]}}})");
    const ob::SourceStamp stamp{"/c/ui/A.json", 12, -3};
    auto back = ob::Decode(ob::Encode(doc, stamp), stamp);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->dump(), doc.dump());
}

TEST(ObjectBinaryTest, StaleDamagedOrForeignBinariesAreReadFromTheJson) {
    test::TempDir dir;
    fs::create_directories(dir / "content/ui");
    const fs::path json = dir.Write("content/ui/A.json", R"({"name": "A"})");
    const fs::path other = dir.Write("content/ui/B.json", R"({"name": "B"})");
    const fs::path binary = ob::BinaryFileFor(dir / "objects", dir / "content", json);
    EXPECT_EQ(binary, dir / "objects/ui/A.bin");
    std::string error;
    auto good = [&] {
        EXPECT_TRUE(ob::Write(binary, json, Json{{"name", "FromBinary"}}, error)) << error;
    };
    auto bytes = [&] { return test::TempDir::ReadAll(binary); };
    auto put = [&](const std::string& b) { std::ofstream(binary, std::ios::binary) << b; };
    struct Case {
        const char* name;
        std::function<void()> change;
        std::string expected;  // the root's name as loaded
    };
    const Case cases[] = {
        {"up to date", [] {}, "FromBinary"},
        {"missing", [&] { fs::remove(binary); }, "A"},
        {"JSON edited", [&] { dir.Write("content/ui/A.json", R"({"name": "A2"})"); }, "A2"},
        {"JSON touched",
         [&] { fs::last_write_time(json, fs::last_write_time(json) + std::chrono::seconds(1)); },
         "A"},
        {"made from another file",
         [&] {
             ASSERT_TRUE(ob::Write(binary, other, Json{{"name", "B"}}, error));
         },
         "A"},
        {"truncated", [&] { put(bytes().substr(0, bytes().size() - 3)); }, "A"},
        {"trailing bytes", [&] { put(bytes() + "x"); }, "A"},
        {"wrong magic", [&] { put("X" + bytes().substr(1)); }, "A"},
        {"unknown value kind",
         [&] {
             ASSERT_TRUE(ob::Write(binary, json, Json{{"name", nullptr}}, error));
             std::string b = bytes();
             b.back() = '\x7f';  // the null's type byte
             put(b);
         },
         "A"},
        {"empty", [&] { put(""); }, "A"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write("content/ui/A.json", R"({"name": "A"})");
        good();
        c.change();
        auto p = eng::scenefile::LoadPrefabFile(json, "content/ui/A.json", "UI/A", error, binary);
        ASSERT_TRUE(p) << error;
        EXPECT_EQ(p->root.value("name", ""), c.expected);
    }
    // A malformed JSON is reported from the JSON, naming the file, the object path and the field,
    // even with an older binary beside it.
    good();
    dir.Write("content/ui/A.json", R"({"name": "A", "children": [{"name": "K", "active": 1}]})");
    error.clear();
    EXPECT_FALSE(eng::scenefile::LoadPrefabFile(json, "content/ui/A.json", "UI/A", error, binary));
    EXPECT_EQ(error, "content/ui/A.json: A/K: active: expected a flag");
}

}  // namespace
