// A brand-new player's first minutes through the real overlay: the test reads only what
// `dump tutorial` shows and does what it asks (presses the button, taps inside the hole, drags
// where the hand goes, taps anywhere), and between lessons plays as a new player would (closes
// panels, opens crates, merges pairs). Quitting at any phase and coming back continues there.

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "support/interactive_process.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace {

using nlohmann::json;

class TutorialPlayer {
 public:
  explicit TutorialPlayer(const std::string& dataDir)
      : game(QUENBY_EXECUTABLE, {"--headless", "--data-dir", dataDir, "--seed", "11",
                                 "--frame-step", "0.05", "--script", "-"}) {}

  void Cmd(const std::string& line) { game.Send(line); }
  json Dump(const std::string& section) {
    game.Send("dump " + section);
    const std::string line = game.ReadLineStartingWith("{");
    return line.empty() ? json() : json::parse(line)[section];
  }
  static std::string Point(const json& p) { return std::to_string(p[0].get<float>()) + " " + std::to_string(p[1].get<float>()); }

  // Does what the shown step asks; between steps plays a little. Returns the step shown before acting.
  std::string Act() {
    const json t = Dump("tutorial");
    if (t["step"].is_null()) {
      PlayBetweenLessons();
      return "";
    }
    const std::string how = t["dismissWhen"];
    if (!t["button"].is_null()) {
      Cmd("tap-ui " + t["button"].get<std::string>());
    } else if (t.contains("hand") && t["hand"]["animation"] == "drag") {
      Cmd("drag-screen " + Point(t["hand"]["at"]) + " " + Point(t["hand"]["dragTo"]));
    } else if (how == "tap_anywhere") {
      Cmd("tap-screen 5 480");
    } else if (!t["holes"].empty()) {
      Cmd("tap-screen " + Point(t["holes"][0]["centre"]));
    }
    Cmd("advance 1.5");
    return t["step"];
  }

  void PlayBetweenLessons() {
    if (!Dump("views")["stack"].empty()) {
      Cmd("key escape");
      Cmd("advance 0.5");
      return;
    }
    const json entities = Dump("worlds")["worlds"][0]["entities"];
    bool acted = false;
    for (const json& e : entities) {
      if (e["kind"] != "crate") continue;
      Cmd("tap-cell 0 " + std::to_string(e["x"].get<int>()) + " " + std::to_string(e["y"].get<int>()));
      Cmd("frames 4");
      acted = true;
    }
    for (std::size_t a = 0; a < entities.size() && !acted; ++a) {
      for (std::size_t b = a + 1; b < entities.size() && !acted; ++b) {
        if (entities[a]["kind"] != "building" || entities[a]["buildingId"] != entities[b]["buildingId"]) continue;
        Cmd("drag-cell 0 " + std::to_string(entities[a]["x"].get<int>()) + " " + std::to_string(entities[a]["y"].get<int>()) +
            " " + std::to_string(entities[b]["x"].get<int>()) + " " + std::to_string(entities[b]["y"].get<int>()));
        acted = true;
      }
    }
    Cmd("advance 3");
  }

  // Plays until `step` is shown (or, with none, until the shop lesson is done); the steps seen, in order.
  std::vector<std::string> PlayUntil(const std::string& step, int limit = 400) {
    std::vector<std::string> seen;
    for (int i = 0; i < limit; ++i) {
      const json t = Dump("tutorial");
      const std::string shown = t["step"].is_null() ? "" : t["step"].get<std::string>();
      if (!shown.empty() && (seen.empty() || seen.back() != shown)) seen.push_back(shown);
      if (!step.empty() && shown == step) return seen;
      if (step.empty() && t["flags"]["Shop"] == true && shown.empty()) return seen;
      Act();
    }
    ADD_FAILURE() << "never reached " << (step.empty() ? "the end" : step);
    return seen;
  }

  testing_support::InteractiveProcess game;
};

json DumpOnce(const std::string& dataDir, const std::string& section, const std::string& before = "frames 10") {
  auto r = testing_support::RunProcess(QUENBY_EXECUTABLE,
                                       {"--headless", "--data-dir", dataDir, "--script", "-"},
                                       before + "\ndump " + section + "\n");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  const auto at = r.out.rfind("\n{");
  return json::parse(at == std::string::npos ? r.out : r.out.substr(at + 1))[section];
}

