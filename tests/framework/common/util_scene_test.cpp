/*
 * Tests whether a pointer position belongs to the interface, and a helper that sets the layer of a
 * whole object tree. The short form of IsUIObject reads the pointer from the engine and also knows
 * screen widgets; the form with a position and screen size looks at colliders alone. Input
 * therefore has to pass through BeginFrame, and for widgets also through layout and pointer
 * processing, before the short form is asked. The fixture places a camera and offers helpers for
 * box elements and pointer moves.
 */
#include "framework/common/util_scene.h"

#include "engine_fixture.h"
#include "platform/scene/box_collider.h"
#include "platform/scene/camera.h"
#include "platform/scene/layer_table.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"

namespace {

// A 1080×1920 screen over an interface camera at the origin with an orthographic size of 10:
// the screen centre (540, 960) looks at world (0, 0).
class IsUIObjectTest : public EngineFixture {
 protected:
  void SetUp() override {
    platform::SceneObject& cameraObject = Scene().CreateObject("UICamera");
    // Behind the z of 0 and 5 used for elements, so these lie in front of the camera.
    cameraObject.SetPosition({0, 0, -10});
    camera = &cameraObject.AddComponent<platform::Camera>();
    // Half the visible height, so 1920 pixels span 20 world units, or 96 pixels per unit.
    camera->orthographicSize = 10;
  }

  // The box is 2 units wide around the position and so reaches 1 unit, or 96 pixels, to each side.
  platform::SceneObject& Element(const char* name, int layer, platform::Vector3 at) {
    platform::SceneObject& o = Scene().CreateObject(name);
    o.SetLayer(layer);
    o.SetPosition(at);
    o.AddComponent<platform::BoxCollider>().size = {2, 2};
    return o;
  }

  // The move must be followed by BeginFrame so that the one-argument IsUIObject sees the new
  // position in this frame.
  void PointAt(platform::Vector2 screen) {
    engine.input.PointerMove(screen);
    engine.input.BeginFrame();
  }

  platform::Camera* camera = nullptr;
  static constexpr platform::Vector2 kCentre{540, 960};
  static constexpr platform::Vector2 kScreen{1080, 1920};
};

TEST_F(IsUIObjectTest, PointerOverAnElementOnTheUILayerIsOverTheInterface) {
  Element("button", platform::LayerTable::kUI, {0, 0, 0});
  PointAt(kCentre);
  EXPECT_TRUE(UtilScene::IsUIObject(*camera));
}

TEST_F(IsUIObjectTest, PointerBesideEveryElementIsNot) {
  Element("button", platform::LayerTable::kUI, {0, 0, 0});
  PointAt({kCentre.x + 200, kCentre.y});  // 200 px = 2.08 world units to the right
  EXPECT_FALSE(UtilScene::IsUIObject(*camera));
  // The screen corner lies 10 units from the centre vertically, far outside the box.
  EXPECT_FALSE(UtilScene::IsUIObject(*camera, {0, 0}, kScreen));
}

TEST_F(IsUIObjectTest, AHitOnAnotherLayerIsNotTheInterface) {
  Element("building", Scene().Layers().NameToLayer("Buildings"), {0, 0, 0});
  EXPECT_FALSE(UtilScene::IsUIObject(*camera, kCentre, kScreen));
}

TEST_F(IsUIObjectTest, AnyHitOnTheUILayerCountsEvenBehindAnotherLayer) {
  Element("world label", Scene().Layers().NameToLayer("Buildings"), {0, 0, 0});
  // At z 5 the panel is farther from the camera than the label at 0, so a check that stopped at
  // the nearest hit would answer false.
  Element("panel", platform::LayerTable::kUI, {0, 0, 5});
  EXPECT_TRUE(UtilScene::IsUIObject(*camera, kCentre, kScreen));
}

TEST_F(IsUIObjectTest, ElementsTheCameraDoesNotDrawAreNotHit) {
  Element("button", platform::LayerTable::kUI, {0, 0, 0});
  // The mask has one bit per layer. Leaving just the default layer's bit takes the interface layer
  // out of the camera's view while the collider stays in place.
  camera->cullingMask = 1u << platform::LayerTable::kDefault;
  EXPECT_FALSE(UtilScene::IsUIObject(*camera, kCentre, kScreen));
}

TEST_F(IsUIObjectTest, HiddenElementsAreNotHit) {
  Element("button", platform::LayerTable::kUI, {0, 0, 0}).SetActive(false);
  EXPECT_FALSE(UtilScene::IsUIObject(*camera, kCentre, kScreen));
}

// A screen widget under the pointer is the interface without any collider, and a press that began
// on one stays the interface's while the finger slides off it, until its release frame is over.
TEST_F(IsUIObjectTest, ScreenWidgetsAndPressesThatBeganOnThemAreTheInterface) {
  platform::SceneObject& canvas = Scene().CreateObject("Canvas");
  canvas.AddComponent<platform::Canvas>();
  canvas.AddComponent<platform::RectTransform>();
  platform::SceneObject& panel = Scene().CreateObject("Panel", &canvas);
  panel.AddComponent<platform::RectTransform>().sizeDelta = {200, 200};
  panel.AddComponent<platform::Image>();
  // One engine frame for input and interface. Layout comes before pointer processing because a
  // widget needs its place on the screen before a pointer can be tested against it.
  auto frame = [&] {
    engine.input.BeginFrame();
    engine.ui.Layout(Scene(), kScreen);
    engine.ui.ProcessPointer(engine.input);
  };
  engine.input.PointerMove(kCentre);
  frame();
  EXPECT_TRUE(UtilScene::IsUIObject(*camera));
  EXPECT_FALSE(UtilScene::IsUIObject(*camera, kCentre, kScreen)) << "the collider-only form sees no widget";

  engine.input.PointerDown(kCentre);
  frame();
  // Well outside the 200 by 200 panel, so from here on the press alone ties the pointer to the
  // interface.
  engine.input.PointerMove({10, 10});
  frame();
  EXPECT_TRUE(UtilScene::IsUIObject(*camera)) << "slid off, still the interface's press";
  engine.input.PointerUp({10, 10});
  frame();
  EXPECT_TRUE(UtilScene::IsUIObject(*camera));
  // One more frame without new input ends the release frame, and with it the interface's claim.
  frame();
  EXPECT_FALSE(UtilScene::IsUIObject(*camera));
  engine.input.PointerDown({10, 10});
  frame();
  EXPECT_FALSE(UtilScene::IsUIObject(*camera)) << "a press on the world is the world's";
}

using SetLayerRecursivelyTest = EngineFixture;

TEST_F(SetLayerRecursivelyTest, ReachesEveryDescendantIncludingHiddenOnes) {
  platform::SceneObject& root = Scene().CreateObject("root");
  platform::SceneObject& child = Scene().CreateObject("child", &root);
  // Sits in the middle of the chain, so a walk that skipped inactive objects would miss the
  // grandchild below it too.
  platform::SceneObject& hidden = Scene().CreateObject("hidden", &child);
  hidden.SetActive(false);
  platform::SceneObject& grandchild = Scene().CreateObject("grandchild", &hidden);
  platform::SceneObject& outsider = Scene().CreateObject("outsider");

  UtilScene::SetLayerRecursively(root, 9);
  for (platform::SceneObject* o : {&root, &child, &hidden, &grandchild}) EXPECT_EQ(o->Layer(), 9) << o->Name();
  EXPECT_EQ(outsider.Layer(), 0);
}

}  // namespace
