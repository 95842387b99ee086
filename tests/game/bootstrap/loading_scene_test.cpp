// The loading scene's pieces: the bar that fills towards its target and lets the game scene in,
// the plain one-second loader, and the spinner.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "game/bootstrap/loader.h"
#include "game/bootstrap/loading_handler.h"
#include "game/bootstrap/loading_indicator.h"
#include "platform/app/application.h"
#include "platform/app/engine.h"
#include "platform/app/scene_manager.h"
#include "platform/headless/headless_backend.h"
#include "platform/ui/slider.h"

namespace {

using namespace platform;

// Scene 0 holds whatever the test puts in it; scene 1 is one object "City" after `prepareFrames`
// frames of background preparation.
class CityLoader : public SceneLoader {
 public:
  explicit CityLoader(int prepareFrames) : left_(prepareFrames) {}
  bool PrepareStep() override { return --left_ <= 0; }
  void Build(Engine& engine) override { engine.GetScene().CreateObject("City"); }

 private:
  int left_;
};

class EmptyLoader : public SceneLoader {
 public:
  void Build(Engine&) override {}
};

class LoadingSceneTest : public ::testing::Test {
 protected:
  void Start(int prepareFrames) {
    engine.scenes.Register(0, "Loading", [] { return std::make_unique<EmptyLoader>(); });
    engine.scenes.Register(1, "Game", [prepareFrames] { return std::make_unique<CityLoader>(prepareFrames); });
    engine.scenes.LoadSceneNow(0);
  }
  LoadingHandler& AddHandler(float sliderValue = 0.0f) {
    SceneObject& barObject = engine.GetScene().CreateObject("Bar");
    bar = &barObject.AddComponent<Slider>();
    bar->SetValue(sliderValue, false);
    LoadingHandler& handler = engine.GetScene().CreateObject("Handler").AddComponent<LoadingHandler>();
    handler.slider = ComponentRef<Slider>(bar);
    return handler;
  }
  // Frames until the city is shown (at most `limit`); how many it took.
  int FramesUntilCity(int limit) {
    for (int i = 1; i <= limit; ++i) {
      app.RunFrame(1.0 / 60.0);
      if (engine.scenes.ActiveBuildIndex() == 1) return i;
    }
    return -1;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app.RunFrame(1.0 / 60.0);
  }

