// The shipped effect templates, served by the shipped pools, with the effect components registered.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "framework/common/pool_provider.h"
#include "game/effects/auto_disable.h"
#include "game/effects/effect_components.h"
#include "game/effects/floating_scene_object.h"
#include "game/effects/fx_text_setter.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/text_renderer.h"
#include "tests/game/effects/effects_fixture.h"

namespace {

using ShippedEffects = ShippedPoolsFixture;

// Every pooled effect the game requests, and the most time it may take to hide itself.
const char* const kOneShotEffects[] = {
    "mergeFX", "xpFX", "unlockZoneFX", "crateOpenFX", "breakFX", "noteFX", "goldFX", "bucksFX",
    "floatingBonusFX", "floatingCoinFX", "floatingBucksFX", "floatingPartyBucksFX", "floatingPartyNotesFX",
    "partyMergeFX",
};
// Waited on top of the first 0.3 s, so an effect has at most 2.3 s from its request until it must
// be hidden.
constexpr double kLongestLife = 2.0;

TEST_F(ShippedEffects, EveryRequestedEffectHidesItselfAndIsServedAgain) {
  // One engine and one set of pools serve the whole loop. The trace names the effect at fault,
  // since a failed ASSERT ends the test and leaves the later ids untried.
  for (const char* id : kOneShotEffects) {
    SCOPED_TRACE(id);
    platform::ObjectRef first = pools->RequestPooledObject(id);
    ASSERT_TRUE(first);
    // Without this component a copy might never hide, and the pool would have no hidden copy to
    // serve again.
    ASSERT_NE(first->GetComponent<AutoDisable>(), nullptr);
    RunFor(0.3);
    EXPECT_TRUE(first->ActiveSelf()) << "shows for a moment first";
    RunFor(kLongestLife);
    EXPECT_FALSE(first->ActiveSelf());

    // Back in its pool: the next request reuses the copy, and it hides again on its own.
    platform::ObjectRef again = pools->RequestPooledObject(id);
    EXPECT_EQ(again, first);
    // A counter left over from the first life would be at its end already and would hide the copy
    // within these 0.3 s.
    RunFor(0.3);
    EXPECT_TRUE(again->ActiveSelf()) << "a reused copy counts its life afresh";
    RunFor(kLongestLife);
    EXPECT_FALSE(again->ActiveSelf());
  }
  // Checked last, when each listed template has been used. The fixture's log has been open since
  // before the pools loaded, so lines from loading count too.
  EXPECT_FALSE(log.Contains("unknown component type")) << "every component type of the templates is known";
}

TEST_F(ShippedEffects, ExperienceTextsAreSetThroughTheirTextSetter) {
  for (const char* id : {"mergeFX", "xpFX"}) {
    SCOPED_TRACE(id);
    platform::ObjectRef fx = pools->RequestPooledObject(id);
    ASSERT_TRUE(fx);
    // The text goes in through the setter and is read back from the child's renderer, which proves
    // that the shipped template connects the two.
    FxTextSetter* setter = fx->GetComponent<FxTextSetter>();
    ASSERT_NE(setter, nullptr);
    setter->SetText("+7");
    EXPECT_EQ(fx->FindChild("Text")->GetComponent<platform::TextRenderer>()->text, "+7");
  }
}

TEST_F(ShippedEffects, FloatingNumbersRiseFromWhereTheyArePlacedAndHide) {
  platform::ObjectRef fx = pools->RequestPooledObject("floatingCoinFX");
  ASSERT_TRUE(fx);
  FloatingSceneObject* floating = fx->GetComponent<FloatingSceneObject>();
  ASSERT_NE(floating, nullptr);
  fx->SetPosition({3, 4, -1});
  // The place is given by SetPosition but the rise is measured in local coordinates. The start is
  // therefore read back and not assumed to be 4, which would fail under a parent with an offset.
  const float startY = fx->LocalPosition().y;
  floating->SetText("25", platform::Color::White());
  floating->SetDoubleCoinProduction(true);
  floating->Animate();
  EXPECT_TRUE(fx->FindChild("DoubleCoinObj")->ActiveSelf());
  // Move time and amount are read from the shipped component, so tuning the template does not
  // break the test.
  RunFor(floating->moveTime + 0.05);
  EXPECT_FALSE(fx->ActiveSelf());
  EXPECT_NEAR(fx->LocalPosition().y, startY + floating->moveAmount, 1e-4f);
  // The copy is hidden but not destroyed, so its children can still be read.
  platform::TextRenderer* label = fx->FindChild("label")->GetComponent<platform::TextRenderer>();
  EXPECT_EQ(label->text, "25");
  EXPECT_FLOAT_EQ(label->color.a, 0.0f);
}

}  // namespace
