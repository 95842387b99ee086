/*
 * Drives a ViewComponent against a real scene object built from a small house template, then reads
 * the results from the object's children. The view finds its parts by child name, so the
 * template's names matter to the checks. Most calls act at once; the slide needs frames, which
 * Step and StepFor supply.
 */
#include "game/entities/view_component.h"

#include <gtest/gtest.h>

#include "entity_fixture.h"
#include "platform/scene/animator.h"
#include "platform/scene/particle_effect.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/sprite_renderer.h"

namespace {

using platform::SceneObject;
using platform::Vector3;

class ViewComponentTest : public EntityFixture {
 protected:
  void SetUp() override {
    WriteSprite("house", 100, 120);
    WriteSprite("ice", 200, 100);
    WriteResource("Prefabs/house.json", R"({
      "name": "house", "position": [2, 1, 0], "components": [ {"type": "Animator"} ],
      "children": [
        {"name": "Sprite", "position": [0, 0.3, 0], "components": [ {"type": "SpriteRenderer", "sprite": "Sprites/house"} ]},
        {"name": "ice", "components": [ {"type": "SpriteRenderer", "sprite": "Sprites/ice"} ]},
        {"name": "PartyAnimDance", "components": [ {"type": "Animator"} ]},
        {"name": "stars", "components": [ {"type": "ParticleEffect"} ]} ] })");
    // The files must be written first, since instantiation reads the template and its sprites.
    view.view = engine.templates.Instantiate(Scene(), "Prefabs/house")->Ref();
    ASSERT_TRUE(view.view);
  }
  SceneObject& Object() { return *view.view.Get(); }
  SceneObject* Child(const char* name) { return Object().FindByPath(name); }

  ViewComponent view;
};

TEST_F(ViewComponentTest, LayerOrderIsSpreadByFourWithTheIceOneAbove) {
  // 3 * 4 = 12 for the sprite and 12 + 1 = 13 for the ice, which leaves free orders before the
  // next layer starts at 16.
  view.SetViewLayerOrder(3);
  EXPECT_EQ(Child("Sprite")->GetComponent<platform::SpriteRenderer>()->sortingOrder, 12);
  EXPECT_EQ(Child("ice")->GetComponent<platform::SpriteRenderer>()->sortingOrder, 13);
}

TEST_F(ViewComponentTest, FreezeAnimationGrowsTheIceButNeverPastItsFullHeight) {
  auto* ice = Child("ice")->GetComponent<platform::SpriteRenderer>();
  // The 200 x 100 pixel ice picture measures 2 x 1 units. The width stays at 2 while the height
  // follows the fraction, held between 0 and 1.
  view.UpdateFreezeAnimation(0.25f);
  EXPECT_EQ(ice->drawSize, (platform::Vector2{2.0f, 0.25f}));
  view.UpdateFreezeAnimation(1.5f);
  EXPECT_EQ(ice->drawSize, (platform::Vector2{2.0f, 1.0f}));
  view.UpdateFreezeAnimation(-1.0f);
  EXPECT_EQ(ice->drawSize, (platform::Vector2{2.0f, 0.0f}));
}

TEST_F(ViewComponentTest, PartyWrapsTheSpriteInThePartyAnimationAndRemovalUnwrapsIt) {
  SceneObject* sprite = Child("Sprite");
  SceneObject* party = Child("PartyAnimDance");
  view.SetPartyHouse(true);
  EXPECT_EQ(sprite->Parent(), party);
  EXPECT_EQ(party->Parent(), &Object());
  EXPECT_TRUE(party->ActiveSelf());
  // The template puts the sprite 0.3 above the house; wrapping drops that offset, and removal does
  // not bring it back.
  EXPECT_EQ(sprite->Position(), Object().Position());

  view.SetPartyHouse(false);  // only a removal ends the party
  view.SetPartyHouse(true);   // a second start wraps nothing more
  EXPECT_EQ(sprite->Parent(), party);
  EXPECT_EQ(Child("ice")->Parent(), &Object());
  view.SetViewLayerOrder(2);  // the wrapped sprite is still the building's sprite
  EXPECT_EQ(sprite->GetComponent<platform::SpriteRenderer>()->sortingOrder, 8);
  EXPECT_EQ(Child("ice")->GetComponent<platform::SpriteRenderer>()->sortingOrder, 9);

  view.RemovePartyHouse();
  EXPECT_EQ(sprite->Parent(), &Object());
  EXPECT_EQ(sprite->Position(), Object().Position());
  EXPECT_EQ(Object().FindChild("PartyAnimDance"), nullptr);
  EXPECT_FALSE(Child("stars")->ActiveSelf());
}

TEST_F(ViewComponentTest, SlideEndsExactlyAtTheTargetAndThenCallsBack) {
  int completions = 0;
  view.LerpViewToPosition({4, 3, 0}, 1.0f, platform::Ease::Linear, [&] { ++completions; });
  Step(0.1);  // the tween reads its start on its first update
  StepFor(0.4);
  // Five frames are half of the 1 s slide from x 2 to x 4, hence 3. The tolerance is about half of
  // the 0.2 that one frame moves.
  EXPECT_NEAR(Object().Position().x, 3.0f, 0.11f);
  EXPECT_EQ(completions, 0);
  // Runs past the end on purpose, so the exact comparison would catch an overshoot and the count a
  // repeated callback.
  StepFor(0.7);
  EXPECT_EQ(Object().Position(), (Vector3{4, 3, 0}));
  EXPECT_EQ(completions, 1);
}

TEST_F(ViewComponentTest, WithoutAnObjectEverythingIsSkippedAndASlideCompletesAtOnce) {
  // No frame runs after this, so the reference must already read as empty before the object is
  // released.
  Scene().Destroy(view.view);
  int completions = 0;
  view.LerpViewToPosition({4, 3, 0}, 1.0f, platform::Ease::Linear, [&] { ++completions; });
  // The callback still has to run, or a caller waiting for the slide would wait forever.
  EXPECT_EQ(completions, 1);
  // These calls have no expectation of their own; they only have to return without touching the
  // missing object.
  view.SetViewLayerOrder(2);
  view.UpdateFreezeAnimation(0.5f);
  view.SetPartyHouse(true);
  view.RemovePartyHouse();
  view.SetViewToPosition({1, 1, 1});
}

}  // namespace
