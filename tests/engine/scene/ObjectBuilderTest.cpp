// Building object trees from data files: structure, components, references resolved after the
// build, hooks after references, and the error lines for bad files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Scene.h"
#include "engine/core/Serialization.h"
#include "engine/scene/Layers.h"
#include "engine/scene/Resources.h"
#include "engine/scene/SceneFile.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/RectTransform.h"
#include "tests/engine/scene/ContentFixture.h"

namespace {

// Shared by every BuildProbe: Awake and OnEnable append "object.Hook" here, so one list shows the
// order of hooks across a whole tree. It outlives a single test, so the fixture's constructor
// empties it; otherwise entries of an earlier test would break the exact comparison of the list.
std::vector<std::string> g_journal;

// Records its hooks and whether its references were already set when it woke.
struct BuildProbe : eng::Behaviour {
    // Stays 0 when the file gives no number or one that is refused; the error tests below rely on
    // that default.
    int number = 0;
    eng::Ref<eng::Transform> target;
    eng::Ref<BuildProbe> peer;
    std::vector<eng::Ref<eng::GameObject>> list;
    // What the two references pointed to when Awake ran. A reference set only after Awake would
    // look right in target or peer but leave null here.
    eng::Transform* targetAtAwake = nullptr;
    BuildProbe* peerAtAwake = nullptr;

    // The file gives references as path strings. An object named in a path may not be built yet at
    // this point, so the tests look at the references only after the build, or through the copies
    // taken in Awake.
    void Deserialize(eng::FieldReader& r) override {
        r.Read("number", number);
        r.ReadRef("target", target);
        r.ReadRef("peer", peer);
        r.ReadRefList("list", list);
    }
    void Awake() override {
        targetAtAwake = target.get();
        peerAtAwake = peer.get();
        g_journal.push_back(name() + ".Awake");
    }
    void OnEnable() override { g_journal.push_back(name() + ".OnEnable"); }
};
// Files select the component by this name, as in "type": "BuildProbe".
ENG_REGISTER_COMPONENT(BuildProbe);

// Reads its field carelessly: a wrong type throws inside Deserialize.
struct CarelessReader : eng::Behaviour {
    int value = 0;
    // Bypasses the checked r.Read: for "many" the JSON library's get<int> throws before the
    // assignment, so value keeps its 0 and the exception leaves Deserialize for the builder to
    // deal with.
    void Deserialize(eng::FieldReader& r) override { value = r.fields()["value"].get<int>(); }
};
ENG_REGISTER_COMPONENT(CarelessReader);

// A layer these files name, as a game names its own.
ENG_NAME_LAYER(Rigging, 9);

class ObjectBuilderTest : public testing_content::ContentFixture {
  protected:
    // GoogleTest makes a new fixture object for each test, so this runs before each test body.
    ObjectBuilderTest() { g_journal.clear(); }
    // Takes the path without folder prefix or extension: "Rig" is read from prefabs/Rig.json.
    // Gives null when the file is refused as a whole.
    eng::GameObject* Build(const std::string& path) {
        return engine().resources().Instantiate(path);
    }
};

TEST_F(ObjectBuilderTest, BuildsTheTreeResolvesReferencesThenRunsHooksParentFirst) {
    // "Head" refers forward to "Tail", built after it; every reference must be set before any
    // Awake runs, and Awake runs parent first once the whole tree exists.
    Write("prefabs/Rig.json", R"({
      "name": "Rig", "layer": "Rigging", "tag": "Player",
      "transform": {"pos": [1, 2, 3], "rot": [0, 90, 0], "scale": 2},
      "components": [{"type": "BuildProbe", "number": 7, "target": "Body/Head", "peer": "Body/Tail",
                      "list": [".", "/Body", "/Rig/Body/Tail"]}],
      "children": [
        {"name": "Body", "transform": {"pos": [0, 1, 0]}, "children": [
          {"name": "Head", "components": [{"type": "BuildProbe", "peer": "/Body/Tail", "target": "."}]},
          {"name": "Tail", "components": [{"type": "BuildProbe", "target": "/"}]},
          {"name": "Hidden", "active": false, "components": [{"type": "BuildProbe"}]}
        ]}
      ]})");
    eng::GameObject* rig = Build("Rig");
    ASSERT_NE(rig, nullptr);
    // The streamed part is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log_.errors().empty()) << log_.errors().front();

    EXPECT_EQ(rig->layer(), 9);
    EXPECT_EQ(rig->tag(), "Player");
    EXPECT_NEAR(rig->transform()->position().y, 2.0f, 1e-5f);
    EXPECT_NEAR(rig->transform()->localScale().x, 2.0f, 1e-5f);
    // (0, 1, 0) under a parent scaled by 2 at y = 2.
    eng::Transform* body = rig->transform()->Find("Body");
    ASSERT_NE(body, nullptr);
    EXPECT_NEAR(body->position().y, 4.0f, 1e-4f);

