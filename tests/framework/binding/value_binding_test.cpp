/*
 * Covers the bindings that turn a context value into the state of a scene object: sprites, active
 * flags, named states, scale, position and particles, along with the path and format helpers. The
 * scene tests build a small tree from JSON, set a value in the context and read the object
 * straight afterwards, since the change arrives within SetValue. The helper tests call their
 * functions directly and need no fixture. Several tests set a good value first, so that an ignored
 * one can be seen to leave the earlier state in place.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "framework/binding/active_binding.h"
#include "framework/binding/particle_active_binding.h"
#include "framework/binding/rect_position_binding.h"
#include "framework/binding/resource_reference.h"
#include "framework/binding/scale_progress_binding.h"
#include "framework/binding/scene_object_toggle_binding.h"
#include "framework/binding/sprite_binding.h"
#include "framework/binding/state_binding.h"
#include "framework/binding/value_format.h"
#include "platform/core/log.h"
#include "tests/framework/binding/binding_fixture.h"

namespace {

using nlohmann::json;

class ValueBindingTest : public BindingFixture {
 protected:
  void SetUp() override {
    // Resource paths are given without the extension: "Sprites/icon_gold" finds this file.
    WriteResource("Sprites/icon_gold.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64"></svg>)");
    WriteResource("Sprites/icon_xp.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="32" height="32"></svg>)");
  }
  // Builds one object with a renderer and the binding that feeds it. The returned reference points
  // into the canvas tree, so it is usable only while the "Icon" object exists.
  platform::SpriteRenderer& BuildSprite() {
    Build({Node("Icon", {{{"type", "SpriteRenderer"}}, {{"type", "SpriteBinding"}, {"path", "hud.icon"}}})});
    return *canvas->FindChild("Icon")->GetComponent<platform::SpriteRenderer>();
  }
};

TEST_F(ValueBindingTest, AReferenceIsReplacedInTheContextByTheLoadedSpriteAndShown) {
  platform::SpriteRenderer& renderer = BuildSprite();
  context->SetValue("hud.icon", "@Sprites/icon_gold");
  ASSERT_TRUE(renderer.sprite);
  EXPECT_EQ(renderer.sprite->path, "Sprites/icon_gold");
  // Kept in a local because the pointer from TryGet refers to the value held here.
  const DataValue value = context->GetValue("hud.icon");
  const auto* stored = value.TryGet<platform::SpriteRef>();
  ASSERT_NE(stored, nullptr) << "the reference text is replaced for every observer";
  EXPECT_EQ(*stored, renderer.sprite);
}

TEST_F(ValueBindingTest, ASpriteValueIsShownAsItIs) {
  platform::SpriteRenderer& renderer = BuildSprite();
  platform::SpriteRef xp = engine.sprites.Load("Sprites/icon_xp");
  context->SetValue("hud.icon", xp);
  EXPECT_EQ(renderer.sprite, xp);
}

TEST_F(ValueBindingTest, ReferencesThatLeaveTheResourcesOrFindNothingChangeNothing) {
  // Inside the resources, but reached through "..": still refused.
  WriteResource("outside.svg", R"(<svg width="8" height="8"></svg>)");
  platform::SpriteRenderer& renderer = BuildSprite();
  context->SetValue("hud.icon", "@Sprites/icon_gold");
  // The sprite shown by the one good reference; each refused reference below must leave exactly
  // this one in place.
  const platform::SpriteRef before = renderer.sprite;
  platform::LogCapture log;
  for (const char* reference : {"@../outside", "@/etc/hostname", "@Sprites/../outside", "@Sprites/missing", "@",
                                "@C:/x", "@Sprites\\icon_xp", "@./Sprites/icon_xp"}) {
    context->SetValue("hud.icon", reference);
    EXPECT_EQ(renderer.sprite, before) << reference;
    // After a successful load the context would hold a sprite here instead of the text.
    EXPECT_EQ(context->GetValue<std::string>("hud.icon"), reference) << "nothing loaded, nothing published";
  }
}

TEST(ResourceReferenceTest, OnlyPlainRelativePathsAreSafe) {
  struct Case {
    const char* path;
    bool safe;
  };
  // A path passes only if each segment between slashes is a real name: "a//b" and "a/" fail on an
  // empty segment, "a/./b" and "a/../b" on a dot segment. A backslash or a drive prefix also
  // refuses the whole path.
  for (const Case& c : {Case{"Sprites/icon", true}, Case{"icon", true}, Case{"a/b/c", true}, Case{"", false},
                        Case{"/abs", false}, Case{"../up", false}, Case{"a/../b", false}, Case{"a/./b", false},
                        Case{"a//b", false}, Case{"a/", false}, Case{"a\\b", false}, Case{"C:/x", false},
                        Case{"..", false}}) {
    EXPECT_EQ(IsSafeResourcePath(c.path), c.safe) << c.path;
  }
  // The leading "@" marks a reference and is stripped from the result. Text without it gives
  // nullopt, so callers can tell a plain value from a reference.
  EXPECT_EQ(ReferencedPath("@Sprites/x"), "Sprites/x");
  EXPECT_EQ(ReferencedPath("Sprites/x"), std::nullopt);
}

TEST(ValueFormatTest, FillsEveryPlaceholderAndLeavesOtherBraces) {
  EXPECT_EQ(FormatWithValue("{0}", "5"), "5");
  EXPECT_EQ(FormatWithValue("x{0}/{0}", "5"), "x5/5");
  // Other indexes and an unclosed brace are copied as they are, where std::format would reject
  // them.
  EXPECT_EQ(FormatWithValue("{1} {", "5"), "{1} {");
  EXPECT_EQ(FormatWithValue("", "5"), "");
}

// The object is shown exactly when value and invert differ: invert true with value false shows it,
// invert true with value true hides it.
struct ToggleCase {
  bool invert;
  bool value;
  bool shown;
};

class ToggleBindingTest : public BindingFixture, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(ToggleBindingTest, ShowsItsObjectWhenTheValueDiffersFromInvert) {
  const ToggleCase c = GetParam();
  // The binding sits on the parent and its target is the child, so hiding the badge leaves the
  // object that carries the binding active.
  Build({Node("Button", {{{"type", "SceneObjectToggleBinding"}, {"path", "shop.badge"}, {"target", "Button/Badge"},
                          {"invert", c.invert}}},
              {Node("Badge", json::array())})});
  // The opposite value goes first, so the second call is a real change and the starting state of
  // the badge cannot pass the check by itself.
  context->SetValue("shop.badge", !c.value);
  context->SetValue("shop.badge", c.value);
  EXPECT_EQ(canvas->FindByPath("Button/Badge")->ActiveSelf(), c.shown);
}

INSTANTIATE_TEST_SUITE_P(Cases, ToggleBindingTest,
                         ::testing::Values(ToggleCase{false, true, true}, ToggleCase{false, false, false},
                                           ToggleCase{true, true, false}, ToggleCase{true, false, true}));

TEST_F(ValueBindingTest, StateBindingAppliesKnownStatesOnly) {
  // Each state lists what it switches on and what it switches off, by path from the canvas. An
  // object named in neither list would not be covered by that state.
  Build({Node("World2", {{{"type", "StateBinding"},
                          {"path", "world.state"},
                          {"states", {{{"id", "locked"}, {"enabled", {"World2/Lock"}}, {"disabled", {"World2/Label"}}},
                                      {{"id", "open"}, {"enabled", {"World2/Label"}}, {"disabled", {"World2/Lock"}}}}}}},
              {Node("Lock", json::array()), Node("Label", json::array())})});
  auto shown = [&](const char* name) { return canvas->FindByPath(std::string("World2/") + name)->ActiveSelf(); };
  context->SetValue("world.state", "locked");
  EXPECT_TRUE(shown("Lock"));
  EXPECT_FALSE(shown("Label"));
  // "Open" differs from a known id only in case and is still ignored, so ids are matched exactly.
  for (const char* ignored : {"", "nosuchstate", "Open"}) {
    context->SetValue("world.state", ignored);
    EXPECT_TRUE(shown("Lock")) << ignored;
    EXPECT_FALSE(shown("Label")) << ignored;
  }
  context->SetValue("world.state", "open");
  EXPECT_FALSE(shown("Lock"));
  EXPECT_TRUE(shown("Label"));
}

TEST_F(ValueBindingTest, ScaleProgressClampsIntoItsRangeAndKeepsYAndZ) {
  Build({Node("Bar", {{{"type", "ScaleProgressBinding"}, {"path", "xp"}, {"minMax", {0.1, 0.9}}}})});
  platform::SceneObject& bar = *canvas->FindChild("Bar");
  // Three different numbers, so that a binding writing one value to all axes would be caught.
  bar.SetLocalScale({1.0f, 2.0f, 3.0f});
  struct Case {
    float value;
    float x;
  };
  // The value is clamped and not rescaled: 0.9 stays 0.9, where mapping 0 to 1 onto the range
  // would give 0.1 + 0.9 * 0.8 = 0.82. The 0.5 case cannot tell the two apart, because both give
  // 0.5.
  for (const Case& c : {Case{0.5f, 0.5f}, Case{-1.0f, 0.1f}, Case{5.0f, 0.9f}, Case{0.9f, 0.9f}}) {
    context->SetValue("xp", c.value);
    EXPECT_FLOAT_EQ(bar.LocalScale().x, c.x) << c.value;
    EXPECT_FLOAT_EQ(bar.LocalScale().y, 2.0f);
    EXPECT_FLOAT_EQ(bar.LocalScale().z, 3.0f);
  }
}

TEST_F(ValueBindingTest, ActiveRectPositionAndParticleBindingsFollowAFlag) {
  // One path feeds all three bindings, so a single SetValue drives the panel, the badge and the
  // particles together.
  Build({Node("Panel", {{{"type", "ActiveBinding"}, {"path", "flag"}}}, {Node("First", json::array()), Node("Second", json::array())}),
         Node("Badge", {{{"type", "RectPositionBinding"}, {"path", "flag"}}}),
         Node("Sparkle", {{{"type", "ParticleEffect"}}, {{"type", "ParticleActiveBinding"}, {"path", "flag"}}})});
  auto* sparkle = canvas->FindChild("Sparkle")->GetComponent<platform::ParticleEffect>();
  context->SetValue("flag", true);
  EXPECT_TRUE(canvas->FindByPath("Panel/First")->ActiveSelf());
  // The JSON gives no positions, so this is the binding's own default for a true flag.
  EXPECT_FLOAT_EQ(canvas->FindChild("Badge")->LocalPosition().x, -25.0f);
  EXPECT_FLOAT_EQ(canvas->FindChild("Badge")->LocalPosition().y, 220.0f);
  ASSERT_NE(sparkle, nullptr);
  EXPECT_TRUE(sparkle->IsPlaying());
  context->SetValue("flag", false);
  EXPECT_FALSE(canvas->FindByPath("Panel/First")->ActiveSelf());
  // A false flag does not just hide the first child, it shows the second in its place.
  EXPECT_TRUE(canvas->FindByPath("Panel/Second")->ActiveSelf());
  EXPECT_FLOAT_EQ(canvas->FindChild("Badge")->LocalPosition().x, 0.0f);
  EXPECT_FALSE(sparkle->IsPlaying());
}

}  // namespace
