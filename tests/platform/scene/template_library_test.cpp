/*
 * Builds object trees from JSON templates written to a temporary folder and checks the components,
 * layers, references and nested templates that result. The fixture chains a resource folder, a
 * sprite library, a template library and a scene, and registers one extra component type to follow
 * references between objects. Further tests check ray hits and drawing order on built objects, and
 * then the camera, animator and rich text parser by themselves.
 */
#include "platform/scene/template_library.h"

#include <gtest/gtest.h>

#include <fstream>

#include "platform/core/log.h"
#include "platform/scene/animator.h"
#include "platform/scene/box_collider.h"
#include "platform/scene/camera.h"
#include "platform/scene/physics.h"
#include "platform/scene/render_list.h"
#include "platform/scene/rich_text.h"
#include "platform/scene/sprite_renderer.h"
#include "support/temp_dir.h"

namespace platform {
namespace {

using nlohmann::json;

// A component that points at another object of its template, like a tile pointing at its highlight.
class Pointer : public Component {
 public:
  ObjectRef target;
  // Records whether the reference was already filled in when Awake ran, which a look at the target
  // after building could not tell.
  bool sawTargetInAwake = false;
  void Awake() override { sawTargetInAwake = static_cast<bool>(target); }
};

class TemplateLibraryTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The picture is 200 by 100 pixels and comes out as 2 by 1 world units, so 100 pixels make one
    // unit.
    Write("Sprites/box.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100"></svg>)");
    library.Register("Pointer", [](const json& d, SceneObject&, TemplateContext& ctx) {
      auto p = std::make_unique<Pointer>();
      Pointer* raw = p.get();
      // The target may not exist yet when its component is read, so the lookup is handed over as a
      // callback. It captures the raw pointer because ownership leaves this function with the
      // returned unique_ptr. A null object gives an empty handle.
      ctx.ResolveObject(d.value("target", std::string()), [raw](SceneObject* o) { raw->target = o ? o->Ref() : ObjectRef{}; });
      return p;
    });
  }
  void Write(const std::string& path, const std::string& text) {
    auto file = dir.Path() / path;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << text;
  }

  // Members are built in this order and destroyed in reverse. Each is constructed from the ones
  // above it, so the order must stay, and the scene goes first at teardown.
  testing_support::TempDir dir;
  Resources resources{dir.Path()};
  SpriteLibrary sprites{resources};
  TemplateLibrary library{resources, sprites};
  Scene scene;
};

TEST_F(TemplateLibraryTest, BuildsTreeWithComponentsLayersAndResolvedReferences) {
  // The pointer component is listed before the children it refers to, so its path can only be
  // resolved once the tree exists.
  Write("Prefabs/house.json", R"({
    "name": "house", "layer": "Buildings", "position": [1, 2, 3],
    "components": [ {"type": "SpriteRenderer", "sprite": "Sprites/box", "order": 4},
                    {"type": "BoxCollider", "size": [2, 1]},
                    {"type": "Pointer", "target": "Sprite/ice"} ],
    "children": [ {"name": "Sprite", "children": [ {"name": "ice", "active": false} ]} ] })");
  SceneObject* house = library.Instantiate(scene, "Prefabs/house");
  ASSERT_NE(house, nullptr);
  EXPECT_EQ(house->SourceTemplate(), "Prefabs/house");
  EXPECT_EQ(scene.Layers().LayerToName(house->Layer()), "Buildings");
  EXPECT_EQ(house->Position(), (Vector3{1, 2, 3}));
  auto* sprite = house->GetComponent<SpriteRenderer>();
  ASSERT_NE(sprite, nullptr);
  ASSERT_NE(sprite->sprite, nullptr);
  EXPECT_EQ(sprite->Size(), (Vector2{2, 1}));
  EXPECT_EQ(sprite->sortingOrder, 4);
  auto* pointer = house->GetComponent<Pointer>();
  EXPECT_TRUE(pointer->sawTargetInAwake);
  // The path starts below the house itself and also reaches an inactive object, as "ice" is
  // switched off in the template.
  EXPECT_EQ(pointer->target.Get(), house->FindByPath("Sprite/ice"));
}