    auto* root = rig->GetComponent<BuildProbe>();
    auto* head = rig->transform()->Find("Body/Head")->gameObject()->GetComponent<BuildProbe>();
    auto* tail = rig->transform()->Find("Body/Tail")->gameObject()->GetComponent<BuildProbe>();
    EXPECT_EQ(root->number, 7);
    EXPECT_EQ(root->target.get(), head->transform());
    EXPECT_EQ(root->peer.get(), tail);
    // Three ways to write a path from the root's probe: "." is the object itself, "/Body" starts
    // at the root's children, and "/Rig/Body/Tail" names the root first.
    ASSERT_EQ(root->list.size(), 3u);
    EXPECT_EQ(root->list[0].get(), rig);
    EXPECT_EQ(root->list[1].get(), body->gameObject());
    EXPECT_EQ(root->list[2].get(), tail->gameObject());
    EXPECT_EQ(head->peer.get(), tail);
    EXPECT_EQ(head->target.get(), head->transform());
    // A lone "/" gives the root of the tree, however deep the component sits.
    EXPECT_EQ(tail->target.get(), rig->transform());
    EXPECT_EQ(root->targetAtAwake, head->transform());
    EXPECT_EQ(root->peerAtAwake, tail);
    EXPECT_EQ(head->peerAtAwake, tail);

    // Each object runs Awake and OnEnable together before the next object starts. Body has no
    // probe and so no entry; Hidden is inactive, and the exact comparison proves that neither of
    // its hooks ran.
    EXPECT_EQ(g_journal,
              (std::vector<std::string>{"Rig.Awake", "Rig.OnEnable", "Head.Awake", "Head.OnEnable",
                                        "Tail.Awake", "Tail.OnEnable"}));
    // The inactive child wakes when it is first activated.
    rig->transform()->Find("Body/Hidden")->gameObject()->SetActive(true);
    EXPECT_EQ(g_journal.back(), "Hidden.OnEnable");
}

TEST_F(ObjectBuilderTest, NestedPrefabsTakeOverridesAndSceneReferencesReachPersistentRoots) {
    // Position and scale both differ from the defaults, so the checks can tell a replaced value
    // from a kept one and from one never read.
    Write("prefabs/Parts/Hat.json", R"({"name": "Hat", "transform": {"pos": [0, 5, 0], "scale": 3},
      "components": [{"type": "BuildProbe", "target": "/Brim"}],
      "children": [{"name": "Brim"}]})");
    Write("scenes/Room.json", R"({"name": "Room", "roots": [
      {"name": "Shelf", "components": [{"type": "BuildProbe", "target": "/Keeper/Inner",
                                        "peer": "/Lamp/MyHat"}],
       "children": [{"prefab": "Parts/Hat", "name": "ShelfHat", "transform": {"pos": [1, 0, 0]}}]},
      {"name": "Lamp", "children": [{"prefab": "Parts/Hat", "name": "MyHat", "active": false}]}
    ]})");
    engine();
    eng::GameObject* keeper = eng::GameObject::Create("Keeper");
    eng::GameObject::Create("Inner", keeper->transform());
    // Done before the load, so that the keeper is still there when "/Keeper/Inner" in the new
    // scene is resolved.
    eng::GameObject::DontDestroyOnLoad(keeper);

    ASSERT_TRUE(engine().scenes().LoadSceneNow("Room"));
    EXPECT_TRUE(log_.errors().empty()) << log_.errors().front();
    eng::GameObject* shelf = engine().activeScene().FindRoot("Shelf");
    ASSERT_NE(shelf, nullptr);
    auto* probe = shelf->GetComponent<BuildProbe>();
    EXPECT_EQ(probe->target.get(), keeper->transform()->Find("Inner"));
    // An inactive object can be referred to; its own hooks have not run.
    eng::Transform* lampHat = engine().activeScene().FindRoot("Lamp")->transform()->Find("MyHat");
    ASSERT_NE(lampHat, nullptr);
    EXPECT_FALSE(lampHat->gameObject()->activeSelf());
    // Lamp comes after Shelf in the file, so this reference also points forward, from one root
    // into another.
    EXPECT_EQ(probe->peer.get(), lampHat->gameObject()->GetComponent<BuildProbe>());

    // The override replaces only the position; the prefab's scale stays, and "/Brim" inside the
    // prefab means its own root's child.
    eng::Transform* shelfHat = shelf->transform()->Find("ShelfHat");
    ASSERT_NE(shelfHat, nullptr);
    EXPECT_EQ(shelfHat->localPosition(), (eng::Vec3{1, 0, 0}));
    EXPECT_EQ(shelfHat->localScale(), (eng::Vec3{3, 3, 3}));
    EXPECT_EQ(shelfHat->gameObject()->GetComponent<BuildProbe>()->target.get(),
              shelfHat->Find("Brim"));
}

