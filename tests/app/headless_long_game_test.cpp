// The long game run as a whole, headless: a prestige from the bottom bar's button through the
// warning panel, and frozen houses across a restart. Each run is killed at the end of its script,
// so a second run on the same data folder shows what the game stored.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "headless_support.h"
#include "support/temp_dir.h"

namespace {

using nlohmann::json;

// 2026-12-23T10:00:00Z, the runs' clock, in date ticks (local time is universal time here).
constexpr std::int64_t ClockTicks = 639336168000000000;
// Ticks are 100 ns, so a minute is 600,000,000 of them. The LL suffix keeps the product in 64
// bits, which offsets such as 20 * Minute (12,000,000,000) need.
constexpr std::int64_t Minute = 60LL * 10'000'000;

// One saved house on row 3 of its grid. The level is read from the last character of the id, so
// "residential_2" gives '2' - '0' = 2. The id must therefore end in a single digit that is its
// level: an id ending in "10" would give 0.
json Building(const char* id, int entityId, int x, int world) {
  return {{"BuildingId", id}, {"EntityId", entityId}, {"GridPosition", {{"x", x}, {"y", 3}}}, {"IsCrate", false},
          {"Level", id[std::string(id).size() - 1] - '0'}, {"Type", 1}, {"WorldType", world}};
}

// A returning player at real level 20 of the first world with houses in both worlds, gold and
// diamonds.
std::string RecordNearPrestige() {
  // The path is relative, so the test has to run from the folder that holds resources; if the file
  // cannot be opened, the parse throws.
  std::ifstream in("resources/Data/defaultPlayerData.json");
  json record = json::parse(in);
  record["NewWorldData"][0]["Buildings"] = {Building("residential_2", 0, 1, 0), Building("residential_1", 1, 2, 0),
                                            Building("residential_0", 2, 3, 0)};
  record["NewWorldData"][0]["Exp"] = 500000;
  record["NewWorldData"][0]["Currency"] = 12345;
  // The second world needs a house of its own, otherwise the later check that the prestige emptied
  // it would pass without proving anything. Its entity id, 10, stays clear of 0 to 2 in the first
  // world.
  record["NewWorldData"][1]["Buildings"] = {Building("sunset_residential_1", 10, 1, 1)};
  record["NewWorldData"][1]["Exp"] = 100;
  record["PlayerHardCurrency"] = 42;
  return record.dump();
}

// The data folder belongs to the fixture, so it is new for each test but shared by the runs inside
// one test. That sharing is what makes a second Run a restart.
class HeadlessLongGame : public ::testing::Test {
 protected:
  // Starts the game on the shared folder and returns its dumps in script order. With a record the
  // player data is set from it; without one the run continues from what an earlier run stored. A
  // bad exit code is only an EXPECT, so the dumps come back even then and callers must assert
  // their number before indexing.
  std::vector<json> Run(const std::string& script, const std::string& record = "") {
    // A player past the tutorial.
    std::vector<std::string> extra{"--pref", "Stepfff=bool:true", "--pref", "TapUICrate=bool:true", "--pref", "Shop=bool:true"};
    if (!record.empty()) {
      extra.push_back("--pref");
      extra.push_back("Data/defaultPlayerData=string:" + record);
    }
    const auto r = headless_support::RunHeadless(data.Path(), script, extra);
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return headless_support::Dumps(r);
  }
  // Takes a whole "dump worlds" result; the lookup does not check its keys, so another kind of
  // dump must not be passed.
  static std::size_t Entities(const json& worlds, int world) {
    return worlds["worlds"]["worlds"][world]["entities"].size();
  }

