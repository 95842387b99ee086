// The heads-up display's navigation played through the headless driver as a player would: the
// second world opens at level 7, the world buttons switch with the transition picture, the
// interstitial and town-switch bonus follow their rules, taps outside close only what may close,
// the back key asks before quitting, and a restart keeps the flags and the sound setting.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "headless_support.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace {

using headless_support::Dumps;
using nlohmann::json;

constexpr const char* kSecondButton = "tap-ui Canvas/HUD/WorldSecondButton\n";
constexpr const char* kFirstButton = "tap-ui Canvas/HUD/WorldFirstButton\n";
constexpr const char* kBonusButton = "tap-ui Canvas/HUD/TownSwitchBonus/Button\n";
// A point on the top bar: with a panel open it lands on the panel's backdrop, off its card.
constexpr const char* kTapOutsideCard = "tap-screen 270 40\n";

// A first world five experience short of level 7 with two equal houses side by side, and one
// building producing in the second world.
std::string RecordNearSecondWorld() {
  std::ifstream in("resources/Data/defaultPlayerData.json");
  json record = json::parse(in);
  record["NewWorldData"][0]["Exp"] = 9495;
  record["Experience"] = 9495;
  auto house = [](const char* id, int entity, int x, int level, int world) {
    return json{{"BuildingId", id}, {"EntityId", entity}, {"GridPosition", {{"x", x}, {"y", 3}}}, {"IsCrate", false},
                {"Level", level}, {"Type", 1}, {"WorldType", world}};
  };
  record["NewWorldData"][0]["Buildings"] = {house("residential_0", 0, 1, 0, 0), house("residential_0", 1, 2, 0, 0)};
  record["NewWorldData"][1]["Buildings"] = {house("sunset_residential_3", 2, 1, 3, 1)};
  return record.dump();
}

class HeadlessNavigation : public ::testing::Test {
 protected:
  testing_support::ProcessResult Run(const std::string& script, const std::vector<std::string>& extra = {}) {
    return headless_support::RunHeadless(data.Path(), script, extra);
  }
  std::vector<std::string> NewCity() const {
    // The record stays the fourth argument: tests change it in place.
    return {"--pref", "Stepfff=bool:true", "--pref", "Data/defaultPlayerData=string:" + RecordNearSecondWorld(),
            "--pref", "TapUICrate=bool:true"};
  }
  static std::vector<std::string> Stack(const json& dump) { return dump["views"]["stack"].get<std::vector<std::string>>(); }

  testing_support::TempDir data;
};

