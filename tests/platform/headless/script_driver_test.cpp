/*
 * Feeds short text scripts to the driver and checks their effect on the clock, the components and
 * the two output streams. A script is read line by line: commands step frames, move the clock or
 * send events, and dump writes JSON to the output. A good script returns 0, while the first bad
 * line ends it with 2 and a message that carries its line number. Engine state carries over from
 * one Run to the next within a test. The parsing helpers are tested on their own at the end.
 */
#include "platform/headless/script_driver.h"

#include <gtest/gtest.h>

#include <climits>
#include <sstream>

#include "platform/time/date_time.h"

namespace platform {
namespace {

class ScriptDriverTest : public ::testing::Test {
 protected:
  // Empties both streams first, so that each check sees the text of the latest script only; the
  // engine and its clock are not reset.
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
  // The fixed step is 1/60 s: 30 frames plus 1.5 × 60 = 90 make 120 frames, or 2.0 s of game time.
  EXPECT_EQ(engine.clock.FrameCount(), 120);
  EXPECT_NEAR(engine.clock.GameTime(), 2.0, 1e-6);
}

TEST_F(ScriptDriverTest, ClockMovesDeviceTimeWithoutFrames) {
  auto before = engine.clock.UtcNowTicks();
  EXPECT_EQ(Run("clock -3600\n"), 0) << err.str();
  EXPECT_EQ(engine.clock.FrameCount(), 0);
  // A tick is a tenth of a microsecond, so an hour back is 3600 × 1e7 ticks. The tolerance of one
  // second allows for the time that passes while the test itself runs.
  EXPECT_NEAR(static_cast<double>(engine.clock.UtcNowTicks() - before), -3600.0 * 1e7, 1e7);
}

TEST_F(ScriptDriverTest, ClockChangesLeaveRealTimeAndAwayMovesBoth) {
  // `clock` is a player setting the clock, `away` real time passing while suspended.
  engine.clock.UseManualDeviceClock(1'000'000 * kTicksPerSecond);
  const double real = engine.clock.MonotonicSeconds();
  const auto wall = engine.clock.UtcNowTicks();
  // The two clock moves of 28800 s cancel out, which leaves the 600 s of absence on both the wall
  // clock and the monotonic one.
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
      // Counts that would never end, and numbers no command can act on, are refused.
      {"frames 9223372036854775807\n", "script line 1: usage: frames N"},
      {"frames 99999999999999999999\n", "script line 1: usage: frames N"},
      {"frames -1\n", "script line 1: usage: frames N"},
      {"advance 1e300\n", "script line 1: usage: advance SECONDS"},
      {"advance nan\n", "script line 1: usage: advance SECONDS"},
      {"frames 1\nclock 1e300\n", "script line 2: usage: clock SECONDS"},
      {"tap-screen 1e39 1e39\n", "script line 1: usage: tap-screen X Y"},
      {"tap-screen 10 inf\n", "script line 1: usage: tap-screen X Y"},
      {"drag-screen 0 0 0 -1e7\n", "script line 1: usage: drag-screen X1 Y1 X2 Y2"},
      {"away -5\n", "script line 1: usage: away SECONDS (0 up to a century)"},
      {"away 1e300\n", "script line 1: usage: away SECONDS (0 up to a century)"},
      {"away 5\n", "script line 1: away: the device clock is not a hand-set one"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.script), 2) << c.script;
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
  }
}

TEST_F(ScriptDriverTest, DumpWritesOneJsonLineOfEverySection) {
  driver.AddDumpSection("answer", [] { return nlohmann::json{{"value", 42}}; });
  // The 100 frames after quit must not run, which the frame count of 2 confirms.
  EXPECT_EQ(Run("frames 2\ndump\nquit\nframes 100\n"), 0);
  auto line = out.str();
  ASSERT_EQ(std::count(line.begin(), line.end(), '\n'), 1);
  auto j = nlohmann::json::parse(line);
  EXPECT_EQ(j["answer"]["value"], 42);
  EXPECT_EQ(j["time"]["frame"], 2);
  EXPECT_EQ(engine.clock.FrameCount(), 2);  // nothing runs after quit
}

