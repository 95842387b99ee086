// The experience trail from the board to the experience bar, with the shipped "xpFX" pool.

#include "game/effects/experience_trail.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "framework/common/pool_provider.h"
#include "framework/services/service_locator.h"
#include "game/data/scene_tags.h"
#include "platform/app/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/text_renderer.h"
#include "tests/game/effects/effects_fixture.h"
#include "support/shipped_resources.h"

namespace {

// The pool provider is found through the process-wide service locator, which registers a type only
// once: the suite shares one engine and its pools, and each test leaves every trail hidden.
class ExperienceTrailTest : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60;
  static constexpr float kFlight = 0.5f;

  // Runs once before the first test. The scope opened here ends with the function, and each test
  // opens its own through the scope member.
  static void SetUpTestSuite() {
    engine =
        std::make_unique<platform::Engine>(platform::EngineConfig{testing_support::ShippedResources(), 1}, nullptr);
    platform::Engine::Scope current(*engine);
    // Comes before the pools load, so that the component types named in the effect templates are
    // already known.
    RegisterEffectComponents(engine->templates);
    std::shared_ptr<PoolProvider> loaded = PoolProvider::Load(*engine);
    ASSERT_NE(loaded, nullptr);
    // A plain pointer for the tests to look through. Ownership stays with the shared pointer
    // handed to the locator.
    pools = loaded.get();
    ASSERT_TRUE(ServiceLocator::Instance().BootService(ServiceKeyOf<PoolProvider>(), loaded));
  }
  static void TearDownTestSuite() {
    {
      // The services are destroyed while the engine is alive and current. The inner block then
      // closes the scope before engine.reset() removes the engine it refers to.
      platform::Engine::Scope current(*engine);
      ServiceLocator::Instance().Destroy();
    }
    pools = nullptr;
    engine.reset();
  }

  void SetUp() override {
    // A failed ASSERT in the suite's set-up leaves only that function, so each test checks for
    // itself that there are pools.
    ASSERT_NE(pools, nullptr);
    icon = &engine->GetScene().CreateObject("icon");
    icon->SetTag(std::string(SceneTags::EXPERIENCE_ICON));
  }
  void TearDown() override {
    // Outlasts what a test can leave in the air: a star flies for 0.5 s at most and rests as long
    // again. A copy still shown would be counted by the next test.
    RunFor(3.0);
    EXPECT_TRUE(ShownTrails().empty());
    // The engine outlives the test, so an icon left behind would share its tag with the next
    // test's icon.
    engine->GetScene().Destroy(icon->Ref());
    if (pivot != nullptr) engine->GetScene().Destroy(pivot->Ref());
    engine->GetScene().FlushDestroyed();
  }

  // Kept out of SetUp so that one test can run without a pivot.
  void AddPivot() {
    pivot = &engine->GetScene().CreateObject("pivot");
    pivot->SetTag(std::string(SceneTags::EXPERIENCE_BAR_PIVOT));
    pivot->SetPosition({4, 9, 0});
  }
  void RunFor(double seconds) {
    const int frames = static_cast<int>(std::lround(seconds / kFrame));
    for (int i = 0; i < frames; ++i) {
      StepEffectsFrame(*engine, kFrame);
      engine->delayedCalls.Update();
    }
  }
  // The copies of the trail's pool now shown.
  std::vector<platform::ObjectRef> ShownTrails() const {
    std::vector<platform::ObjectRef> shown;
    for (const Pool& pool : pools->Pools()) {
      if (pool.Id != ExperienceTrail::EffectId) continue;
      for (const platform::ObjectRef& copy : pool.pool) {
        // A handle whose object is gone tests false and is passed over.
        if (copy && copy->ActiveSelf()) shown.push_back(copy);
      }
    }
    return shown;
  }

