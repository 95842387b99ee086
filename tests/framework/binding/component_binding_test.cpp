/*
 * Checks how bindings in a scene tree work out their context path, find a context and receive
 * values. A test describes a tree in JSON, builds it through the fixture, publishes values on a
 * context and compares what a recording binding was shown with an expected list. Values set before
 * the build are picked up during setup, and later ones arrive as change notifications. The order
 * of building, publishing and switching objects on or off therefore decides which deliveries are
 * recorded.
 */
#include "framework/binding/component_binding.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/binding/context_component.h"
#include "framework/binding/root_path_component.h"
#include "tests/framework/binding/binding_fixture.h"

namespace {

using Texts = std::vector<std::string>;
using nlohmann::json;

json Root(const std::string& name, const std::string& rootPath, json children) {
  return Node(name, {{{"type", "RootPathComponent"}, {"rootPath", rootPath}}}, std::move(children));
}
// Keys in extra are merged last, so they add to the component, as indexPath does, or replace its
// type or path.
json RecordingText(const std::string& name, const std::string& path, json extra = json::object()) {
  json component = {{"type", "RecordingBinding"}, {"path", path}};
  component.update(extra);
  return Node(name, {component});
}

class ComponentBindingTest : public BindingFixture {};

struct PathCase {
  const char* outer;
  const char* inner;
  const char* path;
  const char* expected;
};

class PathResolutionTest : public BindingFixture, public ::testing::WithParamInterface<PathCase> {};

// With "ui", "popup" and "label", the inner root gives "popup.label" and the outer one then gives
// "ui.popup.label".
TEST_P(PathResolutionTest, RootPathsAboveArePrefixedNearestFirst) {
  const PathCase c = GetParam();
  Build({Root("Outer", c.outer, {Root("Inner", c.inner, {RecordingText("Label", c.path)})})});
  EXPECT_EQ(Get<RecordingBinding>("Outer/Inner/Label").ContextPath(), c.expected);
}

// An empty part adds no separator: "ui", "" and "label" give "ui.label". A doubled dot would
// matter, because a context treats the empty segment as a node of its own.
INSTANTIATE_TEST_SUITE_P(Cases, PathResolutionTest,
                         ::testing::Values(PathCase{"ui", "popup", "label", "ui.popup.label"},
                                           PathCase{"", "popup", "label", "popup.label"},
                                           PathCase{"ui", "", "label", "ui.label"},
                                           PathCase{"ui", "popup", "", "ui.popup"},
                                           PathCase{"", "", "label", "label"},
                                           PathCase{"shop.building_item.3", "", "price", "shop.building_item.3.price"}));

TEST_F(ComponentBindingTest, ShowsTheCurrentValueAtOnceAndEveryChangeAfter) {
  context->SetValue("ui.popup.title", "HELLO");
  Build({Root("Popup", "ui.popup", {RecordingText("Title", "title")})});
  auto& title = Get<RecordingBinding>("Popup/Title");
  EXPECT_EQ(title.shown, (Texts{"HELLO"}));
  context->SetValue("ui.popup.title", "SORRY!");
  // Publishing an equal value is no change, so "SORRY!" is expected once.
  context->SetValue("ui.popup.title", "SORRY!");
  EXPECT_EQ(title.shown, (Texts{"HELLO", "SORRY!"}));
}

TEST_F(ComponentBindingTest, ADisabledBindingIsNotUpdatedAndCatchesUpWhenEnabled) {
  Build({RecordingText("Label", "player.level")});
  auto& label = Get<RecordingBinding>("Label");
  // Drops whatever setup delivered, so the check below sees just the updates made while the object
  // is inactive.
  label.shown.clear();
  label.Object().SetActive(false);
  context->SetValue("player.level", 3);
  EXPECT_TRUE(label.shown.empty());
  label.Object().SetActive(true);
  EXPECT_EQ(label.shown, (Texts{"3"}));
}

// Setup still completes without a context, and the binding is shown nothing at all, not even an
// empty text.
TEST_F(ComponentBindingTest, WithoutAReachableContextABindingStaysBlank) {
  Build({RecordingText("Label", "player.level")}, "nosuchcontext");
  auto& label = Get<RecordingBinding>("Label");
  EXPECT_TRUE(label.Inited());
  EXPECT_EQ(label.GetBindingObject(), nullptr);
  EXPECT_TRUE(label.shown.empty());
}

TEST_F(ComponentBindingTest, AContextRegisteredLaterReachesBindingsThatWereBlank) {
  Build({RecordingText("Label", "player.level")}, "late");
  auto late = std::make_shared<Context>("late");
  late->SetValue("player.level", 9);
  ASSERT_TRUE(ContextManager::Inst().RegisterContext(late));
  // Registering alone is not relied on to reach the waiting component; the refresh hands it the
  // context, and its bindings then read the 9 already stored.
  ContextManager::Inst().RefreshContextComponents();
  EXPECT_EQ(Get<RecordingBinding>("Label").shown, (Texts{"9"}));
  EXPECT_EQ(canvas->GetComponent<ContextComponent>()->GetContextName(), "late");
  // The registry is shared by the whole test program, so the context must be taken out again. The
  // scene goes first, so its bindings are gone before their context leaves the registry.
  Scene().DestroyAll();
  ContextManager::Inst().DeregisterContext("late");
}

// Both contexts hold a value at "item.name", so the text shown tells which one the new binding
// used.
TEST_F(ComponentBindingTest, TheContextComesFromTheNearestBindingAboveWhenItHasOne) {
  auto other = std::make_shared<Context>("other");
  other->SetValue("item.name", "from other");
  context->SetValue("item.name", "from the canvas");
  Build({Node("Item", {{{"type", "RecordingBinding"}, {"path", "item"}}})});
  auto& item = Get<RecordingBinding>("Item");
  // Set before the row is instantiated, so the bindings created below it find this context during
  // their own setup.
  item.SetContext(other);
  engine.templates.InstantiateJson(Scene(), Root("Row", "item", {RecordingText("Name", "name")}), &item.Object());
  auto& name = Get<RecordingBinding>("Item/Row/Name");
  EXPECT_EQ(name.ComponentContext(), other);
  EXPECT_EQ(name.shown, (Texts{"from other"}));
}

TEST_F(ComponentBindingTest, MovingToAnotherPathFollowsTheNewNodeAndRedelivers) {
  context->SetValue("a", "first");
  context->SetValue("b", "second");
  Build({RecordingText("Label", "a")});
  auto& label = Get<RecordingBinding>("Label");
  label.SetContextPath("b");
  // The binding has left "a" by now, so this change must not appear in the list.
  context->SetValue("a", "changed");
  EXPECT_EQ(label.shown, (Texts{"first", "second"}));
  label.SetContextPath("");
  EXPECT_EQ(label.ContextPath(), "b") << "an empty path is ignored";
  EXPECT_EQ(context->GetDataNode("a").ValueChangedListenerCount(), 0u);
}

// The value is published while the object has no parent; it must be delivered once the object is
// attached and a frame has run.
TEST_F(ComponentBindingTest, ABindingWaitsForAParentBeforeSettingUp) {
  platform::SceneObject& loose = Scene().CreateObject("loose");
  auto& label = loose.AddComponent<RecordingBinding>();
  label.path = "player.level";
  context->SetValue("player.level", 4);
  RunFrame();
  EXPECT_FALSE(label.Inited());
  Build(json::array());
  loose.SetParent(canvas);
  RunFrame();
  EXPECT_TRUE(label.Inited());
  EXPECT_EQ(label.shown.back(), "4");
}

TEST_F(ComponentBindingTest, DestroyingABindingStopsListening) {
  Build({RecordingText("Label", "player.level")});
  EXPECT_EQ(context->GetDataNode("player.level").ValueChangedListenerCount(), 1u);
  Scene().Destroy(canvas->FindChild("Label"));
  EXPECT_EQ(context->GetDataNode("player.level").ValueChangedListenerCount(), 0u);
  // Publishing after the destruction must not call into the destroyed binding.
  context->SetValue("player.level", 2);
}

// The value at "pick" replaces {0} to form the path that is read. Unset gives "", 2 reads
// "names.2", "x" reads "names.x", and 1.5 leads to no value, so the text goes blank again.
TEST_F(ComponentBindingTest, AnIndexPathShowsTheValueItNames) {
  context->SetValue("names.2", "two");
  context->SetValue("names.x", "ex");
  Build({RecordingText("Label", "pick", {{"indexPath", "names.{0}"}})});
  auto& label = Get<RecordingBinding>("Label");
  context->SetValue("pick", 2);
  context->SetValue("pick", "x");
  context->SetValue("pick", 1.5f);
  EXPECT_EQ(label.shown, (Texts{"", "two", "ex", ""}));
}

// The binding converts inside its listener, so the error comes out of SetValue itself. It stays
// subscribed: the whole number 7 published next arrives as 7.0f.
TEST_F(ComponentBindingTest, AValueOfTheWrongKindFailsWithTheBindingsCastMessage) {
  Build({Node("Bar", {{{"type", "FloatRecordingBinding"}, {"path", "bar"}}})});
  try {
    context->SetValue("bar", platform::Color32{1, 2, 3, 4});
    FAIL() << "a colour is no number";
  } catch (const InvalidCastError& error) {
    EXPECT_EQ(std::string(error.what()), "Can't cast value 'RGBA(1, 2, 3, 4)' of binding 'bar' to type 'float'");
  }
  context->SetValue("bar", 7);
  EXPECT_EQ(Get<FloatRecordingBinding>("Bar").shown.back(), 7.0f);
}

TEST_F(ComponentBindingTest, RefreshChildPathsMovesInactiveBindingsToo) {
  Build({Root("Item", "a.0", {RecordingText("Price", "price")})});
  canvas->FindByPath("Item/Price")->SetActive(false);
  auto& root = Get<RootPathComponent>("Item");
  root.SetRootPath("a.1");
  // Carries the new root path to the bindings below, turning "a.0.price" into "a.1.price" even
  // though the label is inactive.
  root.RefreshChildPaths();
  EXPECT_EQ(Get<RecordingBinding>("Item/Price").ContextPath(), "a.1.price");
}

}  // namespace
