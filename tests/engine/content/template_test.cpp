// Object templates: the round trip through JSON, cloning, and every kind of authoring error.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/content/component_registry.h"
#include "engine/content/instantiate.h"
#include "engine/content/template_error.h"
#include "engine/content/template_writer.h"
#include "engine/core/engine.h"

namespace engine {
namespace {

// Carries a field of each kind these tests put through a template: plain values, vectors, a
// colour, lists, and references to objects and to components. The members that record what Awake
// saw are left out of Reflect, so they are neither read from a template nor written to one.
struct Mover : Component {
  LUMATOY_COMPONENT(Mover)
 public:
  bool flag = false;
  int count = 0;
  float speed = 0;
  std::string label;
  Vec2 offset;
  Vec3 axis;
  Color tint;
  std::vector<int> ids;
  std::vector<float> weights;
  std::vector<std::string> words;
  std::vector<Vec2> points;
  std::vector<Vec3> corners;
  Ref<GameObject> target;
  Ref<Mover> partner;
  std::vector<Ref<GameObject>> stops;
  // What Awake saw: every field must already be set.
  float speedAtAwake = -1;
  // Tells whether the reference was already resolved when Awake ran, not merely whether it was
  // named in the template.
  bool targetAtAwake = false;
  // Shared by the Movers of all tests in the process, hence the reset in the fixture's
  // constructor.
  static inline int s_Awakes = 0;

  // These names are the keys under "fields" in the JSON below. Renaming one breaks the round-trip
  // document and the error cases that mention it.
  void Reflect(FieldVisitor& v) override {
    v.Field("flag", flag);
    v.Field("count", count);
    v.Field("speed", speed);
    v.Field("label", label);
    v.Field("offset", offset);
    v.Field("axis", axis);
    v.Field("tint", tint);
    v.Field("ids", ids);
    v.Field("weights", weights);
    v.Field("words", words);
    v.Field("points", points);
    v.Field("corners", corners);
    v.Field("target", target);
    v.Field("partner", partner);
    v.Field("stops", stops);
  }
  void Awake() override {
    ++s_Awakes;
    speedAtAwake = speed;
    targetAtAwake = static_cast<bool>(target);
  }
};

// Has no fields of its own, so it is written without a "fields" entry; the round trip uses it for
// the enabled flag.
struct Plain : Component {
  LUMATOY_COMPONENT(Plain)
};

// Written in the writer's own form, so writing the built tree must give it back unchanged.
const char* kRoundTrip = R"({
  "name": "Level",
  "tag": "Stage",
  "layer": 3,
  "transform": {"anchorMin": [0.0, 0.0], "anchorMax": [1.0, 1.0], "sizeDelta": [-20.0, -10.0],
                "anchoredPosition": [5.0, 6.0], "z": 2.0, "eulerAngles": [0.0, 180.0, 45.0],
                "scale": [2.0, 0.5, 1.0]},
  "components": [
    {"type": "Mover", "fields": {
      "flag": true, "count": -7, "speed": 1500.0, "label": "door", "offset": [1.5, -2.0],
      "axis": [0.0, 0.0, 1.0], "tint": [1.0, 0.5, 0.25, 0.75], "ids": [1, 2, 3],
      "weights": [0.5], "words": ["a", "b"], "points": [[0.0, 1.0], [2.0, 3.0]],
      "corners": [[1.0, 2.0, 3.0]], "target": {"ref": "Items/Item[1]"},
      "partner": {"ref": "Items/Item"}, "stops": [{"ref": "."}, null, {"ref": "Items"}]}},
    {"type": "Plain", "enabled": false}
  ],
  "children": [
    {"name": "Items", "active": false, "children": [
      {"name": "Item", "components": [{"type": "Mover", "fields": {
        "flag": false, "count": 0, "speed": 0.0, "label": "", "offset": [0.0, 0.0],
        "axis": [0.0, 0.0, 0.0], "tint": [1.0, 1.0, 1.0, 1.0], "ids": [], "weights": [],
        "words": [], "points": [], "corners": [], "target": null, "partner": null, "stops": []}}]},
      {"name": "Item"}
    ]}
  ]
})";

// The registry is created by a call on the engine, so the engine has to be declared before it.
struct TemplateTest : ::testing::Test {
  Engine engine;
  ComponentRegistry& registry = engine.AddSystem<ComponentRegistry>();
  TemplateTest() {
    registry.Register<Mover>();
    registry.Register<Plain>();
    Mover::s_Awakes = 0;
  }
  // Parses and builds in one go, so a TemplateError may come from either half. The name "test" is
  // what the error cases look for in the message.
  GameObject* Build(const char* text, GameObject* parent = nullptr) {
    return Instantiate(engine, ObjectTemplate::Parse("test", text), parent);
  }
};

