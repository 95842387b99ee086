/*
 * Builds a small copy of the floating effect and checks its motion, its fade and its choice of
 * picture. SetText, SetImageType and SetDoubleCoinProduction decide what is seen, while Animate
 * starts a rise and fade that the stepped frames carry on. An AutoDisable on the same object is a
 * backstop at 1.0 s, later than the 0.8 s rise, so the checks are timed to tell which of the two
 * hides it.
 */
#include "game/effects/floating_scene_object.h"

#include <nlohmann/json.hpp>

#include "effects_fixture.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/sprite_renderer.h"
#include "platform/scene/text_renderer.h"

namespace {

using nlohmann::json;

class FloatingSceneObjectTest : public EffectsFixture {
 protected:
  void SetUp() override {
    // Makes a child with a sprite of its own. Only coinObj starts active, which matches a plain
    // coin without the double flag.
    auto picture = [](const char* name, bool active) {
      return json{{"name", name}, {"active", active}, {"components", json::array({{{"type", "SpriteRenderer"}}})}};
    };
    // The component's fields hold child names, so they must match the names in the children list.
    // The rise goes from y = 3 to 3.6 in 0.8 s.
    json description = {
        {"name", "floatingCoinFX"},
        {"position", {2, 3, 0}},
        {"components",
         json::array({{{"type", "FloatingSceneObject"}, {"moveAmount", 0.6}, {"moveTime", 0.8}, {"label", "label"},
                       {"coin", "coinObj"}, {"coinObj", "coinObj"}, {"DoubleCoinObj", "DoubleCoinObj"},
                       {"bucksObj", "bucksObj"}, {"partyNoteObj", "partyNoteObj"}},
                      {{"type", "AutoDisable"}, {"lifeTime", 1.0}}})},
        {"children", json::array({{{"name", "label"}, {"components", json::array({{{"type", "TextRenderer"}}})}},
                                  picture("coinObj", true), picture("DoubleCoinObj", false),
                                  picture("bucksObj", false), picture("partyNoteObj", false)})}};
    fx = engine.templates.InstantiateJson(Scene(), description, nullptr);
    ASSERT_NE(fx, nullptr);
    floating = fx->GetComponent<FloatingSceneObject>();
    ASSERT_NE(floating, nullptr);
    label = fx->FindChild("label")->GetComponent<platform::TextRenderer>();
    coin = fx->FindChild("coinObj")->GetComponent<platform::SpriteRenderer>();
  }

  // Reads the child's own flag, and needs a name that exists, as the result of FindChild is used
  // unchecked.
  bool Shown(const char* child) const { return fx->FindChild(child)->ActiveSelf(); }

  platform::SceneObject* fx = nullptr;
  FloatingSceneObject* floating = nullptr;
  platform::TextRenderer* label = nullptr;
  platform::SpriteRenderer* coin = nullptr;
};

TEST_F(FloatingSceneObjectTest, RisesFadesAndHidesItselfAtTheRaisedPosition) {
  floating->SetText("12.5k", platform::Color{1, 1, 1, 1});
  floating->Animate();
  // Half of the move time. A steady rise would stand at 3.3 and a steady fade at 0.5, so the two
  // bounds below show the easing.
  RunFor(0.4);
  EXPECT_TRUE(fx->ActiveSelf());
  EXPECT_GT(fx->LocalPosition().y, 3.3f) << "the rise eases out: past half the way at half the time";
  EXPECT_GT(label->color.a, 0.5f) << "the fade eases in: mostly opaque at half the time";

  // 0.85 s in all: past the rise, but before the backstop at 1.0 s, so it is the animation that
  // hides the object.
  RunFor(0.45);
  EXPECT_FALSE(fx->ActiveSelf());
  EXPECT_NEAR(fx->LocalPosition().y, 3.6f, 1e-4f);
  EXPECT_FLOAT_EQ(fx->LocalPosition().x, 2.0f);
  EXPECT_EQ(label->text, "12.5k");
  EXPECT_FLOAT_EQ(label->color.a, 0.0f);
  EXPECT_EQ(coin->color, (platform::Color{1, 1, 1, 0}));
}

TEST_F(FloatingSceneObjectTest, ReuseWhileRisingRestartsOpaqueFromTheNewPlace) {
  floating->Animate();
  RunFor(0.6);
  ASSERT_LT(label->color.a, 0.9f);

  // Moved in mid-rise, as happens when a copy is reused early. The new rise must start from y = 1.
  fx->SetLocalPosition({5, 1, 0});
  floating->Animate();
  // Checked before any frame, so Animate has to restore the full opacity at once.
  EXPECT_FLOAT_EQ(label->color.a, 1.0f);
  EXPECT_EQ(coin->color, platform::Color::White());
  // 1.2 s after the first Animate, both the old rise (0.8 s) and the old backstop count (1.0 s)
  // would have run out.
  RunFor(0.6);
  EXPECT_TRUE(fx->ActiveSelf()) << "neither the earlier rise nor the backstop's first count ends the effect";
  RunFor(0.25);
  EXPECT_FALSE(fx->ActiveSelf());
  EXPECT_NEAR(fx->LocalPosition().y, 1.6f, 1e-4f);
}

TEST_F(FloatingSceneObjectTest, PicturesFollowTheImageTypeAndTheDoubleCoinFlag) {
  floating->SetDoubleCoinProduction(true);
  EXPECT_TRUE(Shown("DoubleCoinObj"));
  EXPECT_FALSE(Shown("coinObj"));

  // The double flag is still set here. It must have no effect until the coin picture is chosen
  // again.
  floating->SetImageType(FloatingSceneObjectType::Bucks);
  EXPECT_TRUE(Shown("bucksObj"));
  EXPECT_FALSE(Shown("coinObj"));
  EXPECT_FALSE(Shown("partyNoteObj"));
  EXPECT_FALSE(Shown("DoubleCoinObj")) << "no double coin beside another picture";

  floating->SetImageType(FloatingSceneObjectType::PartyNote);
  EXPECT_TRUE(Shown("partyNoteObj"));
  EXPECT_FALSE(Shown("bucksObj"));

  floating->SetImageType(FloatingSceneObjectType::Coin);
  // Clearing the flag has to bring the single coin back without another call to SetImageType.
  floating->SetDoubleCoinProduction(false);
  EXPECT_TRUE(Shown("coinObj"));
  EXPECT_FALSE(Shown("DoubleCoinObj"));
  EXPECT_FALSE(Shown("partyNoteObj"));
}

}  // namespace