TEST_F(ObjectBuilderTest, RectBlocksAreReadByTheRectTransformAndOverridable) {
    Write("ui/Badge.json", R"({"name": "Badge", "rect": {"size": [40, 40], "pos": [5, 5]}})");
    Write("ui/Shop.json", R"({"name": "Shop", "rect": {"anchorMin": [0, 0], "anchorMax": [1, 1]},
      "children": [{"name": "Close", "rect": {"pos": [-20, -20], "size": [60, 50]}},
                   {"prefab": "UI/Badge", "rect": {"pos": [100, 0]}}]})");
    // Paths starting with "UI/" are found in the ui folder, not under prefabs; the nested
    // "UI/Badge" is found the same way.
    eng::GameObject* shop = Build("UI/Shop");
    ASSERT_NE(shop, nullptr);
    ASSERT_NE(shop->rectTransform(), nullptr);
    EXPECT_EQ(shop->rectTransform()->anchorMax(), (eng::Vec2{1, 1}));
    ASSERT_NE(shop->transform()->Find("Close"), nullptr);
    eng::RectTransform* close = shop->transform()->Find("Close")->gameObject()->rectTransform();
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->anchoredPosition(), (eng::Vec2{-20, -20}));
    EXPECT_EQ(close->sizeDelta(), (eng::Vec2{60, 50}));
    // The instance keeps the prefab's size and takes the position of the override.
    ASSERT_NE(shop->transform()->Find("Badge"), nullptr);
    // The instance gives no name of its own, so it is found under the prefab's name.
    eng::RectTransform* badge = shop->transform()->Find("Badge")->gameObject()->rectTransform();
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->anchoredPosition(), (eng::Vec2{100, 0}));
    EXPECT_EQ(badge->sizeDelta(), (eng::Vec2{40, 40}));
}

