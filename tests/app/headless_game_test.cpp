// The game run as a whole, headless, the way a device would run it: start, frames, notifications,
// and a second start on the same data folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "headless_support.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace {

using nlohmann::json;
using testing_support::RunProcess;

class HeadlessGame : public ::testing::Test {
 protected:
  // Runs quenby headless on this test's data folder with `script` on its input.
  testing_support::ProcessResult Run(const std::string& script, std::vector<std::string> extra = {}) {
    return headless_support::RunHeadless(data.Path(), script, extra);
  }
  // The one JSON line a `dump` printed.
  static json Dump(const testing_support::ProcessResult& r) {
    auto start = r.out.find('{');
    EXPECT_NE(start, std::string::npos) << r.err;
    return json::parse(r.out.substr(start, r.out.find('\n', start) - start));
  }
  // Cells a level-0 player may use, read from the world's progression table.
  static std::set<std::pair<int, int>> OpenAtStart(const std::string& table) {
    std::ifstream in(std::string("resources/Data/") + table + ".json");
    json doc = json::parse(in);
    std::set<std::pair<int, int>> cells;
    for (const auto& step : doc["playerProgressionData"]) {
      if (step["exp"].get<int>() > 0) continue;
      for (const auto& c : step["availableCells"]) cells.insert({c["x"].get<int>(), c["y"].get<int>()});
    }
    return cells;
  }

  // Cells the first level-up opens: the first entry above 0 that lists any.
  static std::set<std::pair<int, int>> OpenedByTheFirstLevelUp(const std::string& table) {
    std::ifstream in(std::string("resources/Data/") + table + ".json");
    json doc = json::parse(in);
    std::set<std::pair<int, int>> cells;
    for (const auto& step : doc["playerProgressionData"]) {
      if (step["exp"].get<int>() == 0 || step["availableCells"].empty()) continue;
      for (const auto& c : step["availableCells"]) cells.insert({c["x"].get<int>(), c["y"].get<int>()});
      break;
    }
    return cells;
  }

  testing_support::TempDir data;
};

