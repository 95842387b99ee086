// Coins and notes from the shipped pools flying to their targets, through the frame order of the
// application: hooks, delayed calls, tweens.
#include "game/effects/effect_flight.h"

#include <gtest/gtest.h>

#include "game/data/scene_tags.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "tests/game/effects/effects_fixture.h"

namespace {

// Adds a tagged currency icon to the shipped pools, and a requester that serves effects from them.
class EffectFlightTest : public ShippedPoolsFixture {
 protected:
  void SetUp() override {
    // Must run first: it registers the effect components and fills the pools member that
    // FromTestPools reads.
    ShippedPoolsFixture::SetUp();
    icon = &engine.GetScene().CreateObject("coins");
    // The tag is the only link between icon and flight, since no test passes the icon to the coin
    // call.
    icon->SetTag(std::string(SceneTags::CURRENCY_ICON));
    icon->SetPosition({3, 8, 0});
  }
  // The lambda holds the fixture's this pointer and looks at pools only when called, so it is
  // valid for the length of one test.
  EffectFlight::Requester FromTestPools() {
    return [this](std::string_view id) { return pools->RequestPooledObject(id); };
  }

  // Owned by the scene. Tests that destroy the icon must not use this pointer afterwards.
  platform::SceneObject* icon = nullptr;
};

TEST_F(EffectFlightTest, EachWorldsCoinsFlyToTheCurrencyIconHideAfterTheHoldAndGoBackToTheirPool) {
  const struct {
    WorldType world;
    const char* template_;
  } cases[] = {{WorldType::First, "Prefabs/Effects/goldFX"}, {WorldType::Second, "Prefabs/Effects/bucksFX"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.template_);
    // The 0.5 is the scale given to the coins, checked below on their local scale.
    platform::ObjectRef coins = EffectFlight::FlyCoinsToCurrencyIcon(c.world, {0, 0, 0}, 0.5f, FromTestPools());
    ASSERT_TRUE(coins);
    EXPECT_EQ(coins->SourceTemplate(), c.template_);
    EXPECT_FLOAT_EQ(coins->LocalScale().x, 0.5f);
    // The extra 0.05 s is about three frames: enough for the coins to have landed and for the
    // icon's pulse to have begun.
    RunFor(EffectFlight::FlySeconds + 0.05);
    EXPECT_NEAR(coins->Position().x, 3.0f, 1e-3f);
    EXPECT_NEAR(coins->Position().y, 8.0f, 1e-3f);
    EXPECT_TRUE(coins->ActiveSelf()) << "holds at the icon";
    EXPECT_GT(icon->LocalScale().x, 1.0f) << "the icon pulses when the coins arrive";
    // Brings the total to flight, hold and 0.05 s, so the check falls just after the moment of
    // hiding.
    RunFor(EffectFlight::HoldSeconds);
    EXPECT_FALSE(coins->ActiveSelf());
    EXPECT_FLOAT_EQ(icon->LocalScale().x, 1.0f) << "and is back to its size";

    // Starts from another place, which shows that a reused copy flies anew to the same icon.
    platform::ObjectRef again = EffectFlight::FlyCoinsToCurrencyIcon(c.world, {1, 1, 0}, 0.5f, FromTestPools());
    EXPECT_EQ(again, coins) << "the hidden copy is served again";
    RunFor(EffectFlight::FlySeconds + EffectFlight::HoldSeconds + 0.05);
    EXPECT_FALSE(again->ActiveSelf());
  }
}

TEST_F(EffectFlightTest, WithoutACurrencyIconNoCoinsFly) {
  engine.GetScene().Destroy(icon);
  // No frame runs before the next call, so the destruction is flushed by hand to leave no tagged
  // icon to find.
  engine.GetScene().FlushDestroyed();
  EXPECT_FALSE(EffectFlight::FlyCoinsToCurrencyIcon(WorldType::First, {0, 0, 0}, 1.0f, FromTestPools()));
}

TEST_F(EffectFlightTest, ANoteFliesToItsHouse) {
  // Unlike the coins, a note is given its target as a point and needs no tagged object.
  platform::ObjectRef note = EffectFlight::FlyNote({0, 0, 0}, {-2, 4, 0}, 1.0f, FromTestPools());
  ASSERT_TRUE(note);
  EXPECT_EQ(note->SourceTemplate(), "Prefabs/Effects/noteFX");
  RunFor(EffectFlight::FlySeconds + 0.05);
  EXPECT_NEAR(note->Position().x, -2.0f, 1e-3f);
  EXPECT_TRUE(note->ActiveSelf());
  RunFor(EffectFlight::HoldSeconds);
  EXPECT_FALSE(note->ActiveSelf());
}

TEST_F(EffectFlightTest, AnIdNoPoolServesShowsNothing) {
  // The result is an empty handle, which tests false, so a caller can tell that nothing was shown.
  EXPECT_FALSE(EffectFlight::FlyTo("sparkFX", {0, 0, 0}, {1, 1, 0}, 1.0f, FromTestPools()));
}


// The HUD's icon is a screen widget: the coins must end where the world camera shows it on screen,
// not at the widget object's own (meaningless) scene position.
TEST_F(EffectFlightTest, CoinsAimedAtAScreenWidgetEndWhereTheWorldCameraShowsIt) {
  // The fixture's icon carries the same tag as the widget made below and could be found in its
  // place.
  engine.GetScene().Destroy(icon);
  engine.GetScene().FlushDestroyed();
  platform::Scene& scene = engine.GetScene();
  platform::SceneObject& cameraObject = scene.CreateObject("camera");
  cameraObject.SetTag(std::string(SceneTags::MAIN_CAMERA));
  // The camera stands off the origin, so a target worked out without its position would miss by 2
  // across and 1 up.
  cameraObject.SetPosition({2, 1, -10});
  cameraObject.AddComponent<platform::Camera>().orthographicSize = 10.0f;
  platform::SceneObject& canvas = scene.CreateObject("Canvas");
  canvas.AddComponent<platform::Canvas>();
  canvas.AddComponent<platform::CanvasScaler>();
  canvas.AddComponent<platform::RectTransform>();
  platform::SceneObject& pill = scene.CreateObject("Pill", &canvas);
  pill.SetTag(std::string(SceneTags::CURRENCY_ICON));
  auto& rect = pill.AddComponent<platform::RectTransform>();
  rect.SetAnchor({0.0f, 1.0f});  // the top-left corner
  rect.anchoredPosition = {270.0f, -480.0f};
  rect.sizeDelta = {100.0f, 100.0f};
  engine.screenSize = {1080, 1920};
  // The stepped frames never lay out the UI, so it is done once here. The widget has to have its
  // place on the screen before the flight asks for it.
  engine.ui.Layout(scene, engine.screenSize);

  platform::ObjectRef coins = EffectFlight::FlyCoinsToCurrencyIcon(WorldType::First, {0, 0, 4}, 1.0f, FromTestPools());
  ASSERT_TRUE(coins);
  RunFor(EffectFlight::FlySeconds + 0.05);
  // A quarter across and a quarter down the screen: half of the half-width and half-height left of
  // and above the camera's centre, 10 units of half-height per 960 pixels.
  EXPECT_NEAR(coins->Position().x, 2.0f - 270.0f * 10.0f / 960.0f, 1e-3f);
  // 480 pixels are 5 units, so y is 1 + 5 = 6. Across, 270 pixels are 2.8125 units, so x is 2 -
  // 2.8125 = -0.8125.
  EXPECT_NEAR(coins->Position().y, 1.0f + 480.0f * 10.0f / 960.0f, 1e-3f);
  EXPECT_FLOAT_EQ(coins->Position().z, 4.0f) << "keeps the depth it was given";
}

}  // namespace