std::vector<std::string> Buildings(const json& worlds) {
  std::vector<std::string> out;
  for (const json& e : worlds["worlds"][0]["entities"]) out.push_back(e["kind"].get<std::string>() + ":" + e["buildingId"].get<std::string>());
  std::sort(out.begin(), out.end());
  return out;
}

// The back key's prompt answers the device, not the lesson: it shows above the overlay and takes
// its taps, and the lesson it interrupted is still there afterwards.
TEST(HeadlessTutorial, TheBackKeysPromptTakesItsTapsInTheMiddleOfALesson) {
  testing_support::TempDir data;
  const auto run = [&](const std::string& script) {
    return testing_support::RunProcess(QUENBY_EXECUTABLE, {"--headless", "--data-dir", data.Path().string(), "--script", "-"},
                                       script);
  };
  auto no = run("frames 10\ndump tutorial\nkey back\nadvance 0.5\ndump views\n"
                "tap-ui Canvas/exit_prompt_panel/Card/NoButton\nadvance 0.5\ndump views\ndump tutorial\n");
  ASSERT_EQ(no.exitCode, 0) << no.err;
  EXPECT_EQ(no.err.find("covered"), std::string::npos) << no.err;
  std::vector<json> dumps;
  std::istringstream lines(no.out);
  for (std::string line; std::getline(lines, line);) {
    if (!line.empty() && line[0] == '{') dumps.push_back(json::parse(line));
  }
  ASSERT_EQ(dumps.size(), 4u);
  ASSERT_FALSE(dumps[0]["tutorial"]["step"].is_null()) << "a lesson is shown";
  EXPECT_EQ(dumps[1]["views"]["stack"], json::array({"exit_prompt_panel"}));
  EXPECT_EQ(dumps[2]["views"]["stack"], json::array()) << "NO closed the prompt";
  EXPECT_EQ(dumps[3]["tutorial"]["step"], dumps[0]["tutorial"]["step"]);

  auto yes = run("frames 10\nkey back\nadvance 0.5\ntap-ui Canvas/exit_prompt_panel/Card/YesButton\nframes 600\ndump time\n");
  EXPECT_EQ(yes.exitCode, 0) << yes.err;
  EXPECT_EQ(yes.err.find("covered"), std::string::npos) << yes.err;
  EXPECT_EQ(yes.out.find("time"), std::string::npos) << "YES quits mid-lesson too";
}

// Before the crate phase is done the city is not kept, so a quit plays the phase again from its
// start: its scripted crates and merge must pay their experience once, not once per attempt.
TEST(HeadlessTutorial, ACratePhasePlayedAgainAfterAQuitPaysItsExperienceOnce) {
  testing_support::TempDir data;
  const auto experience = [](TutorialPlayer& player) {
    return player.Dump("player")["NewWorldData"][0]["Exp"].get<int>();
  };
  int earned = 0;
  {
    TutorialPlayer player(data.Path().string());
    player.Cmd("frames 10");
    player.PlayUntil("Stepfff");  // both crates opened and merged
    player.Cmd("advance 1");
    earned = experience(player);
    player.Cmd("quit");
    player.game.Finish();
  }
  ASSERT_GT(earned, 0);
  TutorialPlayer player(data.Path().string());
  player.Cmd("frames 10");
  EXPECT_EQ(player.Dump("tutorial")["step"], "Welcome");
  EXPECT_EQ(experience(player), 0) << "the experience goes with the city it was earned in";
  player.PlayUntil("Stepfff");
  player.Cmd("advance 1");
  EXPECT_EQ(experience(player), earned);
  player.Cmd("quit");
  player.game.Finish();
}

