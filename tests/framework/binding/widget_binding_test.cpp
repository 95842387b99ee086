/*
 * Checks the bindings that feed UI widgets: text, rich text, images, fills, toggles and buttons.
 * Most widgets come from JSON through Widget and Build, while toggles and buttons are assembled in
 * code by CodeWidget. A test then sets a context value and reads the widget's public state. Most
 * effects are visible straight after SetValue; the animated fill needs frames to move, so that
 * test steps them by hand.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/binding/button_state_binding.h"
#include "framework/binding/image_fill_binding.h"
#include "framework/binding/rich_text_binding.h"
#include "framework/binding/toggle_binding.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"
#include "platform/ui/toggle.h"
#include "tests/framework/binding/binding_fixture.h"

namespace {

using nlohmann::json;

class WidgetBindingTest : public BindingFixture {
 protected:
  void SetUp() override {
    // Width and height differ, so swapping them would show in the native size test.
    WriteResource("Sprites/icon_gold.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="48"></svg>)");
  }
  // Describes an object with a RectTransform, the widget and its binding, in that order. The
  // explicit json{} and json::array() calls matter, because nlohmann::json otherwise decides from
  // the shape of the braces whether a list is an object or an array.
  json Widget(const std::string& name, const char* widget, json binding, json children = json::array()) {
    return Node(name, json::array({json{{"type", "RectTransform"}}, json{{"type", widget}}, binding}), std::move(children));
  }
  // A widget built in code (selectables set their tint while loading, before their object is
  // attached), with its binding following `path` from the next frame.
  template <class TWidget, class TBinding>
  TWidget& CodeWidget(const std::string& name, const std::string& path) {
    platform::SceneObject& object = Scene().CreateObject(name, canvas);
    object.AddComponent<platform::RectTransform>();
    auto& widget = object.AddComponent<TWidget>();
    // The path must be set before the frame below, in which the binding begins to follow it.
    object.AddComponent<TBinding>().path = path;
    RunFrame();
    return widget;
  }
  // Dereferences both lookups unchecked: the path must name an existing object that carries a T,
  // otherwise the test crashes instead of reporting a failure.
  template <class T>
  T& WidgetAt(const std::string& path) {
    return *canvas->FindByPath(path)->GetComponent<T>();
  }
};

TEST_F(WidgetBindingTest, TextBindingShowsValuesAsText) {
  Build({Widget("Level", "Text", {{"type", "TextBinding"}, {"path", "player.level"}})});
  auto& text = WidgetAt<platform::Text>("Level");
  context->SetValue("player.level", 12);
  EXPECT_EQ(text.text, "12");
  // The same path changes from a number to a string, and the binding accepts either type.
  context->SetValue("player.level", "MAX");
  EXPECT_EQ(text.text, "MAX");
}

TEST_F(WidgetBindingTest, RichTextPutsItsFormatAroundTheValueAndHidesWhenEmpty) {
  Build({Widget("Gold", "Text", {{"type", "RichTextBinding"}, {"path", "gold"}, {"format", "+{0}/s"}})});
  auto& text = WidgetAt<platform::Text>("Gold");
  context->SetValue("gold", "1.5k");
  EXPECT_EQ(text.text, "+1.5k/s");
  EXPECT_TRUE(text.Enabled());
  // An empty value disables the component and leaves the old text in it, as the next two checks
  // show.
  context->SetValue("gold", "");
  EXPECT_FALSE(text.Enabled());
  EXPECT_EQ(text.text, "+1.5k/s");
  context->SetValue("gold", "2");
  EXPECT_TRUE(text.Enabled());
  EXPECT_EQ(text.text, "+2/s");
}

TEST_F(WidgetBindingTest, RichTextReferencesReadTheContextAndHideAnEmptyContainer) {
  // The container beside the text: one holding the binding would stop it following while hidden.
  Build({Node("Box", json::array()), Widget("Title", "Text", {{"type", "RichTextBinding"}, {"path", "which"},
                                                              {"format", "@ui.{0}"}, {"container", "Box"}})});
  auto& text = WidgetAt<platform::Text>("Title");
  // Published before "which", so the text is already there when the reference "@ui.sorry" is
  // looked up.
  context->SetValue("ui.sorry", "SORRY!");
  context->SetValue("which", "sorry");
  EXPECT_EQ(text.text, "SORRY!");
  EXPECT_TRUE(canvas->FindChild("Box")->ActiveSelf());
  // Nothing was published under "ui.blank", and a missing value reads as an empty text.
  context->SetValue("which", "blank");
  EXPECT_FALSE(canvas->FindChild("Box")->ActiveSelf());
  context->SetValue("which", "sorry");
  EXPECT_TRUE(canvas->FindChild("Box")->ActiveSelf()) << "the container shows again with a text";
}

TEST_F(WidgetBindingTest, ImageBindingLoadsReferencesAndCanTakeTheSpritesSize) {
  Build({Widget("Icon", "Image", {{"type", "ImageBinding"}, {"path", "hud.icon"}, {"setNativeSize", true}})});
  auto& image = WidgetAt<platform::Image>("Icon");
  context->SetValue("hud.icon", "@Sprites/icon_gold");
  ASSERT_TRUE(image.sprite);
  EXPECT_EQ(image.sprite->path, "Sprites/icon_gold");
  const platform::Vector2 size = WidgetAt<platform::RectTransform>("Icon").sizeDelta;
  EXPECT_FLOAT_EQ(size.x, 64.0f);
  EXPECT_FLOAT_EQ(size.y, 48.0f);
  // A refused reference keeps the picture already shown and does not clear it.
  context->SetValue("hud.icon", "@../icon_gold");
  EXPECT_EQ(image.sprite->path, "Sprites/icon_gold");
}

TEST_F(WidgetBindingTest, AnImageBindingWithoutASpriteDrawsNothingUntilOneIsPublished) {
  // A bare Image draws a plain rectangle of its colour: a binding with nothing published yet would
  // show a white square where the picture goes.
  Build({Widget("Picture", "Image", {{"type", "ImageBinding"}, {"path", "popup.image"}}),
         Widget("House", "Image", {{"type", "BuildingImageBinding"}, {"path", "popup.house"}})});
  // Gives both bindings a frame with nothing published, so the checks see their settled state.
  RunFrame();
  const platform::SpriteRef house = engine.sprites.Load("Sprites/icon_gold");
  for (const char* name : {"Picture", "House"}) {
    SCOPED_TRACE(name);
    // The name is wrapped in std::string because comparing two const char* would compare
    // addresses, not characters.
    const std::string path = std::string("popup.") + (name == std::string("Picture") ? "image" : "house");
    auto& image = WidgetAt<platform::Image>(name);
    EXPECT_FALSE(image.sprite);
    EXPECT_FALSE(image.Enabled()) << "nothing published";
    context->SetValue(path, house);
    EXPECT_EQ(image.sprite, house);
    EXPECT_TRUE(image.Enabled());
  }
}

TEST_F(WidgetBindingTest, BuildingImageBindingShowsSpriteValues) {
  Build({Widget("House", "Image", {{"type", "BuildingImageBinding"}, {"path", "shop.0.image"}})});
  platform::SpriteRef house = engine.sprites.Load("Sprites/icon_gold");
  context->SetValue("shop.0.image", house);
  EXPECT_EQ(WidgetAt<platform::Image>("House").sprite, house);
}

TEST_F(WidgetBindingTest, ColourProgressAndToggleBindings) {
  Build({Widget("Tint", "Image", {{"type", "ImageColorBinding"}, {"path", "tint"}}),
         Widget("Bar", "Image", {{"type", "ProgressBinding"}, {"path", "bar"}})});
  // Built after the JSON tree, and the helper runs a frame, so this toggle is following its path
  // before the first value is set.
  auto& sound = CodeWidget<platform::Toggle, ToggleBinding>("Sound", "game.sfx");
  context->SetValue("tint", platform::Color32{255, 0, 0, 255});
  // Compared as Color32 because the image keeps its colour in another type.
  EXPECT_EQ(WidgetAt<platform::Image>("Tint").color.ToColor32(), (platform::Color32{255, 0, 0, 255}));
  context->SetValue("bar", 0.4f);
  EXPECT_FLOAT_EQ(WidgetAt<platform::Image>("Bar").FillAmount(), 0.4f);
  context->SetValue("game.sfx", true);
  EXPECT_TRUE(sound.IsOn());
  context->SetValue("game.sfx", false);
  EXPECT_FALSE(sound.IsOn());
}

TEST_F(WidgetBindingTest, ImageFillAnimatesToEachTargetOverItsLength) {
  Build({Widget("Xp", "Image", {{"type", "ImageFillBinding"}, {"path", "xp"}, {"fillAnimationLength", 0.5}})});
  auto& image = WidgetAt<platform::Image>("Xp");
  // A known start, so that the halfway value can be worked out.
  image.SetFillAmount(0.0f);
  context->SetValue("xp", 0.8f);
  for (int i = 0; i < 15; ++i) RunFrame();  // a quarter of a second
  // Half of the 0.5 second length covers half of the way from 0 to 0.8. One frame moves about
  // 0.027, so the tolerance of 0.02 would not hide a whole frame gained or lost.
  EXPECT_NEAR(image.FillAmount(), 0.4f, 0.02f);
  // Together 45 frames, or 0.75 seconds, run past the end, so the fill must now equal its target
  // exactly.
  for (int i = 0; i < 30; ++i) RunFrame();
  EXPECT_FLOAT_EQ(image.FillAmount(), 0.8f);
  // Clamped to a full image; the 60 frames are twice the animation length.
  context->SetValue("xp", 7.0f);
  for (int i = 0; i < 60; ++i) RunFrame();
  EXPECT_FLOAT_EQ(image.FillAmount(), 1.0f);
}

TEST_F(WidgetBindingTest, ButtonStatesSetObjectsAndInteractable) {
  Build({Node("Lock", json::array())});
  auto& button = CodeWidget<platform::Button, ButtonStateBinding>("World2", "world2");
  // Must be a reference: states added to a copy would never reach the binding. They are added
  // after its first frame, so the binding has to consult them when a value arrives.
  auto& states = canvas->FindChild("World2")->GetComponent<ButtonStateBinding>()->buttonStates;
  const platform::ObjectRef lock = canvas->FindChild("Lock")->Ref();
  // The fields are the id, the objects to show, the objects to hide and whether the button can be
  // pressed.
  states.push_back(State{"locked", {lock}, {}, false});
  states.push_back(State{"open", {}, {lock}, true});
  context->SetValue("world2", "locked");
  EXPECT_FALSE(button.Interactable());
  EXPECT_TRUE(lock.Get()->ActiveSelf());
  // An id that matches no state leaves the button as "locked" set it.
  context->SetValue("world2", "unknown");
  EXPECT_FALSE(button.Interactable());
  context->SetValue("world2", "open");
  EXPECT_TRUE(button.Interactable());
  EXPECT_FALSE(lock.Get()->ActiveSelf());
}

}  // namespace
