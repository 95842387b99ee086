// The loading scene and deleting one's data, driven from outside as a player would: the game starts
// in the loading scene, its bar fills and the city follows; the settings panel's deletion control
// asks first, and once accepted leaves no saved value behind and restarts the game as a first start.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "headless_support.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace {

using headless_support::Dumps;
using nlohmann::json;

const char* const kDeleteButton = "Canvas/settings_panel/Card/DeleteDataButton";
const char* const kAccept = "Canvas/warning_panel/Card/AcceptButton";
const char* const kCancel = "Canvas/warning_panel/Card/CancelButton";

class HeadlessLoading : public ::testing::Test {
 protected:
  testing_support::ProcessResult Run(const testing_support::TempDir& dir, const std::string& script,
                                     std::vector<std::string> extra = {}) {
    std::vector<std::string> args{"--headless", "--data-dir", dir.Path().string(), "--seed", "5", "--clock",
                                  "2026-12-23T10:00:00Z", "--script", "-"};
    args.insert(args.end(), extra.begin(), extra.end());
    return testing_support::RunProcess(QUENBY_EXECUTABLE, args, script);
  }
  // A returning player: the tutorial done and three houses on the first grid.
  std::vector<std::string> Returning() const {
    return {"--pref", "Stepfff=bool:true", "--pref", "Data/defaultPlayerData=string:" + headless_support::RecordWithHouses(),
            "--pref", "TapUICrate=bool:true", "--pref", "Shop=bool:true"};
  }
  static std::size_t EntityCount(const json& dump) {
    std::size_t n = 0;
    for (const auto& world : dump["worlds"]["worlds"]) n += world["entities"].size();
    return n;
  }
  // Opens the settings panel with the gear and presses its deletion control.
  static std::string AskToDelete() {
    return std::string("frames 30\ntap-ui Canvas/HUD/SettingsButton\nadvance 0.5\ntap-ui ") + kDeleteButton +
           "\nadvance 0.5\n";
  }

  testing_support::TempDir data;
};

TEST_F(HeadlessLoading, TheGameStartsInTheLoadingSceneAndTheCityFollowsWhenTheBarIsFull) {
  std::string script = "dump scene\nframes 1\ndump scene\nframes 59\ndump scene\n";
  for (int i = 0; i < 70; ++i) script += "frames 1\ndump scene\n";
  script += "dump worlds\n";
  auto r = Run(data, script, {"--scene", "loading"});
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto dumps = Dumps(r);
  const json first = dumps.at(0)["scene"];
  EXPECT_EQ(first["name"], "Loading");
  EXPECT_EQ(first["buildIndex"], 0);
  EXPECT_EQ(first["progress"], 0.0);
  const json started = dumps.at(1)["scene"];
  EXPECT_EQ(started["loading"], "Game");
  EXPECT_EQ(started["activationAllowed"], false);
  const json oneSecond = dumps.at(2)["scene"];
  EXPECT_NEAR(oneSecond["progress"].get<double>(), 0.5, 0.01);
  EXPECT_DOUBLE_EQ(oneSecond["loadProgress"].get<double>(), 0.9) << "loaded in the background and held back";
  EXPECT_EQ(oneSecond["name"], "Loading");
  // The city arrives once the bar is full: two seconds in, at 60 frames a second.
  int cityFrame = -1;
  for (std::size_t i = 3; i < dumps.size() - 1; ++i) {
    if (dumps[i]["scene"]["name"] == "Game") {
      cityFrame = 60 + static_cast<int>(i) - 2;
      break;
    }
    EXPECT_LE(dumps[i]["scene"]["progress"].get<double>(), 1.0);
  }
  EXPECT_GE(cityFrame, 120);
  EXPECT_LE(cityFrame, 123);
  EXPECT_EQ(dumps.back()["worlds"]["worlds"].size(), 2u) << "the game started behind the loading scene";
}

TEST_F(HeadlessLoading, DriverRunsStartOnTheCityUnlessAskedOtherwise) {
  auto r = Run(data, "dump scene\n");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(Dumps(r).at(0)["scene"]["name"], "Game");
  auto bad = Run(data, "", {"--scene", "title"});
  EXPECT_EQ(bad.exitCode, 2);
  EXPECT_NE(bad.err.find("--scene takes loading or game"), std::string::npos) << bad.err;
}