TEST_F(HeadlessGame, FirstStartBuildsBothGridsWithTheLevelZeroAreaOpenAndPadlocksOnlyOnTheNext) {
  auto r = Run("frames 10\ndump worlds\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  json worlds = Dump(r)["worlds"]["worlds"];
  ASSERT_EQ(worlds.size(), 2u);
  const char* tables[] = {"player_progression_data", "second_player_progression_data"};
  const auto cellsWith = [](const json& world, const char* flag) {
    std::set<std::pair<int, int>> cells;
    for (const auto& cell : world["grid"]["cells"]) {
      if (cell[flag].get<bool>()) cells.insert({cell["x"].get<int>(), cell["y"].get<int>()});
    }
    return cells;
  };
  for (std::size_t w = 0; w < 2; ++w) {
    EXPECT_EQ(worlds[w]["grid"]["cells"].size(), 48u);
    EXPECT_EQ(cellsWith(worlds[w], "unlocked"), OpenAtStart(tables[w])) << "world " << w;
    EXPECT_FALSE(cellsWith(worlds[w], "padlock").empty());
    EXPECT_EQ(cellsWith(worlds[w], "padlock"), OpenedByTheFirstLevelUp(tables[w])) << "world " << w;
    EXPECT_TRUE(worlds[w]["entities"].empty());
  }
}

TEST_F(HeadlessGame, StartPublishesEachWorldsGoldAndLevel) {
  auto r = Run("frames 1\ndump context\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  json context = Dump(r)["context"];
  for (const char* key : {"player.curr_soft_currency", "player.curr_level", "player.curr_exp.text"}) {
    EXPECT_TRUE(context.contains(key)) << key;
    EXPECT_TRUE(context.contains(std::string(key) + ".Second")) << key;
  }
}

TEST_F(HeadlessGame, NothingIsSavedBeforeTheTutorialAndPauseSavesAfterIt) {
  auto fresh = Run("frames 5\npause\nframes 1\n");
  ASSERT_EQ(fresh.exitCode, 0) << fresh.err;
  json before = Dump(Run("dump persisted\n"))["persisted"];
  EXPECT_FALSE(before.contains("Data/defaultPlayerData"));

  auto returning = Run("frames 5\npause\nframes 1\n", {"--pref", "Stepfff=bool:true", "--pref", "TapUICrate=bool:true", "--pref", "Shop=bool:true"});
  ASSERT_EQ(returning.exitCode, 0) << returning.err;
  json after = Dump(Run("dump persisted\n"))["persisted"];
  EXPECT_TRUE(after.contains("Data/defaultPlayerData"));
  EXPECT_EQ(after["Stepfff"], true);
  EXPECT_EQ(after["TapUICrate"], true);
}

TEST_F(HeadlessGame, PresetValuesComeBackWithTheirTypes) {
  auto r = Run("dump persisted\n", {"--pref", "hint=int:3", "--pref", "big=long:123456789012", "--pref",
                                    "rate=float:0.5", "--pref", "name=string:a b"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  json p = Dump(r)["persisted"];
  EXPECT_EQ(p["hint"], 3);
  EXPECT_EQ(p["big"], 123456789012LL);
  EXPECT_EQ(p["rate"], 0.5);
  EXPECT_EQ(p["name"], "a b");
  auto bad = Run("", {"--pref", "x=bool:maybe"});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.err.find("'maybe' is not a bool"), std::string::npos);
}

TEST_F(HeadlessGame, BackKeyWithNoPanelOpenAsksAndYesQuits) {
  auto r = Run("frames 2\nkey back\nadvance 0.5\ntap-ui Canvas/exit_prompt_panel/Card/YesButton\nframes 600\ndump time\n",
               {"--pref", "Stepfff=bool:true", "--pref", "TapUICrate=bool:true", "--pref", "Shop=bool:true"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.out.find("time"), std::string::npos) << "the game should have ended at the prompt's yes";
}

TEST_F(HeadlessGame, BrokenConfigurationStopsStartUpNamingTheDocument) {
  testing_support::TempDir resources;
  std::filesystem::copy("resources", resources.Path(), std::filesystem::copy_options::recursive);
  std::ofstream(resources.Path() / "Data" / "gameConfig.json") << "{ \"gridSize\": ";
  auto r = Run("frames 1\n", {"--resources", resources.Path().string()});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("Data/gameConfig"), std::string::npos) << r.err;
}

}  // namespace

namespace {

struct Placed {
  std::string kind;
  std::string buildingId;
  int level;
  int x;
  int y;
};

std::vector<Placed> EntitiesOf(const json& world) {
  std::vector<Placed> out;
  for (const auto& e : world["entities"]) {
    out.push_back({e["kind"], e.value("buildingId", std::string()), e["level"].get<int>(), e["x"].get<int>(),
                   e["y"].get<int>()});
  }
  return out;
}

TEST_F(HeadlessGame, CratesOpenAndMergeAndTheCityComesBackOnTheNextStart) {
  const std::vector<std::string> returning{"--pref", "Stepfff=bool:true", "--pref", "TapUICrate=bool:true", "--pref", "Shop=bool:true"};
  // The run is seeded, so a look at where the crates fall tells where they will fall again.
  testing_support::TempDir scout;
  auto look = RunProcess(QUENBY_EXECUTABLE,
                         {"--headless", "--data-dir", scout.Path().string(), "--seed", "5", "--clock",
                          "2026-12-23T10:00:00Z", "--script", "-", "--pref", "Stepfff=bool:true", "--pref", "TapUICrate=bool:true", "--pref", "Shop=bool:true"},
                         "advance 25\ndump worlds\n");
  ASSERT_EQ(look.exitCode, 0) << look.err;
  auto crates = EntitiesOf(Dump(look)["worlds"]["worlds"][0]);
  ASSERT_GE(crates.size(), 2u);
  ASSERT_EQ(crates[0].kind, "crate");

  std::string script = "advance 25\n";
  for (const auto& c : crates) script += "tap-cell 0 " + std::to_string(c.x) + " " + std::to_string(c.y) + "\n";
  script += "advance 2\ndrag-cell 0 " + std::to_string(crates[0].x) + " " + std::to_string(crates[0].y) + " " +
            std::to_string(crates[1].x) + " " + std::to_string(crates[1].y) + "\nadvance 1\ndump worlds\ndump player\n";
  auto played = Run(script, returning);
  ASSERT_EQ(played.exitCode, 0) << played.err;
  auto lines = played.out;
  json worlds = json::parse(lines.substr(0, lines.find('\n')));
  json player = json::parse(lines.substr(lines.find('\n') + 1));
  auto city = EntitiesOf(worlds["worlds"]["worlds"][0]);

  // Every crate opened; the first two merged into one building a level up on the partner's cell.
  int merged = 0;
  for (const auto& e : city) {
    EXPECT_EQ(e.kind, "building");
    if (e.level == 1) {
      ++merged;
      EXPECT_EQ(e.x, crates[1].x);
      EXPECT_EQ(e.y, crates[1].y);
    }
  }
  EXPECT_EQ(merged, 1);
  EXPECT_EQ(city.size(), crates.size() - 1);
  EXPECT_GT(player["player"]["NewWorldData"][0]["Exp"].get<int>(), 0);

  // What was saved is what the next start shows.
  auto again = Run("frames 1\ndump worlds\n");
  ASSERT_EQ(again.exitCode, 0) << again.err;
  auto restored = EntitiesOf(Dump(again)["worlds"]["worlds"][0]);
  ASSERT_EQ(restored.size(), city.size());
  for (std::size_t i = 0; i < city.size(); ++i) {
    EXPECT_EQ(restored[i].buildingId, city[i].buildingId);
    EXPECT_EQ(restored[i].level, city[i].level);
    EXPECT_EQ(restored[i].x, city[i].x);
    EXPECT_EQ(restored[i].y, city[i].y);
  }
}

}  // namespace

namespace {

using headless_support::RecordWithHouses;

double FirstWorldGold(const std::string& out, int line) {
  std::istringstream lines(out);
  std::string text;
  for (int i = 0; i <= line; ++i) std::getline(lines, text);
  return json::parse(text)["player"]["NewWorldData"][0]["Currency"].get<double>();
}

TEST_F(HeadlessGame, TimeAwayIsPaidOnceOnResumeAndNeverForAClockMovedBack) {
  const std::vector<std::string> city{"--pref", "Stepfff=bool:true", "--pref", "TapUICrate=bool:true", "--pref", "Shop=bool:true", "--pref",
                                      "Data/defaultPlayerData=string:" + RecordWithHouses()};
  // An hour away pays; a second resume without a pause pays nothing more.
  auto away = Run("frames 2\ndump player\npause\nframes 1\naway 3600\nresume\nframes 2\ndump player\n"
                  "resume\nframes 2\ndump player\n",
                  city);
  ASSERT_EQ(away.exitCode, 0) << away.err;
  double before = FirstWorldGold(away.out, 0), back = FirstWorldGold(away.out, 1), again = FirstWorldGold(away.out, 2);
  EXPECT_GT(back, before);
  EXPECT_NEAR(again, back, (back - before) * 0.05) << "a second resume paid the absence again";

  // With the device clock moved back an hour while away, nothing is paid for the absence.
  testing_support::TempDir other;
  std::vector<std::string> args{"--headless", "--data-dir", other.Path().string(), "--seed", "5", "--clock",
                                "2026-12-23T10:00:00Z", "--script", "-"};
  args.insert(args.end(), city.begin(), city.end());
  auto backwards = RunProcess(QUENBY_EXECUTABLE, args,
                              "frames 2\ndump player\npause\nframes 1\nclock -3600\nresume\nframes 2\ndump player\n");
  ASSERT_EQ(backwards.exitCode, 0) << backwards.err;
  double b0 = FirstWorldGold(backwards.out, 0), b1 = FirstWorldGold(backwards.out, 1);
  EXPECT_LT(b1 - b0, (back - before) * 0.05);
}

// Every way of quitting saves the last move: the back key, and a termination signal while the game
// waits for input. (Closing the window ends the frame loop the same way.)
TEST_F(HeadlessGame, QuittingSavesTheLastMove) {
  const std::vector<std::string> city{"--pref", "Stepfff=bool:true", "--pref", "TapUICrate=bool:true", "--pref", "Shop=bool:true", "--pref",
                                      "Data/defaultPlayerData=string:" + RecordWithHouses()};
  std::pair<int, int> target{-1, -1};
  for (const auto& cell : OpenAtStart("player_progression_data")) {
    if (cell.second != 3 || cell.first < 1 || cell.first > 3) target = cell;
  }
  ASSERT_GE(target.first, 0);
  const std::string move = "frames 2\ndrag-cell 0 1 3 " + std::to_string(target.first) + " " +
                           std::to_string(target.second) + "\n";
  struct Case {
    const char* how;
    std::string script;
    const char* terminateAfter;
  };
  const Case cases[] = {
      {"back key and yes", move + "key back\nadvance 0.5\ntap-ui Canvas/exit_prompt_panel/Card/YesButton\nframes 100\n", ""},
      {"SIGTERM", move + "dump time\n", "\"time\""},
  };
  for (const auto& c : cases) {
    testing_support::TempDir folder;
    std::vector<std::string> args{"--headless", "--data-dir", folder.Path().string(), "--seed", "5", "--clock",
                                  "2026-12-23T10:00:00Z", "--script", "-"};
    auto first = args;
    first.insert(first.end(), city.begin(), city.end());
    auto played = RunProcess(QUENBY_EXECUTABLE, first, c.script, c.terminateAfter);
    ASSERT_EQ(played.exitCode, 0) << c.how << ": " << played.err;
    auto again = RunProcess(QUENBY_EXECUTABLE, args, "frames 1\ndump worlds\n");
    ASSERT_EQ(again.exitCode, 0) << again.err;
    std::set<std::pair<int, int>> at;
    for (const auto& e : EntitiesOf(Dump(again)["worlds"]["worlds"][0])) at.insert({e.x, e.y});
    EXPECT_EQ(at, (std::set<std::pair<int, int>>{{2, 3}, {3, 3}, target})) << c.how;
  }
}

// A hand-made save with one damaged value: the gold and the city stay, the damage is logged and the
// text as it was is kept for the player.
TEST_F(HeadlessGame, ADamagedValueInTheSaveCostsOnlyItself) {
  json record = json::parse(RecordWithHouses());
  record["NewWorldData"][0]["Currency"] = 12345;
  record["NewWorldData"][0]["Buildings"][1]["Type"] = 9;        // no such building type
  record["NewWorldData"][0]["HasRated"] = 0;                    // a bool written as a number
  record["NewWorldData"][0]["Buildings"].push_back("not a building");
  const std::vector<std::string> save{"--pref", "Stepfff=bool:true", "--pref", "TapUICrate=bool:true", "--pref", "Shop=bool:true", "--pref",
                                      "Data/defaultPlayerData=string:" + record.dump()};
  auto r = Run("frames 2\ndump\n", save);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  json all = Dump(r);
  EXPECT_GE(all["player"]["NewWorldData"][0]["Currency"].get<double>(), 12345.0);  // and what the houses paid since
  EXPECT_GE(EntitiesOf(all["worlds"]["worlds"][0]).size(), 2u);  // at least the undamaged houses
  EXPECT_NE(r.err.find("NewWorldData[0].Buildings[1].Type"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("NewWorldData[0].Buildings[3]"), std::string::npos) << r.err;
  EXPECT_TRUE(all["persisted"].contains("Data/defaultPlayerData.damaged")) << all["persisted"].dump();
}

// Two top-level houses, one in each row of the open area: a tap on either, including the one whose
// cell the other's tall picture covers, moves and merges nothing.
TEST_F(HeadlessGame, TapsOnTallBuildingsMoveNothing) {
  std::ifstream in("resources/Data/defaultPlayerData.json");
  json record = json::parse(in);
  json houses = json::array();
  for (int i = 0; i < 2; ++i) {
    houses.push_back({{"BuildingId", "residential_17"}, {"EntityId", i}, {"GridPosition", {{"x", 2}, {"y", 3 + i}}},
                      {"IsCrate", false}, {"Level", 17}, {"Type", 1}, {"WorldType", 0}});
  }
  record["NewWorldData"][0]["Buildings"] = houses;
  const std::vector<std::string> city{"--pref", "Stepfff=bool:true", "--pref", "TapUICrate=bool:true", "--pref", "Shop=bool:true", "--pref",
                                      "Data/defaultPlayerData=string:" + record.dump()};
  for (const char* tap : {"tap-cell 0 2 3\n", "tap-cell 0 2 4\n"}) {
    testing_support::TempDir folder;
    std::vector<std::string> args{"--headless", "--data-dir", folder.Path().string(), "--seed", "5", "--clock",
                                  "2026-12-23T10:00:00Z", "--script", "-"};
    args.insert(args.end(), city.begin(), city.end());
    auto r = RunProcess(QUENBY_EXECUTABLE, args, std::string("frames 2\n") + tap + "frames 30\ndump worlds\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto placed = EntitiesOf(Dump(r)["worlds"]["worlds"][0]);
    ASSERT_EQ(placed.size(), 2u) << tap;
    std::set<std::pair<int, int>> at;
    for (const auto& e : placed) {
      EXPECT_EQ(e.level, 17) << tap;
      at.insert({e.x, e.y});
    }
    EXPECT_EQ(at, (std::set<std::pair<int, int>>{{2, 3}, {2, 4}})) << tap;
  }
}

// A store file that is not a store is never overwritten: it moves aside and the game starts fresh;
// one that cannot be reached still stops the game with its reason.
TEST_F(HeadlessGame, AnUnreadableStoreIsMovedAsideAndAnUnreachableOneStops) {
  for (const std::string& bytes : {std::string("x"), std::string("not a database, just some text\n")}) {
    testing_support::TempDir folder;
    std::ofstream(folder.Path() / "preferences.db", std::ios::binary) << bytes;
    auto r = RunProcess(QUENBY_EXECUTABLE,
                        {"--headless", "--data-dir", folder.Path().string(), "--script", "-"}, "frames 2\n");
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(r.err.find("kept as '" + (folder.Path() / "preferences.db.damaged-").string()), std::string::npos)
        << r.err;
    int kept = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
      if (entry.path().filename().string().rfind("preferences.db.damaged-", 0) != 0) continue;
      ++kept;
      std::ifstream in(entry.path(), std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes);
    }
    EXPECT_EQ(kept, 1);
  }
  testing_support::TempDir folder;
  std::filesystem::create_directories(folder.Path() / "preferences.db" / "inside");
  auto r = RunProcess(QUENBY_EXECUTABLE, {"--headless", "--data-dir", folder.Path().string(), "--script", "-"},
                      "frames 2\n");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("Is a directory"), std::string::npos) << r.err;
  EXPECT_TRUE(std::filesystem::is_directory(folder.Path() / "preferences.db" / "inside"));
}

}  // namespace

namespace {

// Gold of the first world in one `dump` line: the live record, or the saved one.
double LiveGold(const json& dump) { return dump["player"]["NewWorldData"][0]["Currency"].get<double>(); }
double SavedGold(const json& dump) { return dump["saved"]["NewWorldData"][0]["Currency"].get<double>(); }
std::vector<json> DumpLines(const std::string& out) {
  std::vector<json> lines;
  std::istringstream in(out);
  for (std::string text; std::getline(in, text);) {
    if (!text.empty() && text.front() == '{') lines.push_back(json::parse(text));
  }
  return lines;
}

class HeadlessClockGames : public HeadlessGame {
 protected:
  std::vector<std::string> City() const {
    return {"--pref", "Stepfff=bool:true", "--pref", "Data/defaultPlayerData=string:" + RecordWithHouses()};
  }
  // One run on this test's data folder starting at `clock`, with the city stored only on the first.
  testing_support::ProcessResult RunAt(const std::string& clock, const std::string& script, bool first) {
    std::vector<std::string> args{"--headless", "--data-dir", data.Path().string(), "--seed", "5", "--clock", clock,
                                  "--script",   "-"};
    if (first) {
      for (const std::string& a : City()) args.push_back(a);
    }
    return RunProcess(QUENBY_EXECUTABLE, args, script);
  }
  // What one real absence of the whole offline limit (8 h) pays this city.
  double OneFullAbsence() {
    testing_support::TempDir other;
    std::vector<std::string> args{"--headless", "--data-dir", other.Path().string(), "--seed", "5", "--clock",
                                  "2026-12-23T10:00:00Z", "--script", "-"};
    for (const std::string& a : City()) args.push_back(a);
    auto r = RunProcess(QUENBY_EXECUTABLE, args,
                        "dump player\npause\nframes 1\naway 28800\nresume\nframes 1\ndump player\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    auto lines = DumpLines(r.out);
    return lines.size() == 2 ? LiveGold(lines[1]) - LiveGold(lines[0]) : 0.0;
  }
};

TEST_F(HeadlessClockGames, RoundsOfClockChangesWhilePausedPayNoMoreThanTheRealTimeAway) {
  const double fullAbsence = OneFullAbsence();
  ASSERT_GT(fullAbsence, 100.0);
  std::string script = "dump player\n";
  for (int i = 0; i < 10; ++i) {
    script += "pause\nframes 1\nclock 28800\nresume\nframes 1\n";
    script += "pause\nframes 1\nclock -28800\nresume\nframes 1\n";
  }
  script += "dump player\n";
  auto r = RunAt("2026-12-23T10:00:00Z", script, true);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto lines = DumpLines(r.out);
  ASSERT_EQ(lines.size(), 2u);
  // Forty frames of real time pass: at most a live payout of each house, nothing for the clock.
  EXPECT_LE(LiveGold(lines[1]) - LiveGold(lines[0]), 6.0) << "one full absence pays " << fullAbsence;
}

TEST_F(HeadlessClockGames, RoundsOfClockChangesAcrossStartsPayOneLimitAtMost) {
  const double fullAbsence = OneFullAbsence();
  // Each run starts, plays a frame, pauses and is killed; the clock alternates by 8 h between runs.
  double first = 0.0, last = 0.0;
  for (int i = 0; i < 6; ++i) {
    const char* clock = i % 2 == 0 ? "2026-12-23T10:00:00Z" : "2026-12-23T18:00:00Z";
    auto r = RunAt(clock, "dump player\nframes 1\npause\nframes 1\ndump saved\n", i == 0);
    ASSERT_EQ(r.exitCode, 0) << r.err;
    auto lines = DumpLines(r.out);
    ASSERT_EQ(lines.size(), 2u);
    if (i == 0) first = LiveGold(lines[0]);
    last = SavedGold(lines[1]);
  }
  // The first forward move may be a real absence; the same span is never paid again. Live pay of
  // a start's first frames: at most two payouts of each of the three houses (2 gold) a run.
  EXPECT_LE(last - first, fullAbsence + 6 * 3 * 2 * 2.0);
  EXPECT_GE(last - first, fullAbsence);
}

TEST_F(HeadlessClockGames, AStartAfterAKillPaysNothingForTimeAlreadyPaidLive) {
  // A pause early on stores a quit moment; then 150 s of play, saved as gold comes in, and a kill.
  auto played = RunAt("2026-12-23T10:00:00Z", "pause\nframes 1\nresume\nadvance 150\ndump saved\n", true);
  ASSERT_EQ(played.exitCode, 0) << played.err;
  auto before = DumpLines(played.out);
  ASSERT_EQ(before.size(), 1u);
  const double saved = SavedGold(before[0]);
  ASSERT_GT(saved, 0.0);
  // The next start comes a second after the kill: well under the two minutes that pay.
  auto next = RunAt("2026-12-23T10:02:31Z", "dump player\n", false);
  ASSERT_EQ(next.exitCode, 0) << next.err;
  auto after = DumpLines(next.out);
  ASSERT_EQ(after.size(), 1u);
  EXPECT_EQ(LiveGold(after[0]), saved);
}

std::string Cell(const Placed& e) { return std::to_string(e.x) + " " + std::to_string(e.y); }

// Two different entities with the same building, the one listed first dragged onto the other.
std::string DragPair(const std::vector<Placed>& city) {
  for (std::size_t i = 0; i < city.size(); ++i) {
    for (std::size_t j = i + 1; j < city.size(); ++j) {
      if (city[i].kind == "building" && city[j].kind == "building" && city[i].buildingId == city[j].buildingId) {
        return "drag-cell 0 " + Cell(city[i]) + " " + Cell(city[j]) + "\n";
      }
    }
  }
  ADD_FAILURE() << "no two equal buildings to merge";
  return {};
}

std::string TapCrates(const std::vector<Placed>& city) {
  std::string taps;
  for (const auto& e : city) {
    if (e.kind == "crate") taps += "tap-cell 0 " + Cell(e) + "\n";
  }
  return taps;
}

TEST_F(HeadlessGame, TwoMinutesOfPlayPlayTheSoundOfEveryLandingOpeningAndMerge) {
  // The run is seeded: a look at the city after a prefix of the script tells where the next taps go.
  auto look = [](const std::string& script) {
    testing_support::TempDir scout;
    auto r = RunProcess(QUENBY_EXECUTABLE,
                        {"--headless", "--data-dir", scout.Path().string(), "--seed", "5", "--clock",
                         "2026-12-23T10:00:00Z", "--script", "-", "--pref", "Stepfff=bool:true", "--pref", "TapUICrate=bool:true", "--pref", "Shop=bool:true"},
                        script + "dump worlds\n");
    EXPECT_EQ(r.exitCode, 0) << r.err;
    return EntitiesOf(Dump(r)["worlds"]["worlds"][0]);
  };
  // Crates land every 10 s; two are opened at 25 s and merged at 27 s; three more, landed at 30, 40
  // and 50 s, are opened at 57 s and two merges follow a second apart; then the grid fills up.
  std::string script = "advance 25\n";
  script += TapCrates(look(script)) + "advance 2\n";
  script += DragPair(look(script)) + "advance 30\n";
  script += TapCrates(look(script)) + "advance 1\n";
  script += DragPair(look(script)) + "advance 1\n";
  script += DragPair(look(script)) + "advance 60\ndump sounds\n";
  auto run = Run(script, {"--pref", "Stepfff=bool:true", "--pref", "TapUICrate=bool:true", "--pref", "Shop=bool:true"});
  ASSERT_EQ(run.exitCode, 0) << run.err;
  json sounds = Dump(run)["sounds"];

  ASSERT_FALSE(sounds.empty());
  EXPECT_EQ(sounds[0]["clip"], "Sounds/music_first");
  EXPECT_TRUE(sounds[0]["loop"].get<bool>());
  EXPECT_LT(sounds[0]["time"].get<double>(), 0.1);

  // Each effect once, at the whole second it was caused. A merge more than 3 s after the last one
  // plays, and so does the merge right after it: the pacing starts a new series then.
  using Heard = std::pair<std::string, int>;
  std::vector<Heard> expected{{"crate_appeared", 10}, {"crate_appeared", 20}, {"crate_opened", 25},
                              {"crate_opened", 25},   {"buildings_merged", 27}, {"crate_appeared", 30},
                              {"crate_appeared", 40}, {"crate_appeared", 50}, {"crate_opened", 57},
                              {"crate_opened", 57},   {"crate_opened", 57},   {"buildings_merged", 58},
                              {"buildings_merged", 59}};
  for (int t = 60; t <= 110; t += 10) expected.push_back({"crate_appeared", t});
  std::vector<Heard> heard;
  for (std::size_t i = 1; i < sounds.size(); ++i) {
    EXPECT_FALSE(sounds[i]["loop"].get<bool>());
    heard.push_back({sounds[i]["clip"].get<std::string>().substr(std::string("Sounds/").size()),
                     static_cast<int>(sounds[i]["time"].get<double>())});
  }
  EXPECT_EQ(heard, expected);
  // A purchase plays "gold_spend": the shop's whole-game test hears it.
}

TEST_F(HeadlessGame, SoundsOffAtStartPlayNoEffectsAndMusicOffPlaysNoLoop) {
  std::ifstream in("resources/Data/defaultPlayerData.json");
  json record = json::parse(in);
  record["audioEnabled"] = false;
  record["AudioEnabled"] = false;
  record["MusicEnabled"] = false;
  auto r = Run("advance 25\ndump sounds\n",
               {"--pref", "Stepfff=bool:true", "--pref", "TapUICrate=bool:true", "--pref", "Shop=bool:true", "--pref", "Data/defaultPlayerData=string:" + record.dump()});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(Dump(r)["sounds"].empty());
}

// Numbers and paths the driver cannot act on are errors with their line, never cut or ignored.
TEST_F(HeadlessGame, DriverInputOutOfRangeIsRefused) {
  struct Case {
    const char* what;
    std::string script;
    std::vector<std::string> extra;
    int exitCode;
    const char* message;
  };
  const Case cases[] = {
      {"a column beyond int", "frames 2\ntap-cell 0 4294967297 3\n", {}, 2, "script line 2: tap-cell expects"},
      {"a position at the int limit", "tap-cell 0 2147483647 2147483647\n", {}, 2, "no cell 2147483647,2147483647"},
      {"a drag to nowhere", "drag-cell 0 1 3 -2147483648 3\n", {}, 2, "script line 1: drag-cell"},
      {"endless frames", "frames 99999999999\n", {}, 2, "script line 1: usage: frames N"},
      {"a script that is a folder", "", {"--script", "resources"}, 2, "cannot read the script"},
      {"endless frames without a script", "", {"--frames", "99999999999"}, 2, "--frames takes a count"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args{"--headless", "--data-dir", data.Path().string(), "--seed", "5"};
    // Without options of its own the case's script comes on the input.
    if (c.extra.empty()) args.insert(args.end(), {"--script", "-"});
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    auto r = RunProcess(QUENBY_EXECUTABLE, args, c.script);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.what << ": " << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << c.what << ": " << r.err;
  }
}

}  // namespace
