/*
 * Runs script commands that find widgets by their path in the scene, then tap, drag or list them.
 * The fixture builds a small canvas on a half-size screen, registers the commands with the script
 * driver and points their reports at the same error stream the scripts use. A tap passes through
 * the application's frames like real input, so a widget that is covered, hidden or disabled does
 * not react. Such a tap is reported but does not stop the script, whereas a bad path or argument
 * does.
 */
#include "platform/headless/widget_commands.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/headless/script_driver.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "platform/ui/vertical_layout_group.h"

namespace platform {
namespace {

// A 540 × 960 screen (half the reference size) with Canvas/HUD/Shop, a label, a toggle and a list.
class WidgetCommandsTest : public ::testing::Test {
 protected:
  // The commands must be registered before the first script runs, or the driver would not know
  // them. Positions below are offsets from the middle of the parent in canvas units, with y
  // pointing up.
  void SetUp() override {
    RegisterWidgetCommands(driver, err);
    Scene& scene = engine.GetScene();
    SceneObject& canvas = scene.CreateObject("Canvas");
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<CanvasScaler>();
    canvas.AddComponent<RectTransform>();
    // Fills the whole reference area of 1080 × 1920, so positions inside it are measured from the
    // middle of the screen.
    hud = &Rect(canvas, "HUD", {0, 0}, {1080, 1920});
    shop = &Widget(*hud, "Shop", {300, 700}, {200, 200}).AddComponent<Button>();
    shop->onClick.AddListener([this] { ++clicks; });
    auto& label = Rect(*hud, "Gold", {-300, 800}, {300, 80}).AddComponent<Text>();
    label.text = "1,250";
    tab = &Widget(*hud, "Tab", {-300, 0}, {200, 100}).AddComponent<Toggle>();
    SceneObject& list = Widget(*hud, "List", {0, -500}, {600, 400});
    scroll = &list.AddComponent<ScrollRect>();
    SceneObject& content = Rect(list, "Content", {0, 0}, {600, 0});
    auto* rt = content.GetComponent<RectTransform>();
    // Anchor and pivot both sit at the top centre, so the content hangs from the top edge of the
    // list and extends downwards.
    rt->SetAnchor({0.5f, 1});
    rt->pivot = {0.5f, 1};
    content.AddComponent<VerticalLayoutGroup>();
    scroll->content = content.Ref();
    // Ten items of 100 units are taller together than the 400-unit list, which leaves something to
    // scroll and puts the last items out of view.
    for (int i = 0; i < 10; ++i) Widget(content, ("Item" + std::to_string(i)).c_str(), {0, 0}, {600, 100});
  }

  SceneObject& Rect(SceneObject& parent, const char* name, Vector2 position, Vector2 size) {
    SceneObject& o = engine.GetScene().CreateObject(name, &parent);
    auto& rt = o.AddComponent<RectTransform>();
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    return o;
  }
  // Differs from Rect by the Image, which gives the object something to hit; the cover used in a
  // later test blocks taps this way.
  SceneObject& Widget(SceneObject& parent, const char* name, Vector2 position, Vector2 size) {
    SceneObject& o = Rect(parent, name, position, size);
    o.AddComponent<Image>();
    return o;
  }
  // Clears both streams but keeps the scene and the click count, so tests with several scripts
  // build on what came before.
  int Run(const std::string& script) {
    std::istringstream in(script);
    out.str("");
    err.str("");
    return driver.Run(in, out, err);
  }