// Builds the document, checks the objects against it, then writes them back and compares.
TEST_F(TemplateTest, RoundTripKeepsEveryFieldAndWritesTheSameDocument) {
  GameObject* root = Build(kRoundTrip);
  auto* mover = root->GetComponent<Mover>();
  ASSERT_NE(mover, nullptr);
  GameObject* items = root->Find("Items");
  EXPECT_EQ(root->tag(), "Stage");
  EXPECT_EQ(root->layer(), 3);
  EXPECT_FALSE(items->activeSelf());
  // Siblings may share a name. "Items/Item[1]" counts from 0 and means the second one, while a
  // bare "Items/Item" means the first.
  EXPECT_EQ(mover->target.Get(), items->GetChild(1));
  EXPECT_EQ(mover->partner.Get(), items->GetChild(0)->GetComponent<Mover>());
  // "." is the object that carries the component, and null keeps its place in the list as an empty
  // reference.
  EXPECT_EQ(mover->stops, (std::vector<Ref<GameObject>>{root, nullptr, items}));
  EXPECT_EQ(mover->tint, (Color{1, 0.5f, 0.25f, 0.75f}));
  EXPECT_EQ(root->transform().localScale(), (Vec3{2, 0.5f, 1}));
  EXPECT_FALSE(root->GetComponent<Plain>()->enabled());
  ObjectTemplate written = WriteTemplate(*root, "test");
  // Parsed documents are compared, not text, so spacing and key order do not matter. Default
  // values do: the writer puts out each field of the first Item's Mover although none was changed.
  EXPECT_EQ(written.document(), nlohmann::json::parse(kRoundTrip));
  // Through text and a second build, nothing drifts (floats included).
  root->GetComponent<Mover>()->weights = {0.1f, 1e-7f, 3.4e38f};
  // 0.1 has no exact binary form, 1e-7 is tiny and 3.4e38 lies just under the largest float, so
  // the text needs enough digits to give back the same bits.
  ObjectTemplate again = ObjectTemplate::Parse("test", WriteTemplate(*root, "test").Dump());
  GameObject* rebuilt = Instantiate(engine, again, nullptr);
  EXPECT_EQ(rebuilt->GetComponent<Mover>()->weights, (std::vector<float>{0.1f, 1e-7f, 3.4e38f}));
  EXPECT_EQ(WriteTemplate(*rebuilt, "test").document(), again.document());
}

TEST_F(TemplateTest, FieldsAreSetBeforeAwakeAndInactiveObjectsWait) {
  GameObject* root = Build(kRoundTrip);
  auto* mover = root->GetComponent<Mover>();
  EXPECT_EQ(mover->speedAtAwake, 1500);
  EXPECT_TRUE(mover->targetAtAwake);
  // The template holds two Movers, one on the root and one on the first Item. Only the root's is
  // active in the hierarchy.
  EXPECT_EQ(Mover::s_Awakes, 1);  // the Mover under the inactive "Items" has not woken
  // Activating the parent wakes the Mover below it, which takes the count from 1 to 2.
  root->Find("Items")->SetActive(true);
  EXPECT_EQ(Mover::s_Awakes, 2);
}

TEST_F(TemplateTest, AcceptsAuthoringShorthands) {
  // Each value is in a form the writer does not use: a colour as hex text, a 3D vector with two
  // numbers, a whole number with a decimal point, and a rectangle given by its offset.
  GameObject* root = Build(R"({"components": [{"type": "Mover", "fields": {
      "tint": "#FF000080", "axis": [1, 2], "count": 4.0}}],
      "transform": {"anchorMin": [0, 0], "anchorMax": [1, 1], "offsetMin": [10, 20]}})");
  auto* mover = root->GetComponent<Mover>();
  EXPECT_EQ(root->name(), "GameObject");
  // The last hex pair is the alpha: 80 is 128, and 128 / 255 is about 0.502.
  EXPECT_NEAR(mover->tint.a, 128 / 255.0f, 1e-6f);
  // The missing third number becomes 0.
  EXPECT_EQ(mover->axis, (Vec3{1, 2, 0}));
  // 4.0 passes as an integer because it has no fraction; 1.5 is refused, as an error case below
  // shows.
  EXPECT_EQ(mover->count, 4);
  EXPECT_EQ(root->transform().offsetMin(), (Vec2{10, 20}));
}