TEST_F(TemplateLibraryTest, MissingOrBrokenTemplateGivesNullAndNamesThePath) {
  Write("Prefabs/broken.json", "{ not json");
  LogCapture log;
  EXPECT_EQ(library.Instantiate(scene, "Prefabs/missing"), nullptr);
  EXPECT_EQ(library.Instantiate(scene, "Prefabs/broken"), nullptr);
  EXPECT_TRUE(log.Contains("'Prefabs/missing' not found"));
  EXPECT_TRUE(log.Contains("cannot read 'Prefabs/broken'"));
  // A failed template must leave nothing half built in the scene.
  EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(TemplateLibraryTest, NestedTemplatesTakeOverridesAndSelfNestingStops) {
  Write("Prefabs/spark.json", R"({"name": "spark", "components": [{"type": "ParticleEffect"}]})");
  // The name and position given beside "template" replace those of the nested template, so the
  // child is found as "partyAnim" and not as "spark".
  Write("Prefabs/fx.json", R"({"name": "fx", "children": [{"template": "Prefabs/spark", "name": "partyAnim", "position": [0, 1, 0]}]})");
  Write("Prefabs/loop.json", R"({"name": "loop", "children": [{"template": "Prefabs/loop"}]})");
  SceneObject* fx = library.Instantiate(scene, "Prefabs/fx");
  ASSERT_NE(fx, nullptr);
  SceneObject* child = fx->FindChild("partyAnim");
  ASSERT_NE(child, nullptr);
  EXPECT_EQ(child->LocalPosition(), (Vector3{0, 1, 0}));
  LogCapture log;
  // A template that contains itself would recurse without end. The nesting limit stops it, and the
  // test looks for the logged message rather than at the returned object.
  library.Instantiate(scene, "Prefabs/loop");
  EXPECT_TRUE(log.Contains("nest more than 32"));
}

TEST_F(TemplateLibraryTest, HitsComeFrontFirstAndOnlyOnAskedLayers) {
  // Builds the template as a JSON value in memory, so no file is needed and each call can vary the
  // name, layer, sorting order and position.
  auto make = [&](const char* name, const char* layer, int order, Vector3 at) {
    json d = {{"name", name}, {"layer", layer}, {"position", {at.x, at.y, at.z}},
              {"components", {{{"type", "SpriteRenderer"}, {"sprite", "Sprites/box"}, {"order", order}},
                              {{"type", "BoxCollider"}, {"size", {2, 2}}}}}};
    return library.InstantiateJson(scene, d, nullptr);
  };
  make("back", "Buildings", 1, {0, 0, 0});
  make("front", "Buildings", 5, {0.5f, 0, 0});
  make("ground", "Terrain", 0, {0, 0, 0});
  std::uint32_t mask = scene.Layers().Mask({"Buildings"});
  // The ray passes x 0.2, y 0.2, which lies inside all three boxes. The mask drops the ground, and
  // sorting order 5 comes ahead of 1.
  auto hits = RaycastAll(scene, {{0.2f, 0.2f, -10}, Vector3::Forward()}, mask);
  ASSERT_EQ(hits.size(), 2u);
  EXPECT_EQ(hits[0].object->Name(), "front");
  EXPECT_EQ(hits[1].object->Name(), "back");
  EXPECT_FALSE(Raycast(scene, {{5, 5, -10}, Vector3::Forward()}, mask));

  // With every layer bit set all three sprites are listed, in drawing order: 0, 1, then 5. That is
  // the reverse of the hit order, since what is drawn last ends up on top.
  auto drawn = BuildRenderList(scene, 0xffffffffu);
  ASSERT_EQ(drawn.size(), 3u);
  EXPECT_EQ(drawn.front().object->Name(), "ground");
  EXPECT_EQ(drawn.back().object->Name(), "front");
}

TEST(Camera, ScreenAndWorldPointsRoundTrip) {
  Scene scene;
  SceneObject& o = scene.CreateObject("cam");
  o.SetPosition({10, 5, -10});
  auto& cam = o.AddComponent<Camera>();
  cam.orthographicSize = 8;
  Vector2 screen{720, 1280};
  Vector3 centre = cam.ScreenToWorldPoint({360, 640}, screen);
  // The middle of the screen maps to the camera's own position, including its z of -10.
  EXPECT_EQ(centre, (Vector3{10, 5, -10}));
  Vector3 top = cam.ScreenToWorldPoint({360, 0}, screen);
  EXPECT_FLOAT_EQ(top.y, 13.0f);  // half the height is the orthographic size, y grows upwards
  // The screen's 1280 pixels show 16 units, so one unit is 80 pixels. The point lies 2 right of
  // and 2 below the camera, which gives pixel (520, 800).
  Vector2 back = cam.WorldToScreenPoint({12, 3, 0}, screen);
  Vector3 again = cam.ScreenToWorldPoint(back, screen);
  EXPECT_NEAR(again.x, 12, 1e-4);
  EXPECT_NEAR(again.y, 3, 1e-4);
}

TEST(Animator, TriggersAreCountedAndClipsReturnToRest) {
  Scene scene;
  auto& a = scene.CreateObject("a").AddComponent<Animator>();
  a.clips["Spawn"] = AnimationClip{{{0, {}, 0.5f, 0}, {0.2f, {}, 1.2f, 0}, {0.4f, {}, 1.0f, 0}}, false};
  a.SetTrigger("idle");
  a.SetTrigger("Spawn");
  EXPECT_EQ(a.TriggerCount("Spawn"), 1);
  EXPECT_EQ(a.LastTrigger(), "Spawn");
  a.Advance(0.1f);
  // 0.1 s is halfway between the keys at 0 and 0.2 s, so the scale is halfway from 0.5 to 1.2,
  // which is 0.85.
  EXPECT_NEAR(a.CurrentPose().scale, 0.85f, 1e-4);
  // This brings the time to 0.6 s, past the last key at 0.4 s, so the clip is over.
  a.Advance(0.5f);
  EXPECT_TRUE(a.CurrentClip().empty());
  EXPECT_FLOAT_EQ(a.CurrentPose().scale, 1.0f);
}

struct RichCase {
  const char* text;
  std::vector<std::pair<std::string, Color32>> runs;
};

TEST(RichText, SplitsColourRunsAndKeepsBrokenTagsAsText) {
  const Color32 white{255, 255, 255, 255};
  // Six hex digits give an opaque colour and eight add alpha, with 80 read as 128. A closing tag
  // returns to the colour around it, so "c" takes the colour of "a" again. A tag with a bad colour
  // stays in the text together with its closing tag.
  const RichCase cases[] = {
      {"plain", {{"plain", white}}},
      {"<color=#03ca2e>+5</color> gold", {{"+5", {3, 202, 46, 255}}, {" gold", white}}},
      {"<color=#A266FBFF>a<color=#ff000080>b</color>c</color>",
       {{"a", {162, 102, 251, 255}}, {"b", {255, 0, 0, 128}}, {"c", {162, 102, 251, 255}}}},
      {"<color=#zz>x</color>", {{"<color=#zz>x</color>", white}}},
  };
  for (const auto& c : cases) {
    auto runs = ParseRichText(c.text, Color::White());
    // Stops the test on a wrong count, because the loop below indexes both lists with the same
    // number.
    ASSERT_EQ(runs.size(), c.runs.size()) << c.text;
    for (std::size_t i = 0; i < runs.size(); ++i) {
      EXPECT_EQ(runs[i].text, c.runs[i].first) << c.text;
      EXPECT_EQ(runs[i].color.ToColor32(), c.runs[i].second) << c.text;
    }
  }
  EXPECT_EQ(StripRichText("<color=#ffffff>12</color>k"), "12k");
}

}  // namespace
}  // namespace platform