  static inline std::unique_ptr<platform::Engine> engine;
  static inline PoolProvider* pools = nullptr;
  // Makes the shared engine current from before SetUp until after TearDown.
  platform::Engine::Scope scope{*engine};
  platform::SceneObject* icon = nullptr;
  // Stays null unless AddPivot ran, which TearDown relies on. Each test gets a new fixture object,
  // so no pointer carries over.
  platform::SceneObject* pivot = nullptr;
};

TEST_F(ExperienceTrailTest, StarFliesToThePivotHidesOneFlightLaterAndTheIconPulsesOnArrival) {
  AddPivot();
  ExperienceTrail::Play({1, 2, 0}, kFlight);
  // A quarter of a second into the flight, x must lie strictly between the start at 1 and the
  // pivot at 4, whatever the easing.
  RunFor(kFlight / 2);
  ASSERT_EQ(ShownTrails().size(), 1u);
  const platform::ObjectRef star = ShownTrails().front();
  EXPECT_GT(star->Position().x, 1.0f);
  EXPECT_LT(star->Position().x, 4.0f);
  EXPECT_FLOAT_EQ(icon->LocalScale().x, 1.0f) << "no pulse before the star arrives";

  // Ends one IconPulseSeconds after the arrival. The pulse grows for that long and shrinks for as
  // long again, so this is its peak.
  RunFor(kFlight / 2 + ExperienceTrail::IconPulseSeconds);
  EXPECT_NEAR(star->Position().x, 4.0f, 1e-4f);
  EXPECT_NEAR(star->Position().y, 9.0f, 1e-4f);
  EXPECT_NEAR(icon->LocalScale().x, ExperienceTrail::IconPulseScale, 0.05f) << "the pulse's peak";
  RunFor(ExperienceTrail::IconPulseSeconds + 0.05);
  EXPECT_FLOAT_EQ(icon->LocalScale().x, 1.0f) << "and back";
  // Holds only while two pulse halves and 0.05 s are shorter than the star's rest of kFlight, 0.5
  // s.
  EXPECT_TRUE(star->ActiveSelf()) << "rests at the pivot for one flight time";
  RunFor(kFlight);
  EXPECT_FALSE(star->ActiveSelf());
}

TEST_F(ExperienceTrailTest, WithoutThePivotNothingIsShown) {
  ExperienceTrail::Play({1, 2, 0}, kFlight);
  // Long enough for a pulse to have reached its peak, had one been started.
  RunFor(kFlight + ExperienceTrail::IconPulseSeconds);
  EXPECT_FLOAT_EQ(icon->LocalScale().x, 1.0f);
  EXPECT_TRUE(ShownTrails().empty());
}

TEST_F(ExperienceTrailTest, ASecondArrivalRestartsThePulseFromTheRestSize) {
  AddPivot();
  ExperienceTrail::Play({1, 2, 0}, kFlight);
  // Stops halfway through the growing half, so the second arrival finds the icon already enlarged.
  RunFor(kFlight + ExperienceTrail::IconPulseSeconds / 2);
  ASSERT_GT(icon->LocalScale().x, 1.2f) << "the first pulse is on its way up";
  ExperienceTrail::Play({1, 2, 0}, 0.1f);
  // Covers the short flight, both halves of the restarted pulse and a margin. A pulse that took
  // the enlarged size as its rest size would not end at 1.
  RunFor(0.1 + ExperienceTrail::IconPulseSeconds * 2 + 0.05);
  EXPECT_FLOAT_EQ(icon->LocalScale().x, 1.0f) << "one pulse left running, not two fighting";
}

TEST_F(ExperienceTrailTest, TheStarShowsTheExperienceGainedThroughItsTextSetter) {
  AddPivot();
  ExperienceTrail::Play({1, 2, 0}, kFlight, 12);
  // No frame has been stepped yet, so Play itself must have shown the copy and set its text.
  ASSERT_EQ(ShownTrails().size(), 1u);
  const platform::ObjectRef star = ShownTrails().front();
  const auto* text = star->GetComponentInChildren<platform::TextRenderer>(true);
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->text, "+12");
}

}  // namespace