// A structural fault, even in a nested child, refuses the whole file. The last case names the
// object A/Other although the instance has no "name": the path then uses the prefab's.
TEST_F(ObjectBuilderTest, MalformedFileFailsWithOneLineAndBuildsNothing) {
    struct Case {
        const char* text;
        const char* expected;  // after "content/prefabs/Bad.json: "
    } cases[] = {
        {"{\"name\": \"A\",", "not valid JSON"},
        {"[1, 2]", "GameObject: expected an object, found a list"},
        {R"({"name": "A", "children": {"name": "B"}})", "A: children: expected a list"},
        {R"({"name": "A", "children": [{"name": "B", "components": [{"speed": 1}]}]})",
         "A/B: components[0].type: expected the component's type name"},
        {R"({"name": "A", "transform": {"pos": "up"}})", "A: transform.pos: expected [x, y, z]"},
        {R"({"name": "A", "layer": "Water"})",
         "A: layer: expected a layer number 0..31 or one of Default, UI,"},
        {R"({"name": "A", "children": [{"prefab": "Other", "children": []}]})",
         "A/Other: prefab: a prefab instance takes only"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Every case rewrites the same path, so without this the kept result of the previous case
        // could answer for the new text.
        engine().resources().ClearCache();
        Write("prefabs/Bad.json", c.text);
        log_.Clear();
        // Counted before the build, so a half-built object left in the scene would show as one
        // root too many.
        int roots = engine().activeScene().rootCount();
        EXPECT_EQ(Build("Bad"), nullptr);
        EXPECT_EQ(engine().activeScene().rootCount(), roots);
        ASSERT_EQ(log_.errors().size(), 1u);
        // rfind with position 0 can match only at the start, so this is a "starts with" test; the
        // rest of the line is free to vary.
        EXPECT_EQ(log_.errors()[0].rfind(std::string("content/prefabs/Bad.json: ") + c.expected, 0),
                  0u)
            << log_.errors()[0];
        // Asked again, the failure is not logged again.
        EXPECT_EQ(Build("Bad"), nullptr);
        EXPECT_EQ(log_.errors().size(), 1u);
    }
}

TEST_F(ObjectBuilderTest, ProblemsInsideAnAcceptedFileAreReportedWithPathAndFieldAndSkipped) {
    // Odd takes in Loop, whose child is Loop again: the first level is built and the inner one
    // refused.
    Write("prefabs/Loop.json", R"({"name": "Loop", "children": [{"prefab": "Loop"}]})");
    Write("prefabs/Odd.json", R"({"name": "Odd", "children": [{"name": "Arm", "components": [
        {"type": "NoSuchThing"},
        {"type": "BuildProbe", "number": "seven", "target": "Missing/Part"},
        {"type": "CarelessReader", "value": "many"}]},
      {"prefab": "NotThere", "name": "Ghost"},
      {"prefab": "Loop"}]})");
    eng::GameObject* odd = Build("Odd");
    ASSERT_NE(odd, nullptr);
    // Matches the beginning of a line only, so callers can leave out the details that follow.
    auto has = [&](const std::string& line) {
        for (auto& e : log_.errors())
            if (e.rfind(line, 0) == 0) return true;
        return false;
    };
    EXPECT_TRUE(has(
        "content/prefabs/Odd.json: Odd/Arm: components[0]: unknown component type 'NoSuchThing'"));
    // The wrong number does not stop the reading: the unresolved target of the same component is
    // reported as well.
    EXPECT_TRUE(has("content/prefabs/Odd.json: Odd/Arm: number: expected a whole number"));
    EXPECT_TRUE(
        has("content/prefabs/Odd.json: Odd/Arm: target: path 'Missing/Part' does not resolve"));
    // The index counts from 0 in the file's list, and the unknown type before it still takes a
    // place.
    EXPECT_TRUE(has(
        "content/prefabs/Odd.json: Odd/Arm: components[2] (CarelessReader): could not be read"));
    EXPECT_TRUE(has("content/prefabs/Odd.json: Odd/Ghost: prefab: 'NotThere' could not be loaded"));
    // Reported against Loop.json, where the faulty entry stands, with a path that starts at that
    // file's own root rather than at Odd.
    EXPECT_TRUE(has("content/prefabs/Loop.json: Loop/Loop: prefab: 'Loop' contains itself"));

    // The rest is built: the probe with its defaults, the careless reader, the loop's first level.
    eng::GameObject* arm = odd->transform()->Find("Arm")->gameObject();
    ASSERT_NE(arm->GetComponent<BuildProbe>(), nullptr);
    EXPECT_EQ(arm->GetComponent<BuildProbe>()->number, 0);
    // The component stays on the object even though its Deserialize threw.
    EXPECT_NE(arm->GetComponent<CarelessReader>(), nullptr);
    EXPECT_NE(odd->transform()->Find("Loop"), nullptr);
    EXPECT_EQ(odd->transform()->Find("Ghost"), nullptr);
}

// A number that does not fit a whole-number field is a wrong value, reported like a wrong type;
// converting it would be undefined behaviour.
TEST_F(ObjectBuilderTest, WholeNumbersOutOfRangeAreReportedAndKeepTheDefault) {
    // 4294967296 is 2^32: cut down to 32 bits it would become 0, the same as the default, so only
    // the logged error tells a refusal from a silent wrap.
    for (const char* value : {"1e20", "-3e9", "4294967296", "1.0e308"}) {
        SCOPED_TRACE(value);
        log_.Clear();
        Write("prefabs/Big.json", std::string(R"({"name": "Big", "components": [
            {"type": "BuildProbe", "number": )") +
                                      value + "}]}");
        // Big.json is rewritten on each pass, so the earlier content must be dropped before the
        // build.
        engine().resources().ClearCache();
        eng::GameObject* big = Build("Big");
        ASSERT_NE(big, nullptr);
        EXPECT_EQ(big->GetComponent<BuildProbe>()->number, 0);
        ASSERT_EQ(log_.errors().size(), 1u);
        EXPECT_NE(log_.errors()[0].find("Big: number: expected a whole number"), std::string::npos)
            << log_.errors()[0];
    }
}

// Needs no engine or files, since the check looks at the text alone. Refused are the empty path, a
// leading slash, a "." or ".." step wherever it stands ("UI/../../x"), an empty step ("UI//Main")
// and a backslash; letters outside ASCII are accepted.
TEST(SceneFileTest, OnlyPlainRelativePathsAreAccepted) {
    struct Case {
        const char* path;
        bool ok;
    } cases[] = {
        {"UI/MainPanel", true}, {"Icons/苹果", true},   {"S1", true},          {"", false},
        {"/etc/passwd", false}, {"../settings", false}, {"UI/../../x", false}, {"UI//Main", false},
        {"UI\\Main", false},    {"./UI", false}};
    for (const Case& c : cases)
        EXPECT_EQ(eng::scenefile::IsSafeRelativePath(c.path), c.ok) << c.path;
}

}  // namespace
