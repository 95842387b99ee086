#include "platform/headless/script_driver.h"

#include <gtest/gtest.h>

#include <sstream>

#include "platform/time/date_time.h"

namespace platform {
namespace {

class ScriptDriverTest : public ::testing::Test {
 protected:
  int Run(const std::string& script) {
    std::istringstream in(script);
    out.str("");
    err.str("");
    return driver.Run(in, out, err);
  }
  Engine engine{EngineConfig{}, nullptr};
  HeadlessBackend backend;
  Application app{engine, backend};
  ScriptDriver driver{app, backend};
  std::ostringstream out, err;
};

TEST_F(ScriptDriverTest, FramesAndAdvanceStepTheFixedClock) {
  EXPECT_EQ(Run("# warm up\nframes 30\nadvance 1.5   # and a bit\n"), 0) << err.str();
  EXPECT_EQ(engine.clock.FrameCount(), 120);
  EXPECT_NEAR(engine.clock.GameTime(), 2.0, 1e-6);
}

TEST_F(ScriptDriverTest, ClockMovesDeviceTimeWithoutFrames) {
  auto before = engine.clock.UtcNowTicks();
  EXPECT_EQ(Run("clock -3600\n"), 0) << err.str();
  EXPECT_EQ(engine.clock.FrameCount(), 0);
  EXPECT_NEAR(static_cast<double>(engine.clock.UtcNowTicks() - before), -3600.0 * 1e7, 1e7);
}

TEST_F(ScriptDriverTest, ClockChangesLeaveRealTimeAndAwayMovesBoth) {
  // `clock` is a player setting the clock, `away` real time passing while suspended.
  engine.clock.UseManualDeviceClock(1'000'000 * kTicksPerSecond);
  const double real = engine.clock.MonotonicSeconds();
  const auto wall = engine.clock.UtcNowTicks();
  EXPECT_EQ(Run("clock 28800\naway 600\nclock -28800\n"), 0) << err.str();
  EXPECT_EQ(engine.clock.FrameCount(), 0);
  EXPECT_DOUBLE_EQ(engine.clock.MonotonicSeconds() - real, 600.0);
  EXPECT_EQ(engine.clock.UtcNowTicks() - wall, 600 * kTicksPerSecond);
}

TEST_F(ScriptDriverTest, BadCommandStopsWithItsLineNumber) {
  struct Case {
    const char* script;
    const char* message;
  };
  const Case cases[] = {
      {"frames 1\nfly away\n", "script line 2: unknown command 'fly'"},
      {"frames x\n", "script line 1: usage: frames N"},
      {"\n\nfocus maybe\n", "script line 3: usage: focus true|false"},
      {"dump nothing\n", "script line 1: dump: no section 'nothing'"},
      {"away -5\n", "script line 1: usage: away SECONDS (>= 0)"},
      {"away 5\n", "script line 1: away: the device clock is not a hand-set one"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.script), 2) << c.script;
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
  }
}

TEST_F(ScriptDriverTest, DumpWritesOneJsonLineOfEverySection) {
  driver.AddDumpSection("answer", [] { return nlohmann::json{{"value", 42}}; });
  EXPECT_EQ(Run("frames 2\ndump\nquit\nframes 100\n"), 0);
  auto line = out.str();
  ASSERT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
  auto j = nlohmann::json::parse(line);
  EXPECT_EQ(j["answer"]["value"], 42);
  EXPECT_EQ(j["time"]["frame"], 2);
  EXPECT_EQ(engine.clock.FrameCount(), 2);  // nothing runs after quit
}

TEST_F(ScriptDriverTest, PauseReachesComponentsOnTheNextFrame) {
  struct Listener : Component {
    int pauses = 0;
    void OnApplicationPause(bool p) override { pauses += p ? 1 : 0; }
  };
  auto& l = engine.GetScene().CreateObject("l").AddComponent<Listener>();
  EXPECT_EQ(Run("pause\n"), 0);
  EXPECT_EQ(l.pauses, 0);
  EXPECT_EQ(Run("frames 1\n"), 0);
  EXPECT_EQ(l.pauses, 1);
}

}  // namespace
}  // namespace platform