TEST_F(HeadlessNavigation, TheSecondWorldOpensAtLevelSevenAndTheSwitchesFollowTheirRules) {
  std::string script = "frames 5\n";
  script += kSecondButton;                                   // locked: only shakes
  script += "frames 5\ndump navigation\n";                   // 0
  script += "drag-cell 0 1 3 2 3\nframes 30\ndump views\n";  // 1: the merge reaches level 7
  script += kTapOutsideCard;                                 // closes the "new area" news
  script += "advance 0.5\n";
  script += kSecondButton;                                   // first entry
  script += "frames 2\ndump navigation\ndump views\n";       // 2, 3
  script += "advance 1.2\ndump navigation\n";                // 4: the picture has gone
  script += kFirstButton;                                    // level 7: no interstitial step
  script += "advance 1.2\ndump navigation\n";                // 5
  script += kSecondButton;                                   // the step's first run marks it seen
  script += "advance 1.2\ndump navigation\ndump ads\n";      // 6, 7
  script += kFirstButton;
  script += "advance 30\n";                                  // past the 30 s interstitial gate
  script += kSecondButton;                                   // the first offer of this run
  script += "advance 1.2\ndump navigation\ndump ads\ndump views\ndump player\n";  // 8-11
  script += "advance 2\ntap-ui Canvas/ad_interstitial_panel/Card/CloseButton\nadvance 0.5\ndump views\n";  // 12
  script += kBonusButton;
  script += "frames 2\ndump player\ndump navigation\n";  // 13, 14
  script += kBonusButton;                                // nothing waits any more
  script += "frames 2\ndump player\n";                   // 15
  script += "tap-ui Canvas/HUD/SoundButton\nframes 2\ndump navigation\ndump sounds\n";  // 16, 17
  auto r = Run(script, NewCity());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto d = Dumps(r);
  ASSERT_EQ(d.size(), 18u) << r.out << r.err;

  // Locked: the tap changed nothing.
  EXPECT_EQ(d[0]["navigation"]["activeWorld"], 0);
  EXPECT_EQ(Stack(d[1]), std::vector<std::string>{"info_panel"});

  // First entry: the picture, the other background, only "sunsetFirstEnter".
  const json& entered = d[2]["navigation"];
  EXPECT_EQ(entered["activeWorld"], 1);
  EXPECT_TRUE(entered["transitionsPanel"]);
  EXPECT_FALSE(entered["backgroundMain"]);
  EXPECT_TRUE(entered["backgroundSunset"]);
  EXPECT_TRUE(entered["flags"]["sunsetFirstEnter"]);
  EXPECT_FALSE(entered["flags"]["FirstChangedWorld"]);
  EXPECT_FALSE(entered["flags"]["showSunsetButtonArrow"]) << "entering clears the button's arrow";
  EXPECT_EQ(entered["townSwitchBonus"], json::array({false, false}));
  EXPECT_EQ(Stack(d[3]), std::vector<std::string>{"transitions_panel"});
  EXPECT_FALSE(d[4]["navigation"]["transitionsPanel"]);

  // Back at level 7: no step at all.
  EXPECT_EQ(d[5]["navigation"]["activeWorld"], 0);
  EXPECT_TRUE(d[5]["navigation"]["backgroundMain"]);
  EXPECT_FALSE(d[5]["navigation"]["flags"]["FirstChangedWorld"]);

  // The step's first run only marks it seen.
  EXPECT_TRUE(d[6]["navigation"]["flags"]["FirstChangedWorld"]);
  EXPECT_EQ(d[6]["navigation"]["townSwitchBonus"], json::array({false, false}));
  EXPECT_EQ(d[7]["ads"]["interstitialsShown"], 0);

  // Then the first offer of the run: an interstitial and a waiting bonus in the second world.
  EXPECT_FALSE(d[8]["navigation"]["firstWorldChange"]);
  EXPECT_EQ(d[8]["navigation"]["townSwitchBonus"], json::array({false, true}));
  EXPECT_EQ(d[9]["ads"]["interstitialsShown"], 1);
  EXPECT_EQ(Stack(d[10]), std::vector<std::string>{"ad_interstitial_panel"});
  EXPECT_TRUE(Stack(d[12]).empty()) << "closable after two seconds";

  // Collecting pays 20 s of the published rate once.
  const double before = d[11]["player"]["NewWorldData"][1]["Currency"].get<double>();
  const double after = d[13]["player"]["NewWorldData"][1]["Currency"].get<double>();
  EXPECT_GT(after, before);
  EXPECT_FALSE(d[13]["player"]["NewWorldData"][1]["HasTownSwitchBonus"]);
  EXPECT_EQ(d[14]["navigation"]["bonusesCollected"], 1);
  EXPECT_LT(d[15]["player"]["NewWorldData"][1]["Currency"].get<double>() - after, (after - before) / 2)
      << "a second tap paid the bonus again";

  EXPECT_FALSE(d[16]["navigation"]["sound"]);
  int bonusSounds = 0, clicks = 0;
  for (const json& s : d[17]["sounds"]) {
    bonusSounds += s["clip"].get<std::string>().find("building_unlocked") != std::string::npos;
    clicks += s["clip"].get<std::string>().find("button_click") != std::string::npos;
  }
  EXPECT_EQ(bonusSounds, 1) << d[17].dump();
  EXPECT_GE(clicks, 6) << "every HUD button plays its click";

  // A restart keeps the flags and the sound setting.
  auto again = Run("frames 5\ndump navigation\n");
  ASSERT_EQ(again.exitCode, 0) << again.err;
  const json restarted = Dumps(again).at(0)["navigation"];
  EXPECT_TRUE(restarted["flags"]["sunsetFirstEnter"]);
  EXPECT_TRUE(restarted["flags"]["FirstChangedWorld"]);
  EXPECT_FALSE(restarted["sound"]);
}

