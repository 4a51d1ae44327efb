// Resources by path: sprites (many in one file, pictures), materials, data assets, the cache and
// the once-only reports of missing or unsafe paths.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/Sprite.h"
#include "engine/scene/ObjectBuilder.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneManager.h"
#include "tests/engine/scene/ContentFixture.h"

namespace {

// The first bytes of a PNG file: signature and header chunk with the picture's size.
std::string PngHeader(int w, int h) {
    // This literal can be a plain C string because it holds no zero byte; the two pieces built
    // with an explicit length below cannot.
    std::string s = "\x89PNG\r\n\x1a\n";
    // The length 4 is needed because the literal starts with zero bytes: built without it, the
    // string would stop at the first one and come out empty.
    s += std::string("\0\0\0\x0d", 4) + "IHDR";
    // Width goes first, then height, each as four bytes with the highest first, so a width of 3
    // becomes 00 00 00 03.
    for (int v : {w, h})
        for (int shift : {24, 16, 8, 0}) s += char((v >> shift) & 0xFF);
    // The explicit length keeps the trailing zero bytes, which would otherwise be cut off.
    s += std::string("\x08\x06\0\0\0", 5);
    // No picture data follows, so a sprite that takes its size from this file can only get it from
    // the header.
    return s;
}

class ResourcesTest : public testing_content::ContentFixture {
  protected:
    eng::Resources& res() { return engine().resources(); }
};

TEST_F(ResourcesTest, SpritesComeFromDescriptionsManyPerFileAndPictures) {
    Write("sprites/Icons.json", R"({"sprites": {
        "Apple": {"shape": "circle", "color": "#FF0000", "size": [64, 64]},
        "Broken": {"size": "big"}}})");
    Write("sprites/UI/Button.json", R"({"shape": "roundrect", "border": [8, 6, 8, 6]})");
    Write("sprites/Photos/Cat.png", PngHeader(3, 2));
    Write("sprites/Flags/CN.json", R"({"texture": "cn.png"})");
    Write("sprites/Flags/cn.png", PngHeader(5, 7));

    auto apple = res().LoadSprite("Icons/Apple");
    ASSERT_NE(apple, nullptr);
    EXPECT_EQ(apple->size, (eng::Vec2{64, 64}));
    EXPECT_EQ(apple->definition["shape"], "circle");
    EXPECT_EQ(res().LoadSprite("Icons/Apple"), apple);  // cached

    auto button = res().LoadSprite("UI/Button");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->border, (eng::Vec4{8, 6, 8, 6}));

    auto cat = res().LoadSprite("Photos/Cat");
    ASSERT_NE(cat, nullptr);
    EXPECT_EQ(cat->texturePath, "sprites/Photos/Cat.png");
    EXPECT_EQ(cat->size, (eng::Vec2{3, 2}));
    auto flag = res().LoadSprite("Flags/CN");
    ASSERT_NE(flag, nullptr);
    EXPECT_EQ(flag->texturePath, "sprites/Flags/cn.png");
    EXPECT_EQ(flag->size, (eng::Vec2{5, 7}));

    // Listed ahead (on a thread): the same sprites, and the same lines, logged at the first use.
    res().ClearCache();
    log_.Clear();
    Write("sprites/Bad.json", R"({"sprites": [1, 2]})");
    res().ReadAheadSprites();
    EXPECT_TRUE(log_.errors().empty());
    ASSERT_NE(res().LoadSprite("Flags/CN"), nullptr);
    EXPECT_EQ(res().LoadSprite("Flags/CN")->size, (eng::Vec2{5, 7}));
    EXPECT_EQ(res().LoadSprite("Photos/Cat")->texturePath, "sprites/Photos/Cat.png");
    EXPECT_TRUE(
        log_.Contains("content/sprites/Bad.json: sprites: expected an object of named sprites"));

    log_.Clear();
    EXPECT_EQ(res().LoadSprite("Icons/Broken"), nullptr);
    EXPECT_EQ(res().LoadSprite("Icons/Pear"), nullptr);
    EXPECT_EQ(res().LoadSprite("Icons/Pear"), nullptr);
    EXPECT_EQ(res().LoadSprite("../Icons/Apple"), nullptr);
    ASSERT_EQ(log_.errors().size(), 3u);
    EXPECT_TRUE(
        log_.Contains("content/sprites/Icons.json: Broken: size: expected [width, height]"));
    EXPECT_TRUE(log_.Contains("sprite 'Icons/Pear' not found in content/sprites"));
}

