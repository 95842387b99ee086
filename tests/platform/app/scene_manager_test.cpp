// Scenes by build index: blocking and background loads, activation held back, the switch itself.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/app/application.h"
#include "platform/app/engine.h"
#include "platform/app/scene_manager.h"

namespace {

using namespace platform;

// Keeps the engine free of a real window: a fixed screen, no input, no drawing and a constant
// frame time.
class StillBackend : public Backend {
 public:
  Vector2 ScreenSize() const override { return {360, 640}; }
  void PollEvents(Input&, ApplicationEvents&) override {}
  void Render(const Scene&, const UISystem&) override {}
  double WaitForNextFrame() override { return 1.0 / 60.0; }
};

// Counts its updates, so a test sees which scene ran a frame.
class Ticker : public Component {
 public:
  void Update() override { ++updates; }
  int updates = 0;
};

// Builds one root object named after the scene, after `steps` steps of preparation.
class NamedLoader : public SceneLoader {
 public:
  NamedLoader(std::string name, int steps, std::vector<std::string>* log) : name_(std::move(name)), steps_(steps), log_(log) {}
  bool PrepareStep() override {
    if (done_ < steps_) ++done_;
    if (log_) log_->push_back("prepare " + name_);
    // With 0 steps the first call already reports that preparation is complete.
    return done_ >= steps_;
  }
  // Without the check for 0 steps this would divide zero by zero.
  float PreparedFraction() const override { return steps_ == 0 ? 1.0f : static_cast<float>(done_) / steps_; }
  void Build(Engine& engine) override {
    if (log_) log_->push_back("build " + name_);
    // Thrown after the log entry and before any object is made, so a failed build leaves no root
    // behind.
    if (name_ == "Broken") throw std::runtime_error("no such document");
    engine.GetScene().CreateObject(name_).AddComponent<Ticker>();
  }

 private:
  std::string name_;
  int steps_;
  int done_ = 0;
  std::vector<std::string>* log_;
};

// Notes its name in a shared list when destroyed.
class DestroyNote : public Component {
 public:
  void OnDestroy() override { notes->push_back(Object().Name()); }
  // Must be set before the object is destroyed, since OnDestroy writes through it unchecked.
  std::vector<std::string>* notes = nullptr;
};

class SceneManagerTest : public ::testing::Test {
 protected:
  SceneManagerTest() {
    Register(0, "Loading", 0);
    Register(1, "Game", 3);
    Register(2, "Broken", 0);
  }
  void Register(int index, const std::string& name, int steps) {
    // Each call of the factory makes a new loader, so its preparation starts from zero. The name
    // and step count are captured by copy because the parameters are gone by the time a load calls
    // it.
    engine.scenes.Register(index, name, [this, name, steps] { return std::make_unique<NamedLoader>(name, steps, &log); });
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app.RunFrame(1.0 / 60.0);
  }
  Ticker* TickerOf(const char* name) {
    SceneObject* o = engine.GetScene().Find(name);
    return o ? o->GetComponent<Ticker>() : nullptr;
  }