TEST_F(HeadlessNavigation, TheHudAndTheShopFollowTheDisplayedWorld) {
  std::vector<std::string> city = NewCity();
  // Already level 7: the second world is open from the start.
  json record = json::parse(city[3].substr(city[3].find(':') + 1));
  record["NewWorldData"][0]["Exp"] = 9600;
  city[3] = "Data/defaultPlayerData=string:" + record.dump();
  std::string script = "frames 5\n";
  script += kSecondButton;
  script += "advance 1.5\ndump context\ntap-ui Canvas/bottom_panel_view/Bar/ShopButton\nadvance 0.5\ndump views\n";
  script += "close-view\nadvance 0.5\n";
  script += kFirstButton;
  script += "advance 1.5\ndump context\n";
  auto r = Run(script, city);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto d = Dumps(r);
  ASSERT_EQ(d.size(), 3u) << r.err;
  EXPECT_TRUE(d[0]["context"]["ui.world.sunset"]);
  EXPECT_FALSE(d[0]["context"]["ui.world.main"]);
  EXPECT_EQ(Stack(d[1]), std::vector<std::string>{"shop_panel_view_Second"});
  EXPECT_TRUE(d[2]["context"]["ui.world.main"]);
  EXPECT_FALSE(d[2]["context"]["ui.world.sunset"]);
}

TEST_F(HeadlessNavigation, BoosterIndicatorsShowTheStrongestOwnedAndThePrestigeButtonOpensItsPanel) {
  std::vector<std::string> city = NewCity();
  json record = json::parse(city[3].substr(city[3].find(':') + 1));
  record["NewWorldData"][0]["Exp"] = 500000;  // level 20: prestige is offered
  record["PurchasedDropIncreaseBooster"] = true;
  record["PurchasedDropIncrease4XBooster"] = true;
  record["PurchasedMoreMysteryBooster"] = true;
  city[3] = "Data/defaultPlayerData=string:" + record.dump();
  auto r = Run("frames 5\ndump ui\ntap-ui Canvas/bottom_panel_view/Bar/PrestigeButton\nadvance 0.5\ndump views\n"
               "dump navigation\ndump context\n",
               city);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto d = Dumps(r);
  ASSERT_EQ(d.size(), 4u) << r.err;
  std::set<std::string> shown;
  for (const json& w : d[0]["ui"]) shown.insert(w["path"].get<std::string>());
  EXPECT_TRUE(shown.contains("Canvas/HUD/Boosters/DropIncrease4X"));
  EXPECT_FALSE(shown.contains("Canvas/HUD/Boosters/DropIncrease")) << "the 4x indicator hides the plain one";
  EXPECT_TRUE(shown.contains("Canvas/HUD/Boosters/MoreMystery"));
  EXPECT_FALSE(shown.contains("Canvas/HUD/Boosters/MoreMystery75"));
  EXPECT_FALSE(shown.contains("Canvas/HUD/TownSwitchBonus/Button")) << "no bonus waits";
  // The prestige panel gives way at once to its yes/no question.
  EXPECT_EQ(Stack(d[1]), std::vector<std::string>{"warning_panel"});
  EXPECT_TRUE(d[2]["navigation"]["flags"]["prestigeTutorial"]);
  EXPECT_FALSE(d[3]["context"]["ui.prestige.button.animation"]);
}

