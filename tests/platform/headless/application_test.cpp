#include "platform/app/application.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_backend.h"

namespace platform {
namespace {

// Notes each hook and notification with the game time at which it ran.
class Recorder : public Component {
 public:
  explicit Recorder(std::vector<std::string>& log, int order = 0) : log_(log), order_(order) {}
  int UpdateOrder() const override { return order_; }
  void Update() override {
    auto& e = Engine::Current();
    log_.push_back("update" + std::to_string(order_) + (e.input.GetPointerDown() ? "+press" : ""));
  }
  void LateUpdate() override { log_.push_back("late" + std::to_string(order_)); }
  void OnApplicationPause(bool p) override { log_.push_back(p ? "paused" : "resumed"); }
  void OnApplicationFocus(bool f) override { log_.push_back(f ? "focus" : "blur"); }

 private:
  std::vector<std::string>& log_;
  int order_;
};

class ApplicationTest : public ::testing::Test {
 protected:
  std::vector<std::string> log;
  Engine engine{EngineConfig{}, nullptr};
  HeadlessBackend backend;
  Application app{engine, backend};
};

TEST_F(ApplicationTest, FrameRunsNotificationsThenUpdatesInOrderThenTimedWork) {
  Scene& scene = engine.GetScene();
  scene.CreateObject("input").AddComponent<Recorder>(log, 5);
  scene.CreateObject("main").AddComponent<Recorder>(log, -5);
  engine.delayedCalls.Add(0.0, [&] { log.push_back("delayed"); });
  backend.Pause(true);
  backend.PointerDown({1, 1});
  app.RunFrame(1.0 / 60);
  EXPECT_EQ(log, (std::vector<std::string>{"paused", "paused", "update-5+press", "update5+press", "late-5", "late5", "delayed"}));
}

TEST_F(ApplicationTest, GameTimeStopsAtTimeScaleZeroWhileRealTimeRuns) {
  engine.clock.SetTimeScale(0.0f);
  for (int i = 0; i < 60; ++i) app.RunFrame(1.0 / 60);
  EXPECT_DOUBLE_EQ(engine.clock.GameTime(), 0.0);
  EXPECT_NEAR(engine.clock.RealTime(), 1.0, 1e-9);
  EXPECT_EQ(engine.clock.FrameCount(), 60);
}

TEST_F(ApplicationTest, ObjectsDestroyedDuringAFrameAreReleasedAtItsEnd) {
  Scene& scene = engine.GetScene();
  ObjectRef doomed = scene.CreateObject("doomed").Ref();
  engine.delayedCalls.Add(0.0, [&] { scene.Destroy(doomed); });
  app.RunFrame(1.0 / 60);
  EXPECT_FALSE(doomed);
  EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(ApplicationTest, EngineIsCurrentWhileTheApplicationLives) {
  EXPECT_EQ(&Engine::Current(), &engine);
}

}  // namespace
}  // namespace platform