TEST(HeadlessTutorial, ANewPlayerIsGuidedToAFirstPurchaseAndTheCityIsKeptAfterARestart) {
  testing_support::TempDir data;
  std::vector<std::string> city;
  {
    TutorialPlayer player(data.Path().string());
    ASSERT_TRUE(player.game.Started());
    player.Cmd("frames 10");
    const json first = player.Dump("tutorial");
    EXPECT_EQ(first["step"], "Welcome");
    EXPECT_EQ(first["scriptedCrates"], json::parse("[[2,3],[3,3]]"));
    EXPECT_EQ(first["canDrag"], false);

    std::vector<std::string> seen = player.PlayUntil("TapUICrate");
    // A tap outside the hole reaches nothing: the shop stays shut and the lesson waits.
    player.Cmd("tap-ui Canvas/bottom_panel_view/Bar/ShopButton");
    player.Cmd("advance 1");
    EXPECT_TRUE(player.Dump("views")["stack"].empty());
    EXPECT_EQ(player.Dump("tutorial")["step"], "TapUICrate");
    // Inside the hole the crate button takes the tap and the lesson ends; the tap calls the next crate at once.
    const std::size_t before = player.Dump("worlds")["worlds"][0]["entities"].size();
    player.Act();
    const json tapped = player.Dump("tutorial");
    EXPECT_TRUE(tapped["step"].is_null());
    EXPECT_EQ(tapped["flags"]["TapUICrate"], true);
    player.Cmd("advance 1");
    EXPECT_GT(player.Dump("worlds")["worlds"][0]["entities"].size(), before);

    const std::vector<std::string> rest = player.PlayUntil("", 600);
    seen.insert(seen.end(), rest.begin(), rest.end());
    EXPECT_EQ(seen, (std::vector<std::string>{"Welcome", "FirstCrate", "OpenSecondCrate", "MergeHouses", "Stepfff",
                                               "CrateTimerIntro", "TapUICrate", "ShopIntro", "Shop"}));
    const json done = player.Dump("tutorial");
    EXPECT_EQ(done["flags"], json::parse(R"({"OpenSecondCrate":true,"Shop":true,"Stepfff":true,"TapUICrate":true,"Welcome":true})"));
    EXPECT_EQ(done["cratesPaused"], false);
    // The first item was bought (for gold, or for a video while it is the video offer).
    player.Cmd("advance 12");
    EXPECT_EQ(player.Dump("player")["buildingPurchaseCount"].value("residential_1", 0), 1);
    city = Buildings(player.Dump("worlds"));
    player.Cmd("quit");
    EXPECT_EQ(player.game.Finish(), 0);
  }
  // A restart is the normal game with the city kept.
  const json after = DumpOnce(data.Path().string(), "tutorial");
  EXPECT_TRUE(after["step"].is_null());
  EXPECT_TRUE(after["scriptedCrates"].empty());
  EXPECT_EQ(Buildings(DumpOnce(data.Path().string(), "worlds")), city);
}

// Quitting while a step of each phase is shown, then coming back.
struct ResumeCase {
  const char* quitAt;
  const char* resumesWith;  // the step shown after the restart ("" : none until the shop lesson's conditions hold)
  bool scriptedCrates;      // the scripted crates are loaded again
  bool cityKept;            // buildings made before the quit are restored
};

class HeadlessTutorialResume : public ::testing::TestWithParam<ResumeCase> {};

TEST_P(HeadlessTutorialResume, ContinuesAtTheStartOfThePhaseWithNothingDuplicated) {
  const ResumeCase& c = GetParam();
  testing_support::TempDir data;
  std::vector<std::string> before;
  {
    TutorialPlayer player(data.Path().string());
    player.Cmd("frames 10");
    player.PlayUntil(c.quitAt);
    player.Cmd("advance 1");
    before = Buildings(player.Dump("worlds"));
    player.Cmd("quit");
    player.game.Finish();
  }
  const json t = DumpOnce(data.Path().string(), "tutorial", "advance 2");
  EXPECT_EQ(t["step"].is_null() ? std::string() : t["step"].get<std::string>(), c.resumesWith);
  EXPECT_EQ(!t["scriptedCrates"].empty(), c.scriptedCrates);
  const std::vector<std::string> restored = Buildings(DumpOnce(data.Path().string(), "worlds"));
  if (c.cityKept) {
    // Crates that were falling at the quit may have landed since; every building is there once.
    std::vector<std::string> buildingsBefore, buildingsAfter;
    for (const auto& b : before) if (b.rfind("building:", 0) == 0) buildingsBefore.push_back(b);
    for (const auto& b : restored) if (b.rfind("building:", 0) == 0) buildingsAfter.push_back(b);
    EXPECT_EQ(buildingsAfter, buildingsBefore);
  } else {
    EXPECT_TRUE(restored.empty()) << "nothing of the city is saved before the crate phase is done";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Phases, HeadlessTutorialResume,
    ::testing::Values(ResumeCase{"OpenSecondCrate", "Welcome", true, false},
                      ResumeCase{"TapUICrate", "CrateTimerIntro", false, true},
                      ResumeCase{"Shop", "ShopIntro", false, true}),
    [](const auto& param) { return std::string(param.param.quitAt); });

}  // namespace