TEST_F(TemplateTest, CloneRemapsInsideReferencesAndKeepsOutsideOnes) {
  GameObject* outside = engine.CreateObject("Outside");
  GameObject* original = Build(R"({"name": "Orig", "components": [{"type": "Mover",
      "fields": {"target": {"ref": "Child"}, "speed": 3}}], "children": [{"name": "Child"}]})");
  auto* mover = original->GetComponent<Mover>();
  // One reference out of the tree and one into it, in the same list, so each element must be
  // judged by itself.
  mover->stops = {outside, original->GetChild(0)};
  // A component that refers to itself must end up referring to its copy.
  mover->partner = mover;
  // The new parent is also the outside object in the list. Being the parent does not make it part
  // of the cloned tree, so that reference stays as it is.
  GameObject* copy = Instantiate(*original, outside);
  auto* copied = copy->GetComponent<Mover>();
  EXPECT_EQ(copy->parent(), outside);
  EXPECT_EQ(copied->target.Get(), copy->GetChild(0));
  EXPECT_EQ(copied->partner.Get(), copied);
  EXPECT_EQ(copied->stops, (std::vector<Ref<GameObject>>{outside, copy->GetChild(0)}));
  // Clones get their fields before Awake too.
  EXPECT_EQ(copied->speedAtAwake, 3);
  // Destroyed at once rather than later, so a reference still aimed at the original's child would
  // already be empty on the next line.
  engine.DestroyImmediate(original);
  EXPECT_TRUE(copied->target);  // the copy stands on its own
}

// Left out of the registry on purpose; the fixture registers only Mover and Plain.
struct Unlisted : Component {
  LUMATOY_COMPONENT(Unlisted)
};

TEST_F(TemplateTest, CloneWithAnUnregisteredComponentFailsAndLeavesNothing) {
  GameObject* original = Build(R"({"name": "Orig", "children": [{"name": "C"}]})");
  // Placed on the child, so the copy fails below its root and a partly made root would show under
  // the holder.
  original->GetChild(0)->AddComponent<Unlisted>();
  GameObject* holder = engine.CreateObject("Holder");
  EXPECT_THROW(Instantiate(original, holder), TemplateError);
  EXPECT_EQ(holder->childCount(), 0u);
}

TEST_F(TemplateTest, WritingAReferenceOutsideTheTreeIsAnError) {
  GameObject* root = Build(R"({"components": [{"type": "Mover"}]})");
  // The object lives in the same engine but not under the root, so no path from the root can name
  // it.
  root->GetComponent<Mover>()->target = engine.CreateObject("Elsewhere");
  try {
    WriteTemplate(*root, "saved");
    // Reached only when nothing was thrown; it records the failure and leaves the test.
    FAIL() << "expected a TemplateError";
  } catch (const TemplateError& e) {
    EXPECT_EQ(e.path(), "/components/0/fields/target");
  }
}

// One faulty document and the error it must cause. The label becomes part of the test's name, so
// it must be unique and made of letters and digits.
struct ErrorCase {
  const char* label;
  const char* json;
  const char* path;     // JSON pointer the error must name
  const char* message;  // words the error must contain
};

// TemplateTest is already a test fixture, so the parameter comes in through the interface class;
// TestWithParam would bring in a second Test base.
class TemplateErrorTest : public TemplateTest, public ::testing::WithParamInterface<ErrorCase> {};

TEST_P(TemplateErrorTest, NamesTemplateAndPathAndLeavesNothingBehind) {
  const ErrorCase& c = GetParam();
  // Serves as parent for the failed build, so anything left over would show up as its child.
  GameObject* holder = engine.CreateObject("Holder");
  try {
    Build(c.json, holder);
    FAIL() << "expected a TemplateError";
  } catch (const TemplateError& e) {
    std::string what = e.what();
    EXPECT_EQ(e.path(), c.path);
    EXPECT_NE(what.find("template \"test\""), std::string::npos) << what;
    EXPECT_NE(what.find(c.message), std::string::npos) << what;
  }
  EXPECT_EQ(holder->childCount(), 0u);
  // No Mover may wake before the whole template has proved sound, even where the fault lies in a
  // later part of it.
  EXPECT_EQ(Mover::s_Awakes, 0);
  engine.Frame(0.02f);  // nothing half-built is left to update
}

