// The HUD as the driver sees it ("dump ui"): its texts follow the game as gold arrives, crates
// open and buildings merge.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "headless_support.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace {

using headless_support::Dumps;
using headless_support::RecordWithHouses;
using nlohmann::json;

constexpr const char* kGold = "Canvas/HUD/GoldPill/Amount/First/Value";
constexpr const char* kGoldRate = "Canvas/HUD/GoldPerSecond/Rate/First/Value";
constexpr const char* kExperience = "Canvas/HUD/ExperienceText/Value/First/Value";
constexpr const char* kLevel = "Canvas/HUD/LevelBadge/Level/First/Value";
constexpr const char* kCrateTimer = "Canvas/bottom_panel_view/Bar/CrateButton/Timer/Value";

class HeadlessHud : public ::testing::Test {
 protected:
  testing_support::ProcessResult Run(const std::string& script, const testing_support::TempDir& dir) {
    return testing_support::RunProcess(
        QUENBY_EXECUTABLE,
        {"--headless", "--data-dir", dir.Path().string(), "--seed", "5", "--clock", "2026-12-23T10:00:00Z", "--script",
         "-", "--pref", "Stepfff=bool:true", "--pref", "TapUICrate=bool:true", "--pref", "Shop=bool:true", "--pref", "Data/defaultPlayerData=string:" + RecordWithHouses()},
        script);
  }
  // The text of the visible widget at `path` in a "dump ui"; a failure when it is not shown.
  static std::string TextAt(const json& dump, const std::string& path) {
    for (const json& widget : dump.at("ui")) {
      if (widget.value("path", std::string()) == path) return widget.value("text", std::string());
    }
    ADD_FAILURE() << path << " is not on screen";
    return {};
  }

  testing_support::TempDir data;
};

TEST_F(HeadlessHud, GoldArrivesInThePillAndTheRateShowsUnderIt) {
  auto r = Run("frames 2\ndump ui\nadvance 12\ndump ui\n", data);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto dumps = Dumps(r);
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(TextAt(dumps[0], kLevel), "1");
  const std::string first = TextAt(dumps[0], kGold);
  const std::string later = TextAt(dumps[1], kGold);
  EXPECT_FALSE(later.empty());
  EXPECT_NE(later, first) << "three houses paid nothing in twelve seconds";
  // Three houses produce: the rate under the pill is a number, not the empty text of no producer.
  EXPECT_NE(TextAt(dumps[1], kGoldRate).find_first_of("0123456789"), std::string::npos);
}

TEST_F(HeadlessHud, CratesOpenAndMergeAndTheExperienceTextAndCrateTimerMove) {
  // The run is seeded: a first run tells where the crates fall, a second taps them there.
  testing_support::TempDir scout;
  auto look = Run("frames 2\ndump ui\nadvance 25\ndump worlds\n", scout);
  ASSERT_EQ(look.exitCode, 0) << look.err;
  const auto seen = Dumps(look);
  ASSERT_EQ(seen.size(), 2u);
  const std::string timerAtStart = TextAt(seen[0], kCrateTimer);
  EXPECT_FALSE(timerAtStart.empty());
  std::string taps, merge;
  for (const json& e : seen[1]["worlds"]["worlds"][0]["entities"]) {
    if (e["kind"] != "crate") continue;
    const std::string cell = std::to_string(e["x"].get<int>()) + " " + std::to_string(e["y"].get<int>());
    taps += "tap-cell 0 " + cell + "\n";
    // The crates hold first-level houses: the first one merges with the house at (1, 3).
    if (merge.empty()) merge = "drag-cell 0 " + cell + " 1 3\n";
  }
  ASSERT_FALSE(taps.empty()) << "no crate fell in 25 seconds";

  auto played = Run("frames 2\ndump ui\nadvance 25\n" + taps + "advance 2\n" + merge + "advance 1\ndump ui\n", data);
  ASSERT_EQ(played.exitCode, 0) << played.err;
  const auto dumps = Dumps(played);
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(TextAt(dumps[0], kExperience), "0/190");
  EXPECT_NE(TextAt(dumps[1], kExperience), "0/190") << "the merge earned no experience on screen";
  EXPECT_NE(TextAt(dumps[1], kCrateTimer), timerAtStart);
}

}  // namespace