  // Declared before the engine, so it is destroyed after it and the loaders' pointers to it stay
  // valid.
  std::vector<std::string> log;
  Engine engine{EngineConfig{"resources", 1, {360, 640}}, nullptr};
  StillBackend backend;
  Application app{engine, backend};
};

TEST_F(SceneManagerTest, LoadSceneNowBuildsBeforeAnyFrame) {
  // No scene is active before the first load, which is reported as -1.
  EXPECT_EQ(engine.scenes.ActiveBuildIndex(), -1);
  ASSERT_TRUE(engine.scenes.LoadSceneNow(0));
  EXPECT_EQ(engine.scenes.ActiveBuildIndex(), 0);
  EXPECT_NE(TickerOf("Loading"), nullptr);
  EXPECT_EQ(engine.scenes.NameOf(0), "Loading");
  EXPECT_EQ(engine.scenes.BuildIndexOf("Game"), 1);
}

TEST_F(SceneManagerTest, BlockingLoadSwitchesAtTheEndOfTheFrameAndKeepsSurvivors) {
  engine.scenes.LoadSceneNow(0);
  SceneObject& kept = engine.GetScene().CreateObject("Kept");
  kept.SetSurvivesSceneChange(true);
  Frames(1);
  ASSERT_TRUE(engine.scenes.LoadScene(1));
  // LoadScene only records the request; the switch itself waits for the end of the next frame.
  EXPECT_EQ(engine.scenes.PendingBuildIndex(), 1);
  Ticker* loading = TickerOf("Loading");
  ASSERT_NE(loading, nullptr);
  Frames(1);
  // The old scene ran that frame; the new one is there at its end, the old one is gone.
  EXPECT_EQ(engine.scenes.ActiveBuildIndex(), 1);
  EXPECT_EQ(engine.GetScene().Find("Loading"), nullptr);
  EXPECT_NE(engine.GetScene().Find("Kept"), nullptr);
  ASSERT_NE(TickerOf("Game"), nullptr);
  // The new scene is built after that frame's updates, so its ticker has not run yet.
  EXPECT_EQ(TickerOf("Game")->updates, 0);
  EXPECT_FALSE(engine.scenes.PendingBuildIndex());
}

TEST_F(SceneManagerTest, BackgroundLoadPreparesAFrameAtATimeAndWaitsForActivation) {
  engine.scenes.LoadSceneNow(0);
  auto op = engine.scenes.LoadSceneAsync(1);
  ASSERT_NE(op, nullptr);
  // Set before any frame runs, or the load would switch as soon as it was prepared.
  op->allowSceneActivation = false;
  std::vector<float> progress;
  for (int i = 0; i < 3; ++i) {
    Frames(1);
    progress.push_back(op->Progress());
  }
  // Preparation fills the first 0.9 of the progress and the last 0.1 is left for activation. With
  // three steps, one per frame, that gives 1/3 * 0.9 = 0.3, then 0.6 and 0.9.
  EXPECT_NEAR(progress[0], 0.3f, 1e-5f);
  EXPECT_NEAR(progress[1], 0.6f, 1e-5f);
  EXPECT_NEAR(progress[2], 0.9f, 1e-5f);
  // Prepared and held: the loading scene keeps running for as long as activation is not allowed.
  Frames(100);
  EXPECT_FALSE(op->IsDone());
  EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
  EXPECT_EQ(engine.scenes.ActiveBuildIndex(), 0);
  // Three frames of preparation and 100 of waiting, all run by the loading scene.
  EXPECT_EQ(TickerOf("Loading")->updates, 103);
  op->allowSceneActivation = true;
  Frames(1);
  EXPECT_TRUE(op->IsDone());
  EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
  EXPECT_EQ(engine.scenes.ActiveBuildIndex(), 1);
  EXPECT_NE(TickerOf("Game"), nullptr);
  EXPECT_EQ(std::count(log.begin(), log.end(), "build Game"), 1);
}

TEST_F(SceneManagerTest, BackgroundLoadAllowedFromTheStartSwitchesOncePrepared) {
  engine.scenes.LoadSceneNow(0);
  auto op = engine.scenes.LoadSceneAsync(1);
  // Three frames only finish the three steps; the switch takes a fourth.
  Frames(3);
  EXPECT_FALSE(op->IsDone());
  Frames(1);
  EXPECT_TRUE(op->IsDone());
  // The first LoadSceneNow counts as a switch too.
  EXPECT_EQ(engine.scenes.SwitchCount(), 2);
}

TEST_F(SceneManagerTest, BetweenScenesRunsAfterTheTeardownAndBeforeTheBuildOnce) {
  engine.scenes.LoadSceneNow(0);
  bool oldSceneGone = false;
  engine.scenes.BetweenScenes([&] {
    // Inactive objects are searched as well, so a scene that was merely switched off would not
    // pass as gone.
    oldSceneGone = engine.GetScene().FindIncludingInactive("Loading") == nullptr;
    log.push_back("between");
  });
  engine.scenes.LoadScene(1);
  Frames(1);
  EXPECT_TRUE(oldSceneGone);
  auto between = std::find(log.begin(), log.end(), "between");
  ASSERT_NE(between, log.end());
  // The entry right after "between" is the build, so the preparation was finished before the old
  // scene was torn down.
  EXPECT_EQ(*(between + 1), "build Game");
  engine.scenes.LoadScene(0);
  Frames(1);
  // The callback belongs to one switch: the load of scene 0 does not run it again.
  EXPECT_EQ(std::count(log.begin(), log.end(), "between"), 1);
}

TEST_F(SceneManagerTest, UnknownBuildIndexIsRefusedAndChangesNothing) {
  engine.scenes.LoadSceneNow(0);
  EXPECT_FALSE(engine.scenes.LoadScene(7));
  EXPECT_EQ(engine.scenes.LoadSceneAsync(-1), nullptr);
  // A frame is run because a request accepted by mistake would take effect only at its end.
  Frames(1);
  EXPECT_EQ(engine.scenes.ActiveBuildIndex(), 0);
  EXPECT_NE(TickerOf("Loading"), nullptr);
}

TEST_F(SceneManagerTest, ABuildThatFailsIsReportedAndAsksToQuit) {
  engine.scenes.LoadSceneNow(0);
  engine.scenes.LoadScene(2);
  Frames(1);
  // The exception does not escape RunFrame; its text is kept as the failure and the engine is
  // asked to quit.
  EXPECT_EQ(engine.scenes.LoadFailure(), "no such document");
  EXPECT_TRUE(engine.QuitRequested());
  EXPECT_EQ(engine.GetScene().Find("Broken"), nullptr);
  // The immediate load reports the same failure by its result and does not throw either.
  EXPECT_FALSE(engine.scenes.LoadSceneNow(2));
}

TEST_F(SceneManagerTest, ALaterRequestReplacesAnUnfinishedOne) {
  engine.scenes.LoadSceneNow(0);
  auto op = engine.scenes.LoadSceneAsync(1);
  op->allowSceneActivation = false;
  // Five frames exceed the three steps, so the load is fully prepared and only held back when the
  // next request replaces it.
  Frames(5);
  engine.scenes.LoadScene(0);
  Frames(1);
  // A replaced operation never becomes done, so code that waits on one must not count on it
  // finishing.
  EXPECT_FALSE(op->IsDone());
  EXPECT_EQ(engine.scenes.ActiveBuildIndex(), 0);
  EXPECT_EQ(std::count(log.begin(), log.end(), "build Game"), 0);
}

TEST_F(SceneManagerTest, ASwitchTearsTheOldSceneDownNewestRootFirst) {
  // A root made later (a game's root holding the views made before it) goes before them.
  engine.scenes.LoadSceneNow(0);
  std::vector<std::string> notes;
  // Views is made first and Root second, so teardown from the newest root must note them in
  // reverse.
  for (const char* name : {"Views", "Root"}) {
    engine.GetScene().CreateObject(name).AddComponent<DestroyNote>().notes = &notes;
  }
  engine.scenes.LoadScene(1);
  Frames(1);
  EXPECT_EQ(notes, (std::vector<std::string>{"Root", "Views"}));
}

}  // namespace