// Inline mesh descriptions: equal ones (whatever their key order) share one mesh, any difference
// (a value, a nested part) makes another, and a wrong one is an error and is not kept.
TEST_F(ResourcesTest, InlineMeshesAreSharedByEqualDescriptionsOnly) {
    using nlohmann::json;
    std::string error;
    auto sphere = res().MeshFromDescription(
        json::parse(R"({"primitive": "sphere", "radius": 0.5, "segments": 8, "rings": 6})"), error);
    ASSERT_NE(sphere, nullptr) << error;
    EXPECT_EQ(
        res().MeshFromDescription(
            json::parse(R"({"rings": 6, "segments": 8, "radius": 0.5, "primitive": "sphere"})"),
            error),
        sphere);
    auto wider = res().MeshFromDescription(
        json::parse(R"({"primitive": "sphere", "radius": 0.75, "segments": 8, "rings": 6})"),
        error);
    ASSERT_NE(wider, nullptr) << error;
    EXPECT_NE(wider, sphere);
    EXPECT_GT(wider->bounds().size.x, sphere->bounds().size.x);
    // A number is the same whichever way it is written.
    EXPECT_EQ(res().MeshFromDescription(json::parse(R"({"primitive": "sphere", "radius": 0.5,
                                            "segments": 8.0, "rings": 6})"),
                                        error),
              sphere);
    // Long descriptions that differ only in their last part stay apart.
    auto parts = [](double lastRadius) {
        json d = {{"parts", json::array()}};
        for (int i = 0; i < 20; ++i)
            d["parts"].push_back({{"primitive", "box"}, {"pos", {i, 0, 0}}});
        d["parts"].push_back({{"primitive", "sphere"}, {"radius", lastRadius}});
        return d;
    };
    auto small = res().MeshFromDescription(parts(0.5), error);
    auto big = res().MeshFromDescription(parts(2.0), error);
    ASSERT_NE(small, nullptr) << error;
    ASSERT_NE(big, nullptr) << error;
    EXPECT_NE(small, big);
    EXPECT_GT(big->bounds().size.y, small->bounds().size.y);
    EXPECT_EQ(res().MeshFromDescription(parts(2.0), error), big);
    const json bad = json::parse(R"({"primitive": "sphere", "radius": "wide"})");
    EXPECT_EQ(res().MeshFromDescription(bad, error), nullptr);
    EXPECT_FALSE(error.empty());
    error.clear();
    EXPECT_EQ(res().MeshFromDescription(bad, error), nullptr);
    EXPECT_FALSE(error.empty());
}

// A mesh described in a prefab is checked when the prefab is built and made when it is first
// asked for: every instance gets the one shared mesh, with its box, as if made at once.
TEST_F(ResourcesTest, MeshesDescribedInPrefabsAreSharedAndMadeWhenAskedFor) {
    const char* desc = R"({"primitive": "box", "size": [1, 2, 4]})";
    Write("prefabs/Crate.json", std::string(R"({"name": "Crate", "components": [
        {"type": "MeshFilter", "mesh": )") +
                                    desc + "}]}");
    auto prefab = res().LoadPrefab("Crate");
    ASSERT_NE(prefab, nullptr);
    eng::GameObject* a = res().Instantiate(prefab, nullptr);
    eng::GameObject* b = res().Instantiate(prefab, nullptr);
    ASSERT_TRUE(a && b);
    auto* fa = a->GetComponent<eng::MeshFilter>();
    auto* fb = b->GetComponent<eng::MeshFilter>();
    ASSERT_TRUE(fa && fb);
    EXPECT_EQ(fa->bounds().size, (eng::Vec3{1, 2, 4}));
    ASSERT_NE(fb->mesh(), nullptr);
    EXPECT_EQ(fb->mesh(), fa->mesh());
    std::string error;
    EXPECT_EQ(res().MeshFromDescription(nlohmann::json::parse(desc), error), fa->mesh());

    // Built together (one build looks the description up once) or apart: the same mesh.
    Write("prefabs/Stack.json", R"({"name": "Stack", "children": [
        {"prefab": "Crate", "name": "Low"}, {"prefab": "Crate", "name": "High"}]})");
    eng::GameObject* stack = res().Instantiate(res().LoadPrefab("Stack"), nullptr);
    ASSERT_NE(stack, nullptr);
    for (const char* name : {"Low", "High"}) {
        eng::Transform* t = stack->transform()->Find(name);
        ASSERT_NE(t, nullptr) << name;
        auto* f = t->gameObject()->GetComponent<eng::MeshFilter>();
        ASSERT_NE(f, nullptr) << name;
        EXPECT_EQ(f->mesh(), fa->mesh()) << name;
    }

    // What instances took from a prefab's node is kept with the prefab, never with a node of
    // another: once the cache is cleared the changed file gives its own mesh.
    res().ClearCache();
    Write("prefabs/Crate.json", R"({"name": "Crate", "components": [
        {"type": "MeshFilter", "mesh": {"primitive": "box", "size": [3, 3, 3]}}]})");
    for (int i = 0; i < 2; ++i) {
        eng::GameObject* c = res().Instantiate("Crate");
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->GetComponent<eng::MeshFilter>()->bounds().size, (eng::Vec3{3, 3, 3}));
    }
}