  Engine engine{EngineConfig{"resources", 1, {360, 640}}, nullptr};
  HeadlessBackend backend{{360, 640}};
  Application app{engine, backend};
  Slider* bar = nullptr;
};

TEST_F(LoadingSceneTest, TheBarFillsAtFillSpeedAndTheCityArrivesOnceItIsFull) {
  Start(3);
  LoadingHandler& handler = AddHandler();
  Frames(1);
  EXPECT_FLOAT_EQ(handler.TargetProgress(), 1.0f);
  ASSERT_NE(handler.Operation(), nullptr);
  Frames(59);
  // Half a second of range a second: half full after one second, the load long since prepared
  // and held back.
  EXPECT_NEAR(bar->Value(), 0.5f, 0.01f);
  EXPECT_FLOAT_EQ(handler.Operation()->Progress(), SceneManager::kPreparedProgress);
  EXPECT_FALSE(handler.Operation()->allowSceneActivation);
  EXPECT_EQ(engine.scenes.ActiveBuildIndex(), 0);
  const int more = FramesUntilCity(200);
  // Two seconds in all (120 frames of 1/60 s), give or take the frame that notices the full bar.
  EXPECT_GE(60 + more, 120);
  EXPECT_LE(60 + more, 122);
  EXPECT_NE(engine.GetScene().Find("City"), nullptr);
  EXPECT_EQ(engine.GetScene().Find("Bar"), nullptr) << "the loading scene went with the switch";
}

TEST_F(LoadingSceneTest, ASlowLoadKeepsTheLoadingSceneUntilItIsReady) {
  Start(300);
  AddHandler();
  const int frames = FramesUntilCity(400);
  // The bar was full after about 120 frames; the scene came when its preparation ended.
  EXPECT_GE(frames, 300);
  EXPECT_LE(frames, 302);
}

TEST_F(LoadingSceneTest, FillSpeedSetsHowLongTheBarTakes) {
  struct Case {
    float fillSpeed;
    int minFrames, maxFrames;
  };
  for (const Case& c : {Case{1.0f, 60, 62}, Case{2.0f, 30, 32}}) {
    SCOPED_TRACE(c.fillSpeed);
    Engine local{EngineConfig{"resources", 1, {360, 640}}, nullptr};
    Application localApp{local, backend};
    local.scenes.Register(0, "Loading", [] { return std::make_unique<EmptyLoader>(); });
    local.scenes.Register(1, "Game", [] { return std::make_unique<CityLoader>(1); });
    local.scenes.LoadSceneNow(0);
    auto& slider = local.GetScene().CreateObject("Bar").AddComponent<Slider>();
    auto& handler = local.GetScene().CreateObject("Handler").AddComponent<LoadingHandler>();
    handler.slider = ComponentRef<Slider>(&slider);
    handler.FillSpeed = c.fillSpeed;
    int frames = 0;
    while (local.scenes.ActiveBuildIndex() != 1 && frames < 300) {
      localApp.RunFrame(1.0 / 60.0);
      ++frames;
    }
    EXPECT_GE(frames, c.minFrames);
    EXPECT_LE(frames, c.maxFrames);
  }
}

TEST_F(LoadingSceneTest, IncrementProgressAimsAboveTheBarWithinItsRange) {
  Start(1);
  LoadingHandler& handler = AddHandler(0.25f);
  struct Case {
    float increment;
    float target;
  };
  for (const Case& c : {Case{0.5f, 0.75f}, Case{0.0f, 0.25f}, Case{2.0f, 1.0f}}) {
    handler.IncrementProgress(c.increment);
    EXPECT_FLOAT_EQ(handler.TargetProgress(), c.target) << c.increment;
  }
}

TEST_F(LoadingSceneTest, ABarThatStartsPartlyFullStillFinishes) {
  // Aimed one whole range above 0.4, the target would be 1.4, beyond what the bar can show.
  Start(1);
  LoadingHandler& handler = AddHandler(0.4f);
  Frames(1);
  EXPECT_FLOAT_EQ(handler.TargetProgress(), 1.0f);
  const int frames = FramesUntilCity(400);
  EXPECT_GE(1 + frames, 72);
  EXPECT_LE(1 + frames, 74);
}

TEST_F(LoadingSceneTest, AnIncrementStopsTheBarAtItsNewTargetAndThenLetsTheCityIn) {
  Start(1);
  LoadingHandler& handler = AddHandler();
  Frames(1);
  handler.IncrementProgress(0.25f);
  const float target = handler.TargetProgress();
  EXPECT_NEAR(target, 0.25f + bar->Value(), 1e-6f);
  // The scene switches at the end of the frame the bar reaches its target; the bar is still there
  // during that frame's update.
  float lastShown = 0.0f;
  int frames = 0;
  while (engine.scenes.ActiveBuildIndex() != 1 && frames < 400) {
    lastShown = bar->Value();
    app.RunFrame(1.0 / 60.0);
    ++frames;
  }
  EXPECT_NEAR(lastShown, target, 1e-6f);
  EXPECT_GE(frames, 29);
  EXPECT_LE(frames, 32);
}

TEST_F(LoadingSceneTest, TheLoaderWaitsASecondHidesItsRootAndLoadsTheCity) {
  Start(1);
  SceneObject& root = engine.GetScene().CreateObject("Root");
  root.SetSurvivesSceneChange(true);  // kept, to be looked at after the switch
  Loader& loader = engine.GetScene().CreateObject("Loader").AddComponent<Loader>();
  loader.loadingSceneRoot = root.Ref();
  Frames(59);
  EXPECT_TRUE(root.ActiveSelf());
  EXPECT_EQ(engine.scenes.ActiveBuildIndex(), 0);
  const int more = FramesUntilCity(10);
  EXPECT_GE(59 + more, 60);
  EXPECT_LE(59 + more, 61);
  EXPECT_FALSE(root.ActiveSelf());
}

TEST_F(LoadingSceneTest, TheSpinnerTurnsAtItsSpeed) {
  Start(1);
  SceneObject& spinner = engine.GetScene().CreateObject("Spinner");
  spinner.AddComponent<LoadingIndicator>();
  Frames(1);  // started, first turn
  Frames(15);
  // 200 degrees a second over 16 frames of 1/60 s.
  float degrees = spinner.LocalRotation().ZDegrees();
  if (degrees < 0) degrees += 360.0f;
  EXPECT_NEAR(degrees, 200.0f * 16.0f / 60.0f, 0.1f);
}

}  // namespace