TEST_F(ScriptDriverTest, PauseAndFocusReachComponentsWhenTheCommandRuns) {
  // An operating system calls back between frames, so "pause", a clock move and "resume" with no
  // frame between must still be seen as a pause, an absence and a return, in that order.
  struct Listener : Component {
    std::vector<std::string> seen;
    void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
  };
  auto& l = engine.GetScene().CreateObject("l").AddComponent<Listener>();
  EXPECT_EQ(Run("frames 1\n"), 0);
  // No frame runs in this script, so the listener's entries can only come from the commands
  // themselves.
  EXPECT_EQ(Run("pause\nfocus false\nclock 3600\nresume\nfocus true\n"), 0) << err.str();
  EXPECT_EQ(l.seen, (std::vector<std::string>{"pause", "blur", "resume", "focus"}));
  EXPECT_EQ(engine.clock.FrameCount(), 1);
}

TEST_F(ScriptDriverTest, UnknownCommandIsEchoedCutShort) {
  std::string huge(1 << 20, 'x');
  EXPECT_EQ(Run(huge + "\n"), 2);
  // The unknown word is a megabyte long, so the limit proves that it was shortened; the dots
  // checked below show the reader that it was.
  EXPECT_LT(err.str().size(), 200u);
  EXPECT_NE(err.str().find("script line 1: unknown command 'xxxx"), std::string::npos) << err.str();
  EXPECT_NE(err.str().find("...'"), std::string::npos) << err.str();
}

TEST_F(ScriptDriverTest, DumpWritesBytesThatAreNotUtf8AsReplacementCharacters) {
  // The byte C3 opens a two-byte character but FF cannot continue it, and FF is never valid in
  // UTF-8. Each therefore becomes one replacement character, and the text around them survives.
  driver.AddDumpSection("stored", [] { return nlohmann::json{{"name", std::string("caf\xC3") + "\xFF!"}}; });
  EXPECT_EQ(Run("dump\ndump stored\n"), 0) << err.str();
  std::istringstream lines(out.str());
  int count = 0;
  for (std::string line; std::getline(lines, line); ++count) {
    auto j = nlohmann::json::parse(line);
    EXPECT_EQ(j["stored"]["name"], "caf\uFFFD\uFFFD!");
  }
  // Guards against an empty output, for which the loop above would check nothing.
  EXPECT_EQ(count, 2);
}

TEST(ScriptArgs, NumbersAreReadOnlyWithinTheirRange) {
  struct Case {
    const char* text;
    long long low, high;
    bool ok;
    long long value;
  };
  // 4294967297 is 2^32 + 1, which would turn into 1 if it were cut to 32 bits before the range
  // check. Text left over after the number, as in "3x" or "1.5", is refused as well.
  const Case cases[] = {
      {"3", 0, 5, true, 3},          {"-3", -5, 5, true, -3},        {"6", 0, 5, false, 0},
      {"4294967297", INT_MIN, INT_MAX, false, 0},                   {"2147483647", INT_MIN, INT_MAX, true, INT_MAX},
      {"1.5", 0, 5, false, 0},       {"", 0, 5, false, 0},           {"3x", 0, 5, false, 0},
      {"99999999999999999999", 0, LLONG_MAX, false, 0},
  };
  for (const auto& c : cases) {
    long long v = 0;
    EXPECT_EQ(ParseIntIn(c.text, c.low, c.high, v), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(v, c.value) << c.text;
    }
    int small = 0;
    // The int version is tried only where both bounds fit an int; casting LLONG_MAX would change
    // the range under test.
    if (c.low >= INT_MIN && c.high <= INT_MAX) {
      EXPECT_EQ(ParseIntIn(c.text, static_cast<int>(c.low), static_cast<int>(c.high), small), c.ok) << c.text;
    }
  }
  double d = 0;
  EXPECT_TRUE(ParseDoubleIn("-2.5", -3, 3, d));
  EXPECT_EQ(d, -2.5);
  // NaN is neither below -3 nor above 3, so a check that only looks for values outside the range
  // would let it through.
  for (const char* bad : {"1e39", "inf", "nan", "4", "x"}) EXPECT_FALSE(ParseDoubleIn(bad, -3, 3, d)) << bad;
}

TEST(ScriptArgs, EchoesAreCutAtACharacterBoundary) {
  EXPECT_EQ(ShortForEcho("short"), "short");
  EXPECT_EQ(ShortForEcho(std::string(50, 'a'), 10), "aaaaaaaaaa...");
  // "é" is two bytes; a cut after 4 bytes of "aaaé" would split it.
  EXPECT_EQ(ShortForEcho("aaa\xC3\xA9zzz", 4), "aaa...");
}

}  // namespace
}  // namespace platform