  testing_support::TempDir data;
};

TEST_F(HeadlessLongGame, APrestigeFromTheButtonEmptiesBothWorldsPaysTheBonusAndStaysAfterARestart) {
  // This run also stores the starting city: the next one passes no record and has to find it in
  // the folder.
  const auto before = Run("frames 30\ndump prestige\ndump worlds\n", RecordNearPrestige());
  ASSERT_EQ(before.size(), 2u);
  EXPECT_TRUE(before[0]["prestige"]["offered"]);
  EXPECT_EQ(Entities(before[1], 0), 3u);

  auto after = Run(
      "dump player\ntap-ui Canvas/bottom_panel_view/Bar/PrestigeButton\nadvance 0.5\ndump views\n"
      "tap-ui Canvas/warning_panel/Card/AcceptButton\nadvance 1\ndump views\ndump worlds\ndump prestige\ndump player\n"
      "tap-ui Canvas/prestige_accept_panel/Card/AcceptButton\n"
      // Crates drop into the empty first world; the one opened pays 1.1 x 2 gold after 5 s.
      "advance 30\ntap-cell 0 2 3\nadvance 1\ndump player\nadvance 5.2\ndump player\n");
  ASSERT_EQ(after.size(), 8u);
  // The diamonds as the prestige found them (a first start converts a legacy balance).
  const json diamondsBefore = after[0]["player"]["PlayerHardCurrency"];
  // The erase shifts each later dump down by one, so the first views dump becomes after[0] and the
  // last player dump after[6]. diamondsBefore is a copy and survives this.
  after.erase(after.begin());
  EXPECT_EQ(after[0]["views"]["stack"], json::array({"warning_panel"})) << "the prestige panel asks and is gone";
  EXPECT_EQ(after[1]["views"]["stack"], json::array({"prestige_accept_panel"}));
  EXPECT_EQ(Entities(after[2], 0), 0u);
  EXPECT_EQ(Entities(after[2], 1), 0u);
  EXPECT_EQ(after[2]["worlds"]["activeWorld"], "First");
  EXPECT_EQ(after[3]["prestige"]["First"]["state"], 1);
  EXPECT_DOUBLE_EQ(after[3]["prestige"]["First"]["bonus"].get<double>(), 1.1);
  EXPECT_DOUBLE_EQ(after[3]["prestige"]["Second"]["bonus"].get<double>(), 1.1);
  const json& player = after[4]["player"];
  EXPECT_EQ(player["NewWorldData"][0]["Currency"], 0.0);
  EXPECT_EQ(player["PlayerHardCurrency"], diamondsBefore) << "diamonds stay";
  // The two dumps are taken 1 s and 6.2 s after the crate is opened, so exactly one 5 s payout
  // falls between them: 2 x 1.1 = 2.2. Without the bonus it would be 2.0. Changing either advance
  // can move the payout out of this window.
  const double paid = after[6]["player"]["NewWorldData"][0]["Currency"].get<double>() -
                      after[5]["player"]["NewWorldData"][0]["Currency"].get<double>();
  EXPECT_NEAR(paid, 2.2, 1e-9);

  // A restart brings back nothing of the old city and keeps the bonus.
  const auto restarted = Run("frames 10\ndump worlds\ndump prestige\n");
  ASSERT_EQ(restarted.size(), 2u);
  EXPECT_LE(Entities(restarted[0], 0), 3u) << "at most the crates and the house of the new city";
  // The count alone cannot tell the cities apart, as the old one had three houses too. The ids
  // can: two of the old houses were residential_2 and residential_1.
  for (const json& e : restarted[0]["worlds"]["worlds"][0]["entities"]) EXPECT_EQ(e["buildingId"], "residential_0");
  EXPECT_EQ(Entities(restarted[0], 1), 0u);
  EXPECT_EQ(restarted[1]["prestige"]["First"]["state"], 1);
  EXPECT_DOUBLE_EQ(restarted[1]["prestige"]["First"]["bonus"].get<double>(), 1.1);
  EXPECT_FALSE(restarted[1]["prestige"]["offered"]);
}

TEST_F(HeadlessLongGame, ThePrestigeBadgeShowsOnceEarnedAndOpensWhatItGives) {
  // The dump lists widgets on screen, so finding the path means the badge is shown. The match is
  // exact; the Hint and Id children do not count.
  const auto visible = [](const json& ui) {
    for (const json& w : ui["ui"]) {
      if (w["path"] == "Canvas/HUD/PrestigeBadge/Button") return true;
    }
    return false;
  };
  // This player may prestige but has not done so, which separates being offered a prestige from
  // having earned the badge.
  const auto fresh = Run("frames 10\ndump ui\n", RecordNearPrestige());
  ASSERT_EQ(fresh.size(), 1u);
  EXPECT_FALSE(visible(fresh[0])) << "no badge before the first prestige";

  std::ifstream in("resources/Data/defaultPlayerData.json");
  json record = json::parse(in);
  for (int w = 0; w < 2; ++w) {
    // The same state and bonus that the prestige test reads after a played prestige, written
    // straight into the record to skip playing one.
    record["NewWorldData"][w]["PrestigeState"] = 1;
    record["NewWorldData"][w]["OldPrestigeBonus"] = 1.0;
    record["NewWorldData"][w]["PrestigeBonus"] = 1.1;
  }
  record["PrestigeTutorial"] = 1;
  const auto after = Run(
      "frames 10\ndump ui\ntap-ui Canvas/HUD/PrestigeBadge/Button\nadvance 0.5\ndump views\ndump context\n"
      "dump player\ntap-ui Canvas/prestige_info_panel/Card/AcceptButton\nadvance 0.5\ndump views\ndump ui\n",
      record.dump());
  ASSERT_EQ(after.size(), 6u);
  EXPECT_TRUE(visible(after[0]));
  bool hint = false;
  std::string id;
  for (const json& w : after[0]["ui"]) {
    if (w["path"] == "Canvas/HUD/PrestigeBadge/Button/Hint") hint = true;
    if (w["path"] == "Canvas/HUD/PrestigeBadge/Button/Id") id = w.value("text", "");
  }
  EXPECT_TRUE(hint) << "the first look is asked for";
  EXPECT_EQ(id, "1");
  EXPECT_EQ(after[1]["views"]["stack"], json::array({"prestige_info_panel"}));
  EXPECT_EQ(after[2]["context"]["ui.popup.prestige.infotext_accept"],
            "You have <color=#98229B>Recreate Badge\nLevel 1</color>");
  // The player is dumped while the info panel is still open, so the step from 1 to 2 comes from
  // opening it and not from its accept button.
  EXPECT_EQ(after[3]["player"]["PrestigeTutorial"], 2) << "opening it counts the look";
  EXPECT_EQ(after[4]["views"]["stack"], json::array());
  EXPECT_TRUE(visible(after[5]));
  // The badge check just before ensures the list is not empty, so this loop really looks at
  // widgets.
  for (const json& w : after[5]["ui"]) EXPECT_NE(w["path"], "Canvas/HUD/PrestigeBadge/Button/Hint");
}

TEST_F(HeadlessLongGame, FrozenStatesAndTheirTimesSurviveARestartAndACitySave) {
  std::ifstream in("resources/Data/defaultPlayerData.json");
  json record = json::parse(in);
  // Both houses have a ten minute freeze, placed differently around the clock. This one ran from
  // 18 to 8 minutes ago, so it is over and the state is Frozen.
  json frozen = Building("residential_0", 0, 1, 0);
  frozen["FreezeCooldown"] = ClockTicks - 20 * Minute;
  frozen["FreezeBegin"] = ClockTicks - 18 * Minute;
  frozen["FreezeEnd"] = ClockTicks - 8 * Minute;
  // This freeze began 3 minutes ago and ends in 7, so the house is still Freezing.
  json freezing = Building("residential_0", 1, 3, 0);
  freezing["FreezeCooldown"] = ClockTicks - 5 * Minute;
  freezing["FreezeBegin"] = ClockTicks - 3 * Minute;
  freezing["FreezeEnd"] = ClockTicks + 7 * Minute;
  // The order matters: the checks below read the frozen house at index 0 and the freezing one at
  // index 1, before and after the restart.
  record["NewWorldData"][0]["Buildings"] = {frozen, freezing};

  // The move of the second house saves the city.
  const auto first = Run("frames 10\ndump frozen\ndrag-cell 0 3 3 4 3\nframes 30\n", record.dump());
  ASSERT_EQ(first.size(), 1u);
  const json& houses = first[0]["frozen"][0]["houses"];
  ASSERT_EQ(houses.size(), 2u);
  EXPECT_EQ(houses[0]["state"], "Frozen");
  EXPECT_EQ(houses[1]["state"], "Freezing");

  // No record is passed, so the states can only come from the folder. The clock starts at the same
  // moment again, so the second freeze has not run out in between.
  const auto second = Run("frames 10\ndump frozen\ndump worlds\n");
  ASSERT_EQ(second.size(), 2u);
  const json& again = second[0]["frozen"][0]["houses"];
  ASSERT_EQ(again.size(), 2u);
  EXPECT_EQ(again[0]["state"], "Frozen");
  // End times are compared to the exact tick, here 639336163200000000, so a save that rounded them
  // to a coarser unit or restarted the freeze from the load time would be noticed.
  EXPECT_EQ(again[0]["endTime"], ClockTicks - 8 * Minute);
  EXPECT_EQ(again[1]["state"], "Freezing");
  EXPECT_EQ(again[1]["endTime"], ClockTicks + 7 * Minute);
  // The record placed this house at x 3, so a 4 shows that the city was saved again after the drag
  // and that the freeze times above went through that save too.
  EXPECT_EQ(second[1]["worlds"]["worlds"][0]["entities"][1]["x"], 4) << "the move was saved";
}

}  // namespace
