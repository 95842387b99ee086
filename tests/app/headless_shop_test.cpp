// The shop and the faster-crates booster played headless through the real pointer path, and what
// a second start on the same data folder finds after the run was ended without a goodbye.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "headless_support.h"
#include "support/process.h"
#include "support/temp_dir.h"

namespace {

using headless_support::Dumps;
using nlohmann::json;

constexpr const char* kShopButton = "Canvas/bottom_panel_view/Bar/ShopButton";
constexpr const char* kFirstBuyButton = "Canvas/shop_panel_view/Card/Content/List/Items/Item0/BuyButton";
constexpr const char* kShopClose = "Canvas/shop_panel_view/Card/CloseButton";

// A returning player with six earning houses (level 6) on the level-0 area, leaving (3, 4) and
// (4, 4) free.
std::string EarningCity() {
  std::ifstream in("resources/Data/defaultPlayerData.json");
  json record = json::parse(in);
  json houses = json::array();
  const int cells[6][2] = {{1, 3}, {2, 3}, {3, 3}, {4, 3}, {1, 4}, {2, 4}};
  for (int i = 0; i < 6; ++i) {
    houses.push_back({{"BuildingId", "residential_6"}, {"EntityId", i},
                      {"GridPosition", {{"x", cells[i][0]}, {"y", cells[i][1]}}}, {"IsCrate", false},
                      {"Level", 6}, {"Type", 1}, {"WorldType", 0}});
  }
  record["NewWorldData"][0]["Buildings"] = houses;
  return record.dump();
}

class HeadlessShop : public ::testing::Test {
 protected:
  testing_support::ProcessResult Run(const std::string& script, const std::vector<std::string>& extra = {}) {
    return headless_support::RunHeadless(data.Path(), script, extra);
  }
  static json Building(const json& worlds, int x, int y) {
    for (const json& e : worlds["worlds"][0]["entities"]) {
      if (e["x"] == x && e["y"] == y) return e;
    }
    return {};
  }

