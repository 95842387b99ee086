/*
 * Runs the application frame by frame on a headless backend and checks what happens in which
 * order. Recorder components log their hooks, the backend supplies pause, pointer and quit events,
 * and RunFrame is given the length of the step. One frame delivers notifications, then updates,
 * late updates and delayed calls, and finally releases destroyed objects.
 */
#include "platform/app/application.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/headless/headless_backend.h"

namespace platform {
namespace {

// Notes each hook and notification with the game time at which it ran.
class Recorder : public Component {
 public:
  // The log is the caller's and is held by reference, so it must outlive the scene object that
  // carries this component.
  explicit Recorder(std::vector<std::string>& log, int order = 0) : log_(log), order_(order) {}
  int UpdateOrder() const override { return order_; }
  void Update() override {
    auto& e = Engine::Current();
    log_.push_back("update" + std::to_string(order_) + (e.input.GetPointerDown() ? "+press" : ""));
  }
  void LateUpdate() override { log_.push_back("late" + std::to_string(order_)); }
  void OnApplicationPause(bool p) override { log_.push_back(p ? "paused" : "resumed"); }
  void OnApplicationFocus(bool f) override { log_.push_back(f ? "focus" : "blur"); }
  void OnApplicationQuit() override { log_.push_back("quit"); }

 private:
  std::vector<std::string>& log_;
  int order_;
};

// The application refers to the engine and the backend, so it is declared after both and is
// destroyed before them. The log comes first because recorders in the engine's scene write to it.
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
  // Two recorders give two "paused" entries. The one of order -5 updates first although it was
  // created second, and both see the same press. All updates finish before the first late update,
  // and the call with no delay still waits until after them.
  EXPECT_EQ(log, (std::vector<std::string>{"paused", "paused", "update-5+press", "update5+press", "late-5", "late5", "delayed"}));
}

TEST_F(ApplicationTest, GameTimeStopsAtTimeScaleZeroWhileRealTimeRuns) {
  engine.clock.SetTimeScale(0.0f);
  for (int i = 0; i < 60; ++i) app.RunFrame(1.0 / 60);
  EXPECT_DOUBLE_EQ(engine.clock.GameTime(), 0.0);
  // Sixty steps of 1/60 s add up to one second of real time, while a scale of zero keeps game time
  // at exactly 0.
  EXPECT_NEAR(engine.clock.RealTime(), 1.0, 1e-9);
  EXPECT_EQ(engine.clock.FrameCount(), 60);
}

TEST_F(ApplicationTest, ObjectsDestroyedDuringAFrameAreReleasedAtItsEnd) {
  Scene& scene = engine.GetScene();
  ObjectRef doomed = scene.CreateObject("doomed").Ref();
  // The destruction happens in the timed work near the end of the frame, yet the reference must
  // already be empty when RunFrame returns.
  engine.delayedCalls.Add(0.0, [&] { scene.Destroy(doomed); });
  app.RunFrame(1.0 / 60);
  EXPECT_FALSE(doomed);
  EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(ApplicationTest, AQuitRequestEndsTheLoopAndIsDeliveredOnce) {
  engine.GetScene().CreateObject("r").AddComponent<Recorder>(log, 0);
  app.RunFrame(1.0 / 60);
  backend.Quit();  // the window's close button
  EXPECT_EQ(app.Run(), 0);
  // Run has already delivered the quit, so this further call must add nothing.
  app.DeliverQuit();
  EXPECT_EQ(std::count(log.begin(), log.end(), "quit"), 1);
  EXPECT_EQ(log.back(), "quit");
}

TEST_F(ApplicationTest, ARunThatSimplyStopsDeliversNoQuit) {
  // Declared outside the block so that it outlives the second engine and would catch a quit sent
  // during teardown.
  std::vector<std::string> own;
  {
    Engine other{EngineConfig{}, nullptr};
    HeadlessBackend b;
    Application a{other, b};
    other.GetScene().CreateObject("r").AddComponent<Recorder>(own, 0);
    a.RunFrame(1.0 / 60);
  }
  EXPECT_EQ(std::count(own.begin(), own.end(), "quit"), 0);
}

TEST_F(ApplicationTest, EngineIsCurrentWhileTheApplicationLives) {
  EXPECT_EQ(&Engine::Current(), &engine);
}

}  // namespace
}  // namespace platform