  // The order matters: the application refers to the engine and the backend, and the driver refers
  // to the application, so each is declared after what it uses.
  Engine engine{EngineConfig{}, nullptr};
  HeadlessBackend backend{{540, 960}};
  Application app{engine, backend};
  ScriptDriver driver{app, backend};
  std::ostringstream out, err;
  SceneObject* hud = nullptr;
  Button* shop = nullptr;
  Toggle* tab = nullptr;
  ScrollRect* scroll = nullptr;
  int clicks = 0;
};

TEST_F(WidgetCommandsTest, TapUiClicksTheWidgetAtItsPath) {
  EXPECT_EQ(Run("tap-ui Canvas/HUD/Shop\ntap-ui Canvas/HUD/Tab\n"), 0) << err.str();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(tab->IsOn());
  EXPECT_EQ(err.str(), "");
}

TEST_F(WidgetCommandsTest, WhyATapReachesNothingIsReportedAndTheTapStillHappens) {
  struct Case {
    const char* what;
    std::function<void()> setUp;
    const char* report;
  };
  // Each entry puts the shop button into one state that stops a tap. The cover is a later sibling
  // with the same centre and twice the size, so it lies over the whole button.
  std::vector<Case> cases = {
      {"not interactable", [this] { shop->SetInteractable(false); }, "'Canvas/HUD/Shop' is not interactable"},
      {"covered", [this] { Widget(*hud, "Cover", {300, 700}, {400, 400}); }, "is covered by Canvas/HUD/Cover"},
      {"hidden", [this] { shop->Object().SetActive(false); }, "'Canvas/HUD/Shop' is hidden"},
  };
  for (const Case& c : cases) {
    c.setUp();
    EXPECT_EQ(Run("tap-ui Canvas/HUD/Shop\n"), 0) << c.what;
    EXPECT_NE(err.str().find(c.report), std::string::npos) << c.what << ": " << err.str();
    EXPECT_EQ(clicks, 0) << c.what;
    EXPECT_GT(engine.clock.FrameCount(), 0) << c.what << ": the tap still ran its frames";
    // Undoes whichever state the case set up, so that the next one starts with a button that
    // works.
    shop->SetInteractable(true);
    shop->Object().SetActive(true);
    if (SceneObject* cover = hud->FindChild("Cover")) engine.GetScene().Destroy(cover);
    // Destroyed objects are released at the end of a frame, so one is run here to be rid of the
    // cover before the next case.
    app.RunFrame(1.0 / 60);
  }
}

TEST_F(WidgetCommandsTest, BadPathsAndArgumentsStopTheScript) {
  for (const char* script : {"tap-ui Canvas/HUD/Nothing\n", "tap-ui Nowhere\n", "tap-ui\n", "drag-ui Canvas/HUD/List 0\n",
                             "drag-ui Canvas/HUD/List 0 abc\n", "tap-ui Canvas\n" /* no RectTransform is fine: it has one */}) {
    int code = Run(script);
    // The one script in the list that must succeed: the canvas has a rectangle of its own, so it
    // can be tapped like a widget.
    if (std::string(script) == "tap-ui Canvas\n") {
      EXPECT_EQ(code, 0) << err.str();
      continue;
    }
    EXPECT_EQ(code, 2) << script;
    EXPECT_NE(err.str().find("script line 1"), std::string::npos) << script;
  }
}

TEST_F(WidgetCommandsTest, DragUiScrollsAList) {
  // Screen y grows downwards, so -150 drags up, which moves the content up and makes the scroll
  // offset positive.
  EXPECT_EQ(Run("drag-ui Canvas/HUD/List 0 -150\n"), 0) << err.str();
  // 150 screen pixels at half scale are 300 canvas units; inertia may add a little.
  EXPECT_GE(scroll->Offset().y, 299.0f);
  // Inertia must not carry the list past its end.
  EXPECT_LE(scroll->Offset().y, scroll->MaxOffset().y);
}

TEST_F(WidgetCommandsTest, DumpUiListsVisibleWidgetsWithTheirState) {
  tab->SetIsOn(true);
  EXPECT_EQ(Run("dump ui\n"), 0) << err.str();
  auto json = nlohmann::json::parse(out.str());
  const auto& ui = json.at("ui");
  // Looks an entry up by its full path and returns a null value if there is none. Calling value()
  // on null throws, so a missing widget fails the test instead of quietly yielding the default.
  auto find = [&](const std::string& path) {
    for (const auto& w : ui) {
      if (w.at("path") == path) return w;
    }
    return nlohmann::json();
  };
  auto gold = find("Canvas/HUD/Gold");
  EXPECT_EQ(gold.value("kind", ""), "Text");
  EXPECT_EQ(gold.value("text", ""), "1,250");
  // The rectangle checked below is left, top, width and height in screen pixels. The button's
  // centre is at 270 + 150 = 420 across and 480 - 350 = 130 down, and half its size of 100 is
  // taken off each, giving 370 and 80.
  auto shopEntry = find("Canvas/HUD/Shop");
  EXPECT_EQ(shopEntry.value("kind", ""), "Button");
  EXPECT_EQ(shopEntry.value("interactable", false), true);
  // 200 units at half scale, centred 300 right and 700 up of the middle of 540 × 960.
  EXPECT_EQ(shopEntry.at("rect"), (nlohmann::json{370, 80, 100, 100}));
  EXPECT_EQ(find("Canvas/HUD/Tab").value("on", false), true);
  // At 100 units each, only the first few items fit into the 400-unit list, so the tenth lies
  // outside it. Clipped widgets are still listed, with a flag, unlike hidden ones.
  EXPECT_EQ(find("Canvas/HUD/List/Content/Item9").value("clipped", false), true);
  EXPECT_FALSE(find("Canvas/HUD/List/Content/Item0").contains("clipped"));

  shop->Object().SetActive(false);
  EXPECT_EQ(Run("dump ui\n"), 0);
  EXPECT_EQ(out.str().find("Canvas/HUD/Shop"), std::string::npos) << "hidden widgets are left out";
}

TEST_F(WidgetCommandsTest, ScreenshotsNeedADrawingBackend) {
  // The headless backend draws nothing, so the command is refused and the message names the option
  // to use instead.
  EXPECT_EQ(Run("screenshot out.png\n"), 2);
  EXPECT_NE(err.str().find("--screenshot-script"), std::string::npos);
}

TEST(FindObjectByPath, RootsByNameThenChildren) {
  Scene scene;
  SceneObject& a = scene.CreateObject("A");
  SceneObject& b = scene.CreateObject("B", &a);
  SceneObject& other = scene.CreateObject("A");  // a second root of the same name
  SceneObject& c = scene.CreateObject("C", &other);
  // Being inactive must not keep an object from being found, or a script could not be told that
  // its target is hidden.
  b.SetActive(false);
  EXPECT_EQ(FindObjectByPath(scene, "A"), &a);
  EXPECT_EQ(FindObjectByPath(scene, "A/B"), &b);
  // The first root named A has no child C, so the search has to go on to the second root of that
  // name. The bare path "A" still gives the first one.
  EXPECT_EQ(FindObjectByPath(scene, "A/C"), &c);
  EXPECT_EQ(FindObjectByPath(scene, "A/D"), nullptr);
  EXPECT_EQ(FindObjectByPath(scene, ""), nullptr);
}

}  // namespace
}  // namespace platform