TEST_F(HeadlessNavigation, TapsOutsideClosePanelsThatMayCloseAndNothingElse) {
  std::string script = "frames 5\npush-view info_panel\n";
  script += kTapOutsideCard;  // still scaling in
  script += "frames 2\ndump views\n";  // 0
  script += "advance 0.5\ndrag-ui Canvas/info_panel/Card 0 -400\nframes 2\ndump views\n";  // 1: from the card out
  script += kTapOutsideCard;
  script += "advance 0.5\ndump views\n";  // 2
  script += "push-view transitions_panel\nadvance 0.5\n";
  script += kTapOutsideCard;  // the transition picture does not close on a tap
  script += "frames 2\ndump views\n";  // 3
  auto r = Run(script, {"--pref", "Stepfff=bool:true", "--pref", "TapUICrate=bool:true"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto d = Dumps(r);
  ASSERT_EQ(d.size(), 4u) << r.err;
  EXPECT_EQ(Stack(d[0]), std::vector<std::string>{"info_panel"}) << "a view in transition stays";
  EXPECT_EQ(Stack(d[1]), std::vector<std::string>{"info_panel"}) << "a press that began on the card closes nothing";
  EXPECT_TRUE(Stack(d[2]).empty());
  EXPECT_EQ(Stack(d[3]), std::vector<std::string>{"transitions_panel"});
}

TEST_F(HeadlessNavigation, TheBackKeyClosesAPanelFirstAndOtherwiseAsksBeforeQuitting) {
  const std::string script =
      "frames 5\npush-view info_panel\nadvance 0.5\nkey escape\nadvance 0.5\ndump views\n"  // 0: closed
      "key escape\nadvance 0.5\ndump views\n"                                                // 1: the prompt
      "tap-ui Canvas/exit_prompt_panel/Card/NoButton\nadvance 0.5\ndump views\n"              // 2: no closes it
      "key escape\nadvance 0.5\ntap-ui Canvas/exit_prompt_panel/Card/YesButton\nframes 2\ndump views\n";
  auto r = Run(script, NewCity());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto d = Dumps(r);
  ASSERT_EQ(d.size(), 3u) << "yes quits before the last dump: " << r.out << r.err;
  EXPECT_TRUE(Stack(d[0]).empty());
  EXPECT_EQ(Stack(d[1]), std::vector<std::string>{"exit_prompt_panel"});
  EXPECT_TRUE(Stack(d[2]).empty());

  // Yes saved as a pause does: the city is there on the next start.
  auto again = Run("frames 5\ndump player\n");
  ASSERT_EQ(again.exitCode, 0) << again.err;
  EXPECT_EQ(Dumps(again).at(0)["player"]["NewWorldData"][0]["Buildings"].size(), 2u);
}

TEST_F(HeadlessNavigation, TheAdvertStandInAnswersAsTheDriverAndTheModeSay) {
  const std::string script =
      "frames 5\nad success\nad request\nframes 2\n"  // answered on the next frame
      "ad fail\nad request\nframes 2\n"
      "ad none\nad request\nframes 2\ndump ads\n"     // 0: still pending
      "ad request\nadvance 0.5\ndump ads\ndump views\n"  // 1, 2: the video counts down
      "advance 5\ndump ads\n";                        // 3: watched
  auto r = Run(script, {"--pref", "Stepfff=bool:true", "--pref", "TapUICrate=bool:true"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto d = Dumps(r);
  ASSERT_EQ(d.size(), 4u) << r.err;
  EXPECT_EQ(d[0]["ads"]["driverAnswers"], json::array({true, false}));
  EXPECT_TRUE(d[0]["ads"]["pendingVideo"]);
  EXPECT_TRUE(d[1]["ads"]["videoShowing"]);
  EXPECT_EQ(Stack(d[2]), std::vector<std::string>{"ad_video_panel"});
  EXPECT_EQ(d[3]["ads"]["driverAnswers"], json::array({true, false, true}));
  EXPECT_FALSE(d[3]["ads"]["pendingVideo"]);

  // With "never" no video is offered and a request never answers.
  testing_support::TempDir other;
  auto never = testing_support::RunProcess(
      QUENBY_EXECUTABLE,
      {"--headless", "--data-dir", other.Path().string(), "--script", "-", "--pref", "Stepfff=bool:true", "--pref", "TapUICrate=bool:true", "--ads", "never"},
      "frames 2\nad request\nadvance 6\ndump ads\n");
  ASSERT_EQ(never.exitCode, 0) << never.err;
  const json ads = Dumps(never).at(0)["ads"];
  EXPECT_FALSE(ads["videosAvailable"]);
  EXPECT_TRUE(ads["pendingVideo"]);
  EXPECT_TRUE(ads["driverAnswers"].empty());
}

TEST_F(HeadlessNavigation, BadAdvertOptionsAndCommandsAreRefused) {
  struct Case {
    std::vector<std::string> args;
    std::string script;
    std::string message;
  };
  const std::vector<Case> cases = {
      {{"--ads", "sometimes"}, "", "--ads takes local, fail or never"},
      {{"--ad-video-seconds", "0"}, "", "--ad-video-seconds takes a number of seconds above 0"},
      {{}, "ad maybe\n", "ad: expects success, fail, none or request"},
  };
  for (const Case& c : cases) {
    auto r = Run(c.script, c.args);
    EXPECT_NE(r.exitCode, 0) << c.message;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

}  // namespace