TEST_F(HeadlessLoading, ACancelledConfirmationDeletesNothing) {
  auto r = Run(data, AskToDelete() + "dump views\ndump persisted\ntap-ui " + kCancel +
                         "\nadvance 0.5\ndump scene\ndump persisted\ndump worlds\n",
               Returning());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto dumps = Dumps(r);
  const json stack = dumps.at(0)["views"]["stack"];
  EXPECT_EQ(stack, json::array({"settings_panel", "warning_panel"})) << "the gear opened the settings; asked first";
  EXPECT_EQ(dumps.at(2)["scene"]["switches"], 1) << "no restart";
  EXPECT_EQ(dumps.at(3)["persisted"], dumps.at(1)["persisted"]);
  EXPECT_EQ(dumps.at(3)["persisted"]["Stepfff"], true);
  EXPECT_EQ(EntityCount(dumps.at(4)), 3u);
  auto again = Run(data, "frames 2\ndump worlds\n");
  EXPECT_EQ(EntityCount(Dumps(again).at(0)), 3u) << "still saved";
}

TEST_F(HeadlessLoading, AcceptingDeletesEverySavedValueAndRestartsAsANewPlayer) {
  std::string script = AskToDelete() + "tap-ui " + kAccept + "\nframes 1\ndump scene\ndump persisted\n";
  script += "frames 200\ndump scene\ndump worlds\ndump persisted\ndump player\ndump context\ndump ads\n";
  script += "ad success\nad request\nframes 2\ndump ads\n";
  auto r = Run(data, script, Returning());
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const auto dumps = Dumps(r);
  const json restarting = dumps.at(0)["scene"];
  EXPECT_EQ(restarting["name"], "Loading") << "the restart shows the loading scene";
  EXPECT_TRUE(dumps.at(1)["persisted"].empty()) << dumps.at(1)["persisted"].dump();
  const json back = dumps.at(2)["scene"];
  EXPECT_EQ(back["name"], "Game");
  EXPECT_EQ(back["switches"], 3);
  EXPECT_EQ(EntityCount(dumps.at(3)), 0u) << "no saved city";
  EXPECT_FALSE(dumps.at(4)["persisted"].contains("Stepfff"));

  // The restarted game is the one a new player's first start shows, value for value.
  testing_support::TempDir fresh;
  auto first = Run(fresh, "dump scene\nframes 200\ndump worlds\ndump persisted\ndump player\ndump context\ndump ads\n",
                   {"--scene", "loading"});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const auto firstDumps = Dumps(first);
  EXPECT_EQ(dumps.at(3)["worlds"], firstDumps.at(1)["worlds"]);
  EXPECT_EQ(dumps.at(4)["persisted"].size(), firstDumps.at(2)["persisted"].size());
  for (const auto& [key, value] : firstDumps.at(2)["persisted"].items()) {
    EXPECT_TRUE(dumps.at(4)["persisted"].contains(key)) << key;
  }
  EXPECT_EQ(dumps.at(5)["player"]["NewWorldData"], firstDumps.at(3)["player"]["NewWorldData"]);
  EXPECT_EQ(dumps.at(6)["context"], firstDumps.at(4)["context"]);
  // The advert gate counts the new game's play time, as at a first start (a frame or two apart).
  for (const char* key : {"playTime", "interstitialGateUntil"}) {
    EXPECT_NEAR(dumps.at(7)["ads"][key].get<double>(), firstDumps.at(5)["ads"][key].get<double>(), 0.1) << key;
  }
  EXPECT_EQ(dumps.at(7)["ads"]["interstitialGateOpen"], false);
  EXPECT_EQ(dumps.at(7)["ads"]["receivers"], 1) << "the advert receiver kept from the first game, not a second one";
  EXPECT_EQ(firstDumps.at(5)["ads"]["receivers"], 1);
  EXPECT_EQ(dumps.at(8)["ads"]["driverAnswers"], json::array({true})) << "the new game's adverts answer once";

  // And the next start of the process is a first start too.
  auto next = Run(data, "frames 2\ndump worlds\ndump persisted\n");
  ASSERT_EQ(next.exitCode, 0) << next.err;
  EXPECT_EQ(EntityCount(Dumps(next).at(0)), 0u);
  EXPECT_FALSE(Dumps(next).at(1)["persisted"].contains("Stepfff"));
}

}  // namespace