// A wrong inline mesh is reported with file, object path and field, whether its document was
// checked as it was read (a loaded prefab, a scene) or is checked as it is built; a good one
// next to it in the same document is still made.
TEST_F(ResourcesTest, WrongInlineMeshesAreReportedWithFileObjectAndField) {
    const std::string tree = R"({"name": "Cart", "children": [
        {"name": "Wheel", "components": [{"type": "MeshFilter",
            "mesh": {"parts": [{"primitive": "box"}, {"primitive": "cube"}]}}]},
        {"name": "Bed", "components": [{"type": "MeshFilter", "mesh": {"primitive": "box"}}]}]})";
    Write("prefabs/Cart.json", tree);
    Write("scenes/Yard.json", R"({"name": "Yard", "roots": [)" + tree + "]}");
    const std::string message = ": Cart/Wheel: mesh: parts[1].primitive: 'cube' is not one of ";
    auto check = [&](eng::GameObject* cart, const std::string& file) {
        ASSERT_NE(cart, nullptr) << file;
        EXPECT_TRUE(log_.Contains(file + message)) << file;
        auto* bed = cart->transform()->Find("Bed")->gameObject()->GetComponent<eng::MeshFilter>();
        EXPECT_EQ(bed->bounds().size, (eng::Vec3{1, 1, 1})) << file;
        auto* wheel = cart->transform()->Find("Wheel")->gameObject();
        EXPECT_EQ(wheel->GetComponent<eng::MeshFilter>()->mesh(), nullptr) << file;
    };
    log_.Clear();
    check(res().Instantiate("Cart"), "content/prefabs/Cart.json");
    log_.Clear();
    eng::Prefab unchecked{"Cart", "content/prefabs/Cart.json", nlohmann::json::parse(tree), {}};
    check(eng::ObjectBuilder(engine()).Instantiate(unchecked, nullptr),
          "content/prefabs/Cart.json");
    log_.Clear();
    ASSERT_TRUE(engine().scenes().LoadSceneNow("Yard"));
    check(engine().FindRootObject("Cart"), "content/scenes/Yard.json");
}

TEST_F(ResourcesTest, MaterialsAreSharedAssetsAndDataAssetsAreParsedJson) {
    Write("materials/Sky.json", R"({"shader": "Skybox", "color": "#FFFFFF",
        "properties": {"_Tint": "#336699", "_Exposure": 1.5}})");
    Write("materials/Bad.json", R"({"properties": {"_Tint": "blue"}})");
    Write("config/ResourcesConfig.json", R"({"ColorMats": ["Materials/Sky"], "HatIcons": []})");

    auto sky = res().LoadMaterial("Materials/Sky");
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->shader, "Skybox");
    // The hex text is split into byte pairs: "#336699" gives 0x33, 0x66 and 0x99.
    EXPECT_EQ(sky->GetColor("_Tint"), eng::Color::RGB255(0x33, 0x66, 0x99));
    EXPECT_FLOAT_EQ(sky->GetFloat("_Exposure"), 1.5f);
    // The typed Load returns the same object as LoadMaterial, so both ways of asking share one
    // asset.
    EXPECT_EQ(res().Load<eng::Material>("Materials/Sky"), sky);

    auto config = res().Load<nlohmann::json>("Config/ResourcesConfig");
    ASSERT_NE(config, nullptr);
    // The entry stays the plain text from the file; a path inside a data asset is not turned into
    // the material it names.
    EXPECT_EQ((*config)["ColorMats"][0], "Materials/Sky");

    log_.Clear();
    EXPECT_EQ(res().LoadMaterial("Materials/Bad"), nullptr);
    EXPECT_EQ(res().LoadData("Config/Missing"), nullptr);
    EXPECT_EQ(res().LoadData("Config/Missing"), nullptr);
    EXPECT_EQ(res().LoadPrefab("UI/../../settings"), nullptr);
    // Again four requests and three errors, because the missing data asset is reported for the
    // first request and not for the second.
    ASSERT_EQ(log_.errors().size(), 3u);
    // The message names the file and the property at fault; "blue" is neither a number nor a
    // colour in the accepted form.
    EXPECT_TRUE(log_.Contains(
        "content/materials/Bad.json: properties._Tint: expected a colour or a number"));
    EXPECT_TRUE(
        log_.Contains("data asset 'Config/Missing' not found (content/config/Missing.json)"));
    EXPECT_TRUE(log_.Contains("'UI/../../settings' is not a valid prefab path"));
}

}  // namespace