  testing_support::TempDir data;
};

TEST_F(HeadlessShop, ABuildingBoughtThroughTheHudStaysBoughtAfterTheRunIsKilled) {
  const std::vector<std::string> start{"--pref", "Stepfff=bool:true", "--pref", "TapUICrate=bool:true",
                                       "--pref", "Shop=bool:true", "--pref",
                                       "Data/defaultPlayerData=string:" + EarningCity()};
  // Earn (the first payouts come at 5 s), open the shop from the HUD, buy the cheapest house,
  // close, open its crate on whichever free cell it fell and drag the house onto (4, 4); the timed
  // crate at 10 s takes the cell left and saves the city; then the run ends as if killed.
  auto first = Run(std::string("advance 5.5\ndump player\n") + "tap-ui " + kShopButton + "\nadvance 0.5\ndump shop\n" +
                       "tap-ui " + kFirstBuyButton + "\nframes 1\ndump shop\ndump sounds\n" + "tap-ui " + kShopClose +
                       "\nadvance 1.5\ndump views\n" +
                       "tap-cell 0 3 4\nframes 2\ntap-cell 0 4 4\nframes 2\ndrag-cell 0 3 4 4 4\nadvance 3\n"
                       "dump worlds\n",
                   start);
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const auto dumps = Dumps(first);
  ASSERT_EQ(dumps.size(), 6u) << first.out;
  const double earned = dumps[0]["player"]["NewWorldData"][0]["Currency"].get<double>();
  ASSERT_GE(earned, 1500.0) << "six level-6 houses pay for a Log Cabin at their first payout";
  const json& before = dumps[1]["shop"];
  EXPECT_TRUE(before["open"].get<bool>());
  EXPECT_EQ(before["tab"], "Residential");
  EXPECT_EQ(before["items"][0]["id"], "residential_1");
  EXPECT_EQ(before["items"][0]["state"], "purchasable");
  EXPECT_EQ(before["items"][0]["price"], "1.5k");
  EXPECT_EQ(dumps[2]["shop"]["items"][0]["price"], "1.73k");
  bool spent = false;
  for (const json& s : dumps[3]["sounds"]) spent = spent || s["clip"] == "Sounds/gold_spend";
  EXPECT_TRUE(spent);
  EXPECT_TRUE(dumps[4]["views"]["stack"].empty()) << dumps[4];
  const json house = Building(dumps[5]["worlds"], 4, 4);
  ASSERT_FALSE(house.is_null()) << dumps[5];
  EXPECT_EQ(house["kind"], "building");
  EXPECT_EQ(house["buildingId"], "residential_1");

  auto second = Run(std::string("frames 2\ndump worlds\ndump player\ntap-ui ") + kShopButton +
                        "\nadvance 0.5\ndump shop\n",
                    {"--pref", "Stepfff=bool:true"});
  ASSERT_EQ(second.exitCode, 0) << second.err;
  const auto again = Dumps(second);
  ASSERT_EQ(again.size(), 3u);
  const json restored = Building(again[0]["worlds"], 4, 4);
  ASSERT_FALSE(restored.is_null()) << again[0];
  EXPECT_EQ(restored["kind"], "building");
  EXPECT_EQ(restored["buildingId"], "residential_1");
  EXPECT_EQ(again[1]["player"]["buildingPurchaseCount"]["residential_1"], 1);
  EXPECT_EQ(again[2]["shop"]["items"][0]["price"], "1.73k");
}

TEST_F(HeadlessShop, FasterCratesKeepTheTimeLeftAtAPauseAcrossAKill) {
  auto first = Run("advance 10.1\ndump context\npause\nframes 1\n",
                   {"--pref", "Stepfff=bool:true", "--pref", "fasterCratesRemainingTime=float:300"});
  ASSERT_EQ(first.exitCode, 0) << first.err;
  const json context = Dumps(first).at(0)["context"];
  EXPECT_EQ(context["ui.sunset.cratetimer.timer.active"], true);
  const std::string shown = context["ui.winter.cratetimer.timer"];
  EXPECT_EQ(shown, "04:51") << "one second off per second played";

  auto second = Run("frames 1\ndump persisted\ndump context\n", {"--pref", "Stepfff=bool:true"});
  ASSERT_EQ(second.exitCode, 0) << second.err;
  const auto dumps = Dumps(second);
  EXPECT_FLOAT_EQ(dumps.at(0)["persisted"]["fasterCratesRemainingTime"].get<float>(), 291.0f);
  EXPECT_EQ(dumps.at(1)["context"]["ui.winter.cratetimer.timer"], "04:51");
}

// The shop lesson at every phone shape from 3:4 to 9:21: the card (close button included) stays on
// the screen, shrinking on the tall shapes, and the lesson's hole shrinks with it over the first
// item's BUY button, so the tap the hole asks for buys the Log Cabin.
class HeadlessShopLesson : public ::testing::TestWithParam<const char*> {};

TEST_P(HeadlessShopLesson, TheHoleCoversTheFirstItemsButtonAndTheCardFitsTheScreen) {
  testing_support::TempDir data;
  const std::string size = GetParam();
  const float width = std::stof(size.substr(0, size.find('x'))), height = std::stof(size.substr(size.find('x') + 1));
  const std::vector<std::string> start{"--size", size, "--frame-step", "0.05", "--pref", "Welcome=bool:true",
                                       "--pref", "OpenSecondCrate=bool:true", "--pref", "Stepfff=bool:true",
                                       "--pref", "TapUICrate=bool:true", "--pref",
                                       "Data/defaultPlayerData=string:" + EarningCity()};
  auto shown = headless_support::RunHeadless(
      data.Path(), std::string("advance 6\ndump tutorial\ntap-ui ") + kShopButton + "\nadvance 1.5\ndump tutorial\ndump ui\n" +
                       "tap-ui " + kFirstBuyButton + "\nadvance 1\ndump tutorial\ndump player\n",
      start);
  ASSERT_EQ(shown.exitCode, 0) << shown.err;
  const auto dumps = Dumps(shown);
  ASSERT_EQ(dumps.size(), 5u) << shown.out;
  ASSERT_EQ(dumps[0]["tutorial"]["step"], "ShopIntro");
  const json& lesson = dumps[1]["tutorial"];
  ASSERT_EQ(lesson["step"], "Shop") << lesson;
  ASSERT_EQ(lesson["holes"].size(), 1u);
  const json& hole = lesson["holes"][0];
  std::map<std::string, json> rects;
  for (const json& w : dumps[2]["ui"]) rects[w["path"].get<std::string>()] = w["rect"];
  const std::string card = "Canvas/shop_panel_view/Card";
  ASSERT_TRUE(rects.count(kFirstBuyButton) && rects.count(card) && rects.count(kShopClose)) << dumps[2];
  const json& buy = rects[kFirstBuyButton];
  const float slack = 0.5f;
  EXPECT_LE(hole["x"].get<float>(), buy[0].get<float>() + slack) << hole << " " << buy;
  EXPECT_LE(hole["y"].get<float>(), buy[1].get<float>() + slack) << hole << " " << buy;
  EXPECT_GE(hole["x"].get<float>() + hole["width"].get<float>(), buy[0].get<float>() + buy[2].get<float>() - slack)
      << hole << " " << buy;
  EXPECT_GE(hole["y"].get<float>() + hole["height"].get<float>(), buy[1].get<float>() + buy[3].get<float>() - slack)
      << hole << " " << buy;
  // No more than the hole's margin around the button: a tap inside it lands on the button.
  EXPECT_LE(hole["width"].get<float>(), buy[2].get<float>() * 1.25f);
  for (const std::string& path : {card, std::string(kShopClose)}) {
    const json& r = rects[path];
    EXPECT_GE(r[0].get<float>(), 0.0f) << path << " " << r;
    EXPECT_LE(r[0].get<float>() + r[2].get<float>(), width) << path << " " << r;
    EXPECT_GE(r[1].get<float>(), 0.0f) << path << " " << r;
    EXPECT_LE(r[1].get<float>() + r[3].get<float>(), height) << path << " " << r;
  }
  const json& at = lesson["hand"]["at"];
  EXPECT_NEAR(at[0].get<float>(), hole["centre"][0].get<float>(), 1.0f);
  EXPECT_NEAR(at[1].get<float>(), hole["centre"][1].get<float>(), 1.0f);
  // The overlay passes a tap only inside its hole: the button's centre took it.
  EXPECT_EQ(dumps[3]["tutorial"]["flags"]["Shop"], true) << dumps[3];
  EXPECT_EQ(dumps[4]["player"]["buildingPurchaseCount"].value("residential_1", 0), 1);
}

// Across the shapes: 3:4, 9:16 at two sizes, 9:19.5, 9:20, 9:21.
INSTANTIATE_TEST_SUITE_P(Shapes, HeadlessShopLesson,
                         ::testing::Values("1536x2048", "720x1280", "1080x1920", "1080x2340", "1080x2400", "1080x2520"),
                         [](const ::testing::TestParamInfo<const char*>& p) {
                           std::string name = p.param;
                           for (char& c : name) c = c == 'x' ? '_' : c;
                           return "Screen" + name;
                         });

}  // namespace
