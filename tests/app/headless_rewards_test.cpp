// The reward panels played through the headless driver: an hour away, the welcome-back panel and
// both videos; a mystery box opened, rolled again once and taken; each followed by a restart on the
// same data folder, which must keep exactly what was granted.
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "headless_support.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace {

using headless_support::Dumps;
using nlohmann::json;

// Two level-0 houses at (1, 3) and (2, 3), a mystery box at (3, 3), the first world at 430
// experience (the double-again offer is open) and the first houses discovered.
std::string RecordWithMysteryBox() {
  // The path is relative, so the tests need a working directory that holds resources/. If the file
  // can't be opened, the parse throws and the test fails there.
  std::ifstream in("resources/Data/defaultPlayerData.json");
  json record = json::parse(in);
  json entities = json::array();
  for (int i = 0; i < 2; ++i) {
    // Each inner pair starts with a string, so the braces build a JSON object. i = 0 gives entity
    // 0 at (1, 3) and i = 1 gives entity 1 at (2, 3); the box added below takes id 2 and x = 3,
    // which keeps ids and cells distinct.
    entities.push_back({{"BuildingId", "residential_0"}, {"EntityId", i}, {"GridPosition", {{"x", 1 + i}, {"y", 3}}},
                        {"IsCrate", false}, {"Level", 0}, {"Type", 1}, {"WorldType", 0}});
  }
  entities.push_back({{"BuildingId", ""}, {"CrateId", "mystery_box_spawn"}, {"EntityId", 2},
                      {"GridPosition", {{"x", 3}, {"y", 3}}}, {"IsCrate", true}, {"IsMysteryBox", true}, {"Level", 0},
                      {"Type", 1}, {"WorldType", 0}});
  // Replaces the whole building list of the first world; fields not assigned here keep their
  // values from the default record.
  record["NewWorldData"][0]["Buildings"] = entities;
  record["NewWorldData"][0]["Exp"] = 430;
  record["unlockedBuildingIds"] = {"residential_0", "residential_1", "residential_2", "residential_3"};
  return record.dump();
}

// Each test gets its own fixture object and so its own data folder. A test calls Run first, which
// writes the starting record through preferences, then Restart, which must find its state in that
// folder alone. The static helpers read the dumps of either run.
class HeadlessRewards : public ::testing::Test {
 protected:
  // The seed is the same as in Restart, and the default clock is the zero point for the restart
  // times: 11:00:02Z is an hour and two seconds later, 10:01:00Z one minute.
  testing_support::ProcessResult Run(const std::string& script, const char* clock = "2026-12-23T10:00:00Z") {
    return testing_support::RunProcess(QUENBY_EXECUTABLE,
                                       {"--headless", "--data-dir", data.Path().string(), "--seed", "5", "--clock",
                                        clock, "--script", "-", "--pref", "Stepfff=bool:true", "--pref", "TapUICrate=bool:true", "--pref",
                                        "Shop=bool:true", "--pref", "Data/defaultPlayerData=string:" + Record()},
                                       script);
  }
  // The restart: the same folder, no preferences written over it.
  testing_support::ProcessResult Restart(const std::string& script, const char* clock) {
    return testing_support::RunProcess(
        QUENBY_EXECUTABLE,
        {"--headless", "--data-dir", data.Path().string(), "--seed", "5", "--clock", clock, "--script", "-"}, script);
  }
  static std::string Record() { return RecordWithMysteryBox(); }
  static double Gold(const json& dump) { return dump["player"]["NewWorldData"][0]["Currency"].get<double>(); }
  static std::vector<std::string> Stack(const json& dump) {
    return dump["views"]["stack"].get<std::vector<std::string>>();
  }
  // Returns a copy of the first entity on the cell in the first world, or a null json when the
  // cell is empty.
  static json Entity(const json& dump, int x, int y) {
    for (const json& e : dump["worlds"]["worlds"][0]["entities"]) {
      if (e["x"] == x && e["y"] == y) return e;
    }
    return json();
  }

  testing_support::TempDir data;
};

// Gives two dumps, views then player, so dumps[0] and dumps[1] show the state before any video.
// Each Video call appended adds another such pair: two videos make 2 + 2 + 2 = 6 dumps.
constexpr const char* kAway = "frames 10\npause\nframes 1\naway 3600\nresume\nframes 30\ndump views\ndump player\n";
constexpr const char* kPanel = "Canvas/accumulated_currency_panel/Card/";