// Paths point at the exact spot, such as "/children/0/nmae" for a misspelt key, and at the absent
// key itself when the type is missing. A bad element in a list of numbers is named in the message,
// with the path ending at the field; in a list of references the index is part of the path. A
// document that is not an object, or not JSON, gives an empty path. 1e300 fits a double but not a
// float.
INSTANTIATE_TEST_SUITE_P(
    Cases, TemplateErrorTest,
    ::testing::Values(
        ErrorCase{"MalformedJson", R"({"name": )", "", "not valid JSON"},
        ErrorCase{"TopIsNotAnObject", R"([1, 2])", "", "must be an object"},
        ErrorCase{"UnknownComponent", R"({"children": [{"components": [{"type": "Nope"}]}]})",
                  "/children/0/components/0/type", "unknown component type \"Nope\""},
        ErrorCase{"UnknownField", R"({"components": [{"type": "Mover", "fields": {"sped": 1}}]})",
                  "/components/0/fields/sped", "unknown field of Mover"},
        ErrorCase{"WrongType", R"({"components": [{"type": "Mover", "fields": {"speed": "fast"}}]})",
                  "/components/0/fields/speed", "expected a number"},
        ErrorCase{"FractionalInteger", R"({"components": [{"type": "Mover", "fields": {"count": 1.5}}]})",
                  "/components/0/fields/count", "expected an integer"},
        ErrorCase{"ShortVector", R"({"components": [{"type": "Mover", "fields": {"offset": [1]}}]})",
                  "/components/0/fields/offset", "expected a vector"},
        ErrorCase{"BadListElement", R"({"components": [{"type": "Mover", "fields": {"ids": [1, "x"]}}]})",
                  "/components/0/fields/ids", "element 1"},
        ErrorCase{"BadColour", R"({"components": [{"type": "Mover", "fields": {"tint": "#12"}}]})",
                  "/components/0/fields/tint", "expected a colour"},
        ErrorCase{"BrokenReference",
                  R"({"components": [{"type": "Mover", "fields": {"target": {"ref": "Gone"}}}]})",
                  "/components/0/fields/target", "no such object"},
        ErrorCase{"ReferenceWithoutComponent",
                  R"({"components": [{"type": "Mover", "fields": {"partner": {"ref": "C"}}}],
                      "children": [{"name": "C"}]})",
                  "/components/0/fields/partner", "has no Mover"},
        ErrorCase{"BrokenListReference",
                  R"({"components": [{"type": "Mover", "fields": {"stops": [null, {"ref": "X/Y"}]}}]})",
                  "/components/0/fields/stops/1", "no such object"},
        ErrorCase{"ReferenceAsText",
                  R"({"components": [{"type": "Mover", "fields": {"target": "C"}}]})",
                  "/components/0/fields/target", "expected a reference"},
        ErrorCase{"ExternalInATemplate",
                  R"({"components": [{"type": "Mover", "fields": {"target": {"external": 0}}}]})",
                  "/components/0/fields/target", "external reference"},
        ErrorCase{"UnknownObjectProperty", R"({"children": [{"nmae": "x"}]})", "/children/0/nmae",
                  "unknown object property"},
        ErrorCase{"UnknownTransformProperty", R"({"transform": {"position": [1, 2]}})",
                  "/transform/position", "unknown transform property"},
        ErrorCase{"ChildrenNotAList", R"({"children": {"name": "x"}})", "/children", "expected a list"},
        ErrorCase{"MissingType", R"({"components": [{"fields": {}}]})", "/components/0/type",
                  "expected the component type name"},
        ErrorCase{"HugeNumber", R"({"components": [{"type": "Mover", "fields": {"speed": 1e300}}]})",
                  "/components/0/fields/speed", "out of range"}),
    [](const ::testing::TestParamInfo<ErrorCase>& info) { return std::string(info.param.label); });

TEST_F(TemplateTest, MissingRegistryIsAnErrorNotACrash) {
  Engine bare;
  // "{}" is a valid template with no components, so the missing registry alone causes the error.
  EXPECT_THROW(Instantiate(bare, ObjectTemplate::Parse("t", "{}")), TemplateError);
  // The cast gives the null a type, which lets the compiler choose the overload that takes an
  // object pointer.
  EXPECT_THROW(Instantiate(static_cast<GameObject*>(nullptr)), TemplateError);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {
TEST(TemplateFile, LoadNamesTheTemplateAfterTheFileAndReportsAMissingOne) {
  // The process id keeps test runs that share a temporary folder out of each other's files.
  std::string dir = ::testing::TempDir() + "/template_file_" + std::to_string(::getpid());
  std::filesystem::create_directories(dir);
  // The unnamed stream is destroyed at the end of this statement, which writes and closes the file
  // before it is loaded.
  std::ofstream(dir + "/main_level_3.json") << R"({"name": "L"})";
  // The template's name is the file's, without folder or extension; the "L" inside names the
  // object.
  EXPECT_EQ(ObjectTemplate::Load(dir + "/main_level_3.json").name(), "main_level_3");
  EXPECT_THROW(ObjectTemplate::Load(dir + "/absent.json"), TemplateError);
  // A failed expectation does not end the test, so the clean-up is still reached.
  std::filesystem::remove_all(dir);
}
}  // namespace
}  // namespace engine