// A video answered with `answer` for the welcome-back button `button`, then the views and the
// record; the run may end (be killed) right after.
std::string Video(const char* answer, const char* button) {
  // The answer is set before the tap, because the tap is what asks for the video.
  return std::string("ad ") + answer + "\ntap-ui " + kPanel + button + "\nframes 2\ndump views\ndump player\n";
}

TEST_F(HeadlessRewards, AnHourAwayThenBothVideosPayFourTimesAndARestartKeepsIt) {
  auto r = Run(kAway + Video("success", "VideoButton") + Video("success", "ExtraVideoButton"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto dumps = Dumps(r);
  ASSERT_EQ(dumps.size(), 6u);
  EXPECT_EQ(Stack(dumps[0]), std::vector<std::string>{"accumulated_currency_panel"});
  // This is the whole balance, so using it as the payout relies on a starting balance that is
  // small beside the 10 gold tolerance below.
  const double paid = Gold(dumps[1]);  // the payout, plus a few seconds of live gold
  // Without a real payout the checks below would hold trivially, since twice nothing is still
  // nothing.
  ASSERT_GT(paid, 100.0);
  EXPECT_EQ(Stack(dumps[2]), std::vector<std::string>{"accumulated_currency_panel"}) << "double it again";
  // Between two dumps live gold may add a payout or two (5 gold each).
  const double offline = Gold(dumps[3]) - Gold(dumps[1]);
  EXPECT_NEAR(offline, paid, 10.0) << "the double pays the amount again";
  EXPECT_EQ(Stack(dumps[4]), std::vector<std::string>{"doubled_panel"});
  // With a payout of 200 the balance would read 200, 400 and 800 in dumps 1, 3 and 5: the second
  // video adds twice what the first one did.
  EXPECT_NEAR(Gold(dumps[5]) - Gold(dumps[3]), 2.0 * offline, 10.0) << "four times in all";

  // The clock stands just past the hour the first run spent away. A much later time would be a new
  // absence and could open the panel again.
  auto again = Restart("frames 30\ndump views\ndump player\n", "2026-12-23T11:00:02Z");
  ASSERT_EQ(again.exitCode, 0) << again.err;
  const auto after = Dumps(again);
  ASSERT_EQ(after.size(), 2u);
  EXPECT_TRUE(Stack(after[0]).empty()) << "the absence was paid already";
  EXPECT_LE(Gold(after[1]) - Gold(dumps[5]), 10.0) << "only the seconds of live gold since, never the hour again";
  // Together with the upper bound this keeps the balance within 10 gold either way; the upper
  // bound alone would also pass if the gold had been lost.
  EXPECT_GE(Gold(after[1]), Gold(dumps[5]) - 10.0) << "what the videos paid is kept";
}

TEST_F(HeadlessRewards, AFailedVideoLeavesThePanelAndARestartWithThePanelOpenPaysNothingTwice) {
  auto r = Run(kAway + Video("fail", "VideoButton") + Video("success", "VideoButton"));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto dumps = Dumps(r);
  ASSERT_EQ(dumps.size(), 6u);
  EXPECT_EQ(Stack(dumps[2]), std::vector<std::string>{"accumulated_currency_panel"});
  // dumps[1] was taken before the failed video and dumps[3] after it, so only live gold may lie
  // between them.
  EXPECT_LE(Gold(dumps[3]) - Gold(dumps[1]), 10.0) << "the failed video paid nothing";
  EXPECT_EQ(Stack(dumps[4]), std::vector<std::string>{"accumulated_currency_panel"}) << "killed with it open";

  // The tap aims at a button whose panel should no longer be open, and the run is still expected
  // to exit with 0. There is no kAway here, hence two dumps.
  auto again = Restart("frames 30\n" + Video("success", "ExtraVideoButton"), "2026-12-23T11:00:02Z");
  ASSERT_EQ(again.exitCode, 0) << again.err;
  const auto after = Dumps(again);
  ASSERT_EQ(after.size(), 2u);
  EXPECT_TRUE(Stack(after[0]).empty());
  EXPECT_LE(Gold(after[1]) - Gold(dumps[5]), 10.0) << "no offer survives the restart to pay again";
  EXPECT_GE(Gold(after[1]), Gold(dumps[5]) - 10.0) << "the double was saved when granted";
}

TEST_F(HeadlessRewards, AColdStartAfterAnHourInTheBackgroundWelcomesThePlayerBack) {
  // No "away" command here: the hour lies between the clocks of two processes, so the second must
  // work it out from what the first left in the folder after the pause.
  auto r = Run("frames 10\npause\nframes 1\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto back = Restart("frames 30\ndump views\ndump context\n", "2026-12-23T11:00:00Z");
  ASSERT_EQ(back.exitCode, 0) << back.err;
  const auto dumps = Dumps(back);
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_EQ(Stack(dumps[0]), std::vector<std::string>{"accumulated_currency_panel"});
  EXPECT_EQ(dumps[1]["context"]["ui.popup.accumulated.title"], "WELCOME BACK");
  EXPECT_EQ(dumps[1]["context"]["ui.doubleOfflineRewardedButton.rewardedButton.state"], "doubleOffline");
}

constexpr const char* kMystery = "Canvas/mystery_panel/Card/";

TEST_F(HeadlessRewards, AMysteryBoxRolledAgainOnceIsTakenAndKeptAcrossARestart) {
  // The dumps come in this order: views after the back key, context after the first roll, context
  // two frames into the second roll, context after it has ended, views after collecting, then
  // worlds.
  const std::string script = std::string("frames 30\ntap-cell 0 3 3\nframes 2\nkey escape\nframes 2\ndump views\n") +
                             "advance 2\ndump context\nad success\ntap-ui " + kMystery +
                             "VideoButton\nframes 2\ndump context\nadvance 2\ndump context\ntap-ui " + kMystery +
                             "CollectButton\nframes 1\ndump views\ndump worlds\n";
  auto r = Run(script);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto dumps = Dumps(r);
  ASSERT_EQ(dumps.size(), 6u);
  EXPECT_EQ(Stack(dumps[0]), std::vector<std::string>{"mystery_panel"}) << "the back key waits for the roll";
  const json& first = dumps[1]["context"];
  EXPECT_EQ(first["ui.popup.mystery_box.open.title"], "MYSTERY BOX");
  EXPECT_EQ(first["ui.popup.mystery_box.result"], true);
  EXPECT_EQ(first["ui.popup.mystery_box.lock"], false);
  const std::string firstName = first["ui.popup.mystery_box.name"];
  EXPECT_EQ(dumps[2]["context"]["ui.popup.mystery_box.spinning"], true);
  EXPECT_EQ(dumps[2]["context"]["ui.popup.mystery_box.name"], "Spinning...");
  const std::string secondName = dumps[3]["context"]["ui.popup.mystery_box.name"];
  // The names are compared with each other, not with fixed ones, so the check doesn't depend on
  // which buildings the seed picks.
  EXPECT_NE(secondName, firstName) << "the re-roll leaves out the first result";
  EXPECT_TRUE(Stack(dumps[4]).empty());
  const json taken = Entity(dumps[5], 3, 3);
  ASSERT_EQ(taken["kind"], "building");

  auto again = Restart("frames 5\ndump worlds\n", "2026-12-23T10:01:00Z");
  ASSERT_EQ(again.exitCode, 0) << again.err;
  const auto after = Dumps(again);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(Entity(after[0], 3, 3)["buildingId"], taken["buildingId"]);
  // Needed beside the id check, which would also pass if both ids were null.
  EXPECT_EQ(Entity(after[0], 3, 3)["kind"], "building");
}

TEST_F(HeadlessRewards, AMysteryBoxWhosePanelClosesBeforeARollStaysABoxAndOpensLater) {
  // The panel closes two frames after the tap, while the roll is still running; the two seconds
  // that follow give a leftover roll time to show itself before the dumps.
  auto r = Run("frames 30\ntap-cell 0 3 3\nframes 2\nclose-view mystery_panel\nadvance 2\ndump views\ndump worlds\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto dumps = Dumps(r);
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_TRUE(Stack(dumps[0]).empty()) << "no roll reopened it";
  EXPECT_EQ(Entity(dumps[1], 3, 3)["kind"], "mysteryBox") << "still a closed box";

  // The worlds are dumped before the tap, so they show what was loaded and not what the tap did.
  // With only a minute gone, the exact stack check at the end also expects no welcome-back panel.
  auto again = Restart("frames 30\ndump worlds\ntap-cell 0 3 3\nframes 2\ndump views\n", "2026-12-23T10:01:00Z");
  ASSERT_EQ(again.exitCode, 0) << again.err;
  const auto after = Dumps(again);
  ASSERT_EQ(after.size(), 2u);
  EXPECT_EQ(Entity(after[0], 3, 3)["crateId"], "mystery_box_spawn") << "saved as a box";
  EXPECT_EQ(Stack(after[1]), std::vector<std::string>{"mystery_panel"}) << "and tapped open again";
}

}  // namespace
