/*
 * Checks what the game data context publishes under its keys when the game calls its setters and
 * update methods. The fixture stands in for the rest of the game: its fields are handed to the
 * context as callbacks, so a test changes a field, calls the context and reads the result back by
 * key. Values of the first world go under the plain key, while those of the second world get a
 * ".Second" suffix. The later tests cover the shop, whose item states depend on prices,
 * conditions, discoveries and the rotation of rewarded offers, and that rotation depends on the
 * fixture's clock and the player record. The last test runs a context that was given no callbacks.
 */
#include "game/ui/game_data_context.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "framework/binding/context_json.h"
#include "game/ui/game_data_keys.h"
#include "platform/core/log.h"
#include "platform/time/date_time.h"

namespace {

using Keys = GameDataKeys;

// Makes a catalogue entry whose upgrade cost grows with the level: level 0 gives 100, level 3
// gives 400. The cost is above zero for levels from 0 up, which matters because the catalogue
// callback drops entries without one.
BuildingVO Building(std::string id, int level, WorldType world = WorldType::First,
                    BuildingType type = BuildingType::Residential) {
  BuildingVO building;
  building.id = std::move(id);
  building.level = level;
  building.worldType = world;
  building.buildingType = type;
  building.displayName = "Squishy " + std::to_string(level);
  building.baseUpgradeCost = 100.0f * static_cast<float>(level + 1);
  building.dimensions = {1, 1};
  return building;
}

// The rest of the game as the context sees it: a live player record and the rules it reads,
// all set directly by the tests.
class GameDataContextTest : public testing::Test {
 protected:
  // The record is made whole before the context gets access to it, and the log is emptied so that
  // a test sees only messages from its own calls.
  GameDataContextTest() {
    record->MakeWhole();
    log.Clear();
    context.SetSources(Sources());
  }

  // The callbacks capture the fixture and read its fields when they are called, not when they are
  // set. A test can therefore change a price, the level or the clock at any point, and the next
  // call into the context sees the new value.
  GameDataSources Sources() {
    GameDataSources s;
    // Hands out a plain pointer. The fixture keeps ownership of the record, so the context must
    // not outlive it or delete it.
    s.playerData = [this] { return record.get(); };
    s.persistPlayerData = [this] { ++persists; };
    s.secondWorldCrateSpawnTime = [this] { return secondWorldSpawnTime; };
    // Answers only for the id of the entry a test has put in giftBox. With giftBox empty, or for
    // another id, the result is empty, which is how the case of a missing entry is produced.
    s.getMysteryBoxDataOfType = [this](std::string_view crateId) -> std::optional<MysteryBoxData> {
      if (giftBox && giftBox->crateId == crateId) return giftBox;
      return std::nullopt;
    };
    s.getPlayerLevel = [this](WorldType world) { return levels[world]; };
    // Levels are 0-based indexes into thresholds. A level outside the table gives -1 rather than
    // reading past the end.
    s.getExperienceRequired = [this](int level, WorldType) {
      return level >= 0 && level < static_cast<int>(thresholds.size()) ? thresholds[static_cast<std::size_t>(level)]
                                                                       : -1;
    };
    // The last threshold belongs to the highest level: with the four default entries that is level
    // 3.
    s.hasReachedMaxLevel = [this](WorldType world) { return levels[world] == static_cast<int>(thresholds.size()) - 1; };
    // Keeps catalogue order, so the position of an item in the result is also its number in the
    // shop keys. Other types, other worlds and entries without an upgrade cost are left out.
    s.getAllPurchasableBuildingsOfType = [this](BuildingType type, WorldType world) {
      std::vector<BuildingVO> result;
      for (const BuildingVO& b : catalogue) {
        if (b.buildingType == type && b.worldType == world && b.baseUpgradeCost > 0) result.push_back(b);
      }
      return result;
    };
    // An id without a price costs 0, which the shop tests use to mean that the item is not sold.
    s.getPurchaseCostOfBuildingId = [this](std::string_view id) {
      const auto found = costs.find(std::string(id));
      return found == costs.end() ? 0.0f : found->second;
    };
    s.hasMetPurchaseConditionForBuildingId = [this](std::string_view id) {
      return !conditionUnmet.contains(std::string(id));
    };
    s.isBuildingUnlocked = [this](std::string_view id) { return !notDiscovered.contains(std::string(id)); };
    // Only the first world can be doubled here, even while doubleProduction is true. That lets one
    // test compare a doubled world with a plain one without touching the field in between.
    s.isGoldProductionEnabled = [this](WorldType world) { return world == WorldType::First && doubleProduction; };
    s.getDoubleProductionRemainingTime = [this](WorldType) { return doubleProductionSeconds; };
    // Keeps the listener instead of calling it, so a test can send a time report itself at the
    // moment it chooses.
    s.subscribeTimeUpdate = [this](std::function<void(int, WorldType)> listener) { timeReport = std::move(listener); };
    s.activeWorld = [this] { return active; };
    s.utcNowTicks = [this] { return now; };
    return s;
  }

  // Five residential buildings of the first world with prices 100..500, all discovered and open.
  void FillShop(int count = 5) {
    // Item i has level i, id "residential_i" and a price of 100 * (i + 1), so the cheapest comes
    // first and the number in an id matches the number in the shop key.
    for (int i = 0; i < count; ++i) {
      catalogue.push_back(Building("residential_" + std::to_string(i), i));
      costs["residential_" + std::to_string(i)] = 100.0f * static_cast<float>(i + 1);
    }
  }

  // Records the values the context passes to a listener, in order. Unlike reading a key back, this
  // shows how many times widgets would be told.
  void Listen(std::string_view key) {
    context.RegisterListener(key, [this](const DataValue& v) { heard.push_back(v); });
  }

  // Moves the clock by a fraction of an hour, backwards for negative values. The result is cut to
  // whole ticks, so tests of an exact boundary change the clock field directly.
  void AdvanceHours(double hours) {
    now += static_cast<std::int64_t>(hours * static_cast<double>(platform::kTicksPerHour));
  }

  platform::LogCapture log;
  // Declared before the context, so it is built first and destroyed after it; the context's
  // callbacks point into this record.
  std::unique_ptr<PlayerData> record = std::make_unique<PlayerData>();
  GameDataContext context;
  WorldType active = WorldType::First;
  std::int64_t now = 638'000'000'000'000'000;  // a day in 2022, universal time
  std::map<WorldType, int> levels{{WorldType::First, 0}, {WorldType::Second, 0}};
  std::vector<int> thresholds{0, 10, 50, 90};  // experience at which each 0-based level starts
  std::vector<BuildingVO> catalogue;
  std::map<std::string, float> costs;
  std::set<std::string> conditionUnmet;
  std::set<std::string> notDiscovered;
  std::optional<MysteryBoxData> giftBox;
  float secondWorldSpawnTime = 10.0f;
  // Two separate inputs: this flag decides the colour of the gold rate, while the remaining
  // seconds below decide whether the rate without the booster is halved. Setting one does not
  // change the other.
  bool doubleProduction = false;
  float doubleProductionSeconds = 0.0f;
  std::function<void(int, WorldType)> timeReport;
  std::vector<DataValue> heard;
  int persists = 0;
};

// Calling Instance twice has to give the same address, and the shared pointer has to refer to that
// same object rather than to a second context.
TEST(GameDataContextInstance, IsOneContextWithTheIdGamedata) {
  EXPECT_EQ(&GameDataContext::Instance(), &GameDataContext::Instance());
  EXPECT_EQ(GameDataContext::Instance().ContextId(), "gamedata");
  EXPECT_EQ(GameDataContext::SharedInstance().get(), &GameDataContext::Instance());
}

// ---- player values and the top bar

TEST_F(GameDataContextTest, GoldShowsTheAmountText) {
  const std::pair<double, std::string_view> cases[] = {{0, "0"}, {999.5, "999.5"}, {1500, "1.5k"}, {1234567, "1.23m"}};
  for (const auto& [gold, text] : cases) {
    context.SetCurrPlayerSoftCurrency(gold, WorldType::First);
    EXPECT_EQ(context.GetValue<std::string>(Keys::PLAYER_CURR_SOFT_CURRENCY), text) << gold;
  }
  context.SetCurrPlayerHardCurrency(25);
  EXPECT_EQ(context.GetValue(Keys::PLAYER_CURR_HARD_CURRENCY), DataValue("25"));
}

// The two worlds must not overwrite each other. The plain key stays null after the second world's
// update, and the suffixed key keeps its value after the first world's.
TEST_F(GameDataContextTest, SecondWorldGoldGoesOnlyUnderTheSuffixedKey) {
  context.SetCurrPlayerSoftCurrency(1500, WorldType::Second);
  EXPECT_EQ(context.GetValue("player.curr_soft_currency.Second"), DataValue("1.5k"));
  EXPECT_TRUE(context.GetValue(Keys::PLAYER_CURR_SOFT_CURRENCY).IsNull());
  context.SetCurrPlayerSoftCurrency(20, WorldType::First);
  EXPECT_EQ(context.GetValue(Keys::PLAYER_CURR_SOFT_CURRENCY), DataValue("20"));
  EXPECT_EQ(context.GetValue("player.curr_soft_currency.Second"), DataValue("1.5k"));
}

// With 25 points at level 1, the progress is 25 - 10 = 15 out of 50 - 10 = 40. The level is stored
// from 0 but shown from 1, so the level key reads 2.
TEST_F(GameDataContextTest, ExperienceShowsTheProgressWithinTheLevel) {
  levels[WorldType::Second] = 1;  // level 1 runs from 10 to 50
  context.SetCurrPlayerExperience(25, WorldType::Second);
  EXPECT_EQ(context.GetValue("player.curr_experience.Second"), DataValue(15.0f / 40.0f));
  EXPECT_EQ(context.GetValue("player.curr_level.Second"), DataValue(2));
  EXPECT_EQ(context.GetValue("player.curr_exp.text.Second"), DataValue("15/40"));
  EXPECT_TRUE(context.GetValue(Keys::PLAYER_CURR_EXP_TEXT).IsNull());
}

// Level 3 has no following threshold to measure against, so the share cannot be computed the
// normal way. The 500 points, far above the last threshold of 90, must not show up in the bar or
// in the text.
TEST_F(GameDataContextTest, AtTheMaximumLevelTheBarIsFullAndTheTextSaysMax) {
  levels[WorldType::First] = 3;
  context.SetCurrPlayerExperience(500, WorldType::First);
  // Published as the whole number 1; readers of the bar get 1.0.
  EXPECT_EQ(context.GetValue(Keys::PLAYER_CURR_EXPERIENCE), DataValue(1));
  EXPECT_EQ(context.GetValue<float>(Keys::PLAYER_CURR_EXPERIENCE), 1.0f);
  EXPECT_EQ(context.GetValue(Keys::PLAYER_CURR_LEVEL), DataValue(4));
  EXPECT_EQ(context.GetValue(Keys::PLAYER_CURR_EXP_TEXT), DataValue("max"));
}

// Level 1 starts and ends at 10 here, so both the progress and the length of the level are 0. The
// bar counts as complete, while the text still shows the two zeros.
TEST_F(GameDataContextTest, ALevelWithEqualThresholdsShowsCompleteInsteadOfDividingByZero) {
  thresholds = {0, 10, 10, 90};
  levels[WorldType::First] = 1;
  context.SetCurrPlayerExperience(10, WorldType::First);
  EXPECT_EQ(context.GetValue(Keys::PLAYER_CURR_EXPERIENCE), DataValue(1.0f));
  EXPECT_EQ(context.GetValue(Keys::PLAYER_CURR_EXP_TEXT), DataValue("0/0"));
}

// The second world stays white although the flag is on, because the doubling callback is true only
// for the first world. A rate of 0 is still published as text with its own colour tags.
TEST_F(GameDataContextTest, GoldPerSecondIsGreenWhileDoubleProductionRuns) {
  doubleProduction = true;
  context.SetGoldPerSec(1500, WorldType::First);
  EXPECT_EQ(context.GetValue(Keys::UI_GOLD_PER_SECOND), DataValue("<color=#03ca2e>1.5k</color>"));
  EXPECT_EQ(context.GetValue(Keys::UI_GOLD_PER_SECOND_TAG), DataValue("<color=#03ca2e>/sec</color>"));

  context.SetGoldPerSec(0, WorldType::Second);
  EXPECT_EQ(context.GetValue("ui.goldpersecond.Second"), DataValue("<color=#ffffff>0</color>"));
  EXPECT_EQ(context.GetValue("ui.goldpersecond.tag.Second"), DataValue("<color=#ffffff>/sec</color>"));
  EXPECT_EQ(context.GetCurrentGoldPerSecond(WorldType::First), 1500);
  EXPECT_EQ(context.GetCurrentGoldPerSecond(WorldType::Second), 0);
}

TEST_F(GameDataContextTest, GoldPerSecondTextsFollowEveryChangeOfTheRateOrTheDoublingWhenSetEveryFrame) {
  struct Step {
    double rate;
    bool doubled;
    const char* text;
  };
  // Repeated steps check that setting an unchanged rate leaves the text right. The others change
  // the doubling alone, the rate alone, and the rate down to zero. Any text kept between calls has
  // to depend on both inputs, since either one alone can make it out of date.
  const std::vector<Step> steps{{1500, false, "<color=#ffffff>1.5k</color>"}, {1500, false, "<color=#ffffff>1.5k</color>"},
                                {1500, true, "<color=#03ca2e>1.5k</color>"},  {1500, true, "<color=#03ca2e>1.5k</color>"},
                                {20, true, "<color=#03ca2e>20</color>"},      {20, false, "<color=#ffffff>20</color>"},
                                {0, false, "<color=#ffffff>0</color>"}};
  for (const Step& step : steps) {
    doubleProduction = step.doubled;
    context.SetGoldPerSec(step.rate, WorldType::First);
    EXPECT_EQ(context.GetValue(Keys::UI_GOLD_PER_SECOND), DataValue(step.text)) << step.rate << " " << step.doubled;
    EXPECT_EQ(context.GetCurrentGoldPerSecond(WorldType::First), step.rate);
  }
}

// The rate passed in is 40 both times. With no booster seconds left the method returns half of it,
// 20; with 12 seconds left it returns the full 40.
TEST_F(GameDataContextTest, TheRateWithoutTheBoosterIsHalfUnlessItsTimeRuns) {
  context.SetGoldPerSec(40, WorldType::First);
  doubleProductionSeconds = 0;
  EXPECT_EQ(context.GetNoGoldPerSecond(WorldType::First), 20);
  doubleProductionSeconds = 12;
  EXPECT_EQ(context.GetNoGoldPerSecond(WorldType::First), 40);
}

// Sound is shown by swapping between two pictures, music by changing a colour. Both come from the
// player record, so the record has to be set before the update call.
TEST_F(GameDataContextTest, SettingsFlagsAndButtonsFollowThePlayerRecord) {
  auto on = std::make_shared<platform::Sprite>();
  auto off = std::make_shared<platform::Sprite>();
  record->SetAudioEnabled(false);
  record->SetMusicEnabled(true);
  context.UpdateSettingsMusicSoundButtons(on, off);
  EXPECT_EQ(context.GetValue<platform::SpriteRef>(Keys::UI_SETTINGS_SOUND), off);
  EXPECT_EQ(context.GetValue(Keys::UI_SETTINGS_MUSIC), DataValue(platform::Color32{55, 177, 102, 255}));
  record->SetAudioEnabled(true);
  record->SetMusicEnabled(false);
  context.UpdateSettingsMusicSoundButtons(on, off);
  EXPECT_EQ(context.GetValue<platform::SpriteRef>(Keys::UI_SETTINGS_SOUND), on);
  EXPECT_EQ(context.GetValue(Keys::UI_SETTINGS_MUSIC), DataValue(platform::Color32{109, 120, 113, 255}));

  // A missing picture is not published: the old one stays.
  context.UpdateSettingsMusicSoundButtons(nullptr, off);
  EXPECT_EQ(context.GetValue<platform::SpriteRef>(Keys::UI_SETTINGS_SOUND), on);

  context.SetSFXEnabled(false);
  context.SetBGEnabled(true);
  context.SetLocalNotificationsEnabled(true);
  EXPECT_EQ(context.GetValue(Keys::GAME_SFX), DataValue(false));
  EXPECT_EQ(context.GetValue(Keys::GAME_BG), DataValue(true));
  EXPECT_EQ(context.GetValue(Keys::PLAYER_LOCAL_NOTIFICATIONS), DataValue(true));
}

// ---- crate timer and faster crates

struct CrateTimerCase {
  // The inputs reach the context by three routes: seconds and fasterCrates as arguments,
  // fourTimesDrop through the player record, and world through the active world.
  float seconds;
  bool fasterCrates;
  bool fourTimesDrop;
  WorldType world;
  std::string_view text;
};

// In half steps the time is doubled, rounded and halved again: 4.3 becomes 8.6, then 9, then 4.5,
// while 4.2 becomes 8.4, then 8, then 4. Without half steps it is rounded up to whole seconds, so
// 4.3 shows 5.
TEST_F(GameDataContextTest, CrateTimerShowsWholeSecondsOrHalvesWithTheStrongBooster) {
  const CrateTimerCase cases[] = {
      {12.0f, false, false, WorldType::First, "<color=#E58228FF>12</color>"},
      {11.2f, false, false, WorldType::First, "<color=#E58228FF>12</color>"},  // rounded up
      {0.0f, false, false, WorldType::First, "<color=#E58228FF></color>"},     // 0 shows nothing
      {4.3f, false, true, WorldType::First, "<color=#E58228FF>4.5</color>"},
      {4.2f, false, true, WorldType::First, "<color=#E58228FF>4</color>"},
      {4.25f, false, true, WorldType::First, "<color=#E58228FF>4.5</color>"},  // halves away from zero
      {4.3f, false, true, WorldType::Second, "<color=#E58228FF>5</color>"},    // second world: only with faster crates
      {4.3f, true, true, WorldType::Second, "<color=#38B269FF>4.5</color>"},
      {4.3f, true, false, WorldType::Second, "<color=#38B269FF>5</color>"},
  };
  for (const CrateTimerCase& c : cases) {
    record->SetPurchasedDropIncrease4XBooster(c.fourTimesDrop);
    // The rows share one record, so a row without the strong booster also clears the plain one;
    // otherwise a flag from an earlier row could affect this result.
    if (!c.fourTimesDrop) record->SetPurchasedDropIncreaseBooster(false);
    // The timer key has no world suffix. It shows the active world's timer, so the world has to be
    // switched before the time is set.
    active = c.world;
    context.SetSpawnCrateTime(c.seconds, c.fasterCrates);
    EXPECT_EQ(context.GetValue(Keys::SPAWN_CRATE_TIMER), DataValue(c.text)) << c.seconds;
  }
}

TEST_F(GameDataContextTest, CrateTimerPublishedEveryFrameReachesWidgetsOnlyWhenTheTextChanges) {
  // Registered before the first time is published. Registering on a key that has no value yet adds
  // nothing to heard, so the first entry comes from the loop.
  Listen(Keys::SPAWN_CRATE_TIMER);
  for (float left = 12.0f; left > 10.0f; left -= 0.1f) context.SetSpawnCrateTime(left, false);
  // 12.0 shows "12", 11.9 to 11.0 show "12" too, and the last frames at 10.x show "11".
  ASSERT_EQ(heard.size(), 2u);
  EXPECT_EQ(heard[0], DataValue("<color=#E58228FF>12</color>"));
  EXPECT_EQ(heard[1], DataValue("<color=#E58228FF>11</color>"));
}

// The share is the time left divided by the full time: 2.5 / 10 = 0.25.
TEST_F(GameDataContextTest, CrateTimerShareAndMaximumFlag) {
  context.SetSpawnCrateTimeNormalised(2.5f, 10.0f);
  context.SetHasHitMaxCrates(true);
  EXPECT_EQ(context.GetValue(Keys::SPAWN_CRATE_TIME), DataValue(0.25f));
  EXPECT_EQ(context.GetValue(Keys::MAX_CRATES), DataValue(true));
}

// Seconds are cut, not rounded: 59.9 stays 00:59 and 125.7 gives 2 * 60 + 5, so 02:05. Minutes do
// not roll over into hours, so 3600 seconds read 60:00 and 6000 read 100:00.
TEST_F(GameDataContextTest, BoosterCountdownsShowMinutesAndSeconds) {
  const std::pair<float, std::string_view> cases[] = {
      {0.0f, "00:00"}, {59.9f, "00:59"}, {125.7f, "02:05"}, {3600.0f, "60:00"}, {6000.0f, "100:00"}};
  for (const auto& [seconds, text] : cases) {
    context.UpdateCrateTimerRemaining(seconds);
    context.UpdateWinterCrateTimerRemaining(seconds);
    EXPECT_EQ(context.GetValue(Keys::UI_SUNSET_CRATE_TIMER), DataValue(text)) << seconds;
    EXPECT_EQ(context.GetValue(Keys::UI_WINTER_CRATE_TIMER), DataValue(text)) << seconds;
  }
}

// The calls build on each other. The plain switch paints the running pair, the rewarded switch
// replaces it with the inactive pair, and the winter switch brings the running colour back. The
// colour after each step shows that the last call wins on the shared colour keys.
TEST_F(GameDataContextTest, CrateTimerSwitchesApplyTheColourPairs) {
  const DataValue running = platform::Color32{3, 202, 46, 255};
  const DataValue runningDrop = platform::Color32{0, 83, 17, 255};
  const DataValue inactive = platform::Color32{144, 29, 68, 255};
  const DataValue inactiveDrop = platform::Color32{65, 8, 29, 255};

  context.UpdateCrateTimerActive(true);
  EXPECT_EQ(context.GetValue(Keys::UI_SUNSET_CRATE_TIMER_ACTIVE), DataValue(true));
  EXPECT_EQ(context.GetValue(Keys::UI_SUNSET_CRATE_TIMER_BUTTON_COLOR), running);
  EXPECT_EQ(context.GetValue(Keys::UI_SUNSET_CRATE_TIMER_BUTTON_COLOR_DROP), runningDrop);

  context.UpdateCrateTimerRewardedActive(true);
  EXPECT_EQ(context.GetValue(Keys::UI_SUNSET_CRATE_TIMER_REWARDED_ACTIVE), DataValue(true));
  EXPECT_EQ(context.GetValue(Keys::TOPBAR_SUNSET_POSITION), DataValue(true));
  EXPECT_EQ(context.GetValue(Keys::UI_SUNSET_CRATE_TIMER_BUTTON_COLOR), inactive);
  EXPECT_EQ(context.GetValue(Keys::UI_SUNSET_CRATE_TIMER_BUTTON_COLOR_DROP), inactiveDrop);

  // The winter switch paints the sunset timer's colours too.
  context.UpdateWinterCrateTimerActive(true);
  EXPECT_EQ(context.GetValue(Keys::UI_WINTER_CRATE_TIMER_ACTIVE), DataValue(true));
  EXPECT_EQ(context.GetValue(Keys::UI_SUNSET_CRATE_TIMER_BUTTON_COLOR), running);
}

// Each booster halves the base time of 10: 5 with the first and 2.5 with both. The fast text is
// half of the slow one in each row, so 5, 2.5 and 1.25. The active world stays the first
// throughout, although the time comes from the second.
TEST_F(GameDataContextTest, FasterCratesPopupShowsTheSecondWorldsSpawnTimeWithTheBoosters) {
  struct Case {
    bool drop;
    bool fourTimes;
    float slow;
  };
  const Case cases[] = {{false, false, 10.0f}, {true, false, 5.0f}, {true, true, 2.5f}};
  for (const Case& c : cases) {
    record->SetPurchasedDropIncreaseBooster(c.drop);
    record->SetPurchasedDropIncrease4XBooster(c.fourTimes);
    context.UpdateFasterCratesPopupSlowFastTexts();
    EXPECT_EQ(context.GetValue(Keys::UI_FASTER_CRATES_2X_ICON_ACTIVE), DataValue(c.drop));
    EXPECT_EQ(context.GetValue(Keys::UI_FASTER_CRATES_SLOW), DataValue(c.slow));
    EXPECT_EQ(context.GetValue(Keys::UI_FASTER_CRATES_FAST), DataValue(c.slow / 2));
  }
}

// ---- double gold production

TEST_F(GameDataContextTest, DoubleProductionTimeShowsHoursMinutesSecondsAndTheShareOfEightHours) {
  struct Case {
    int seconds;
    std::string_view text;
    bool running;
  };
  const Case cases[] = {
      {3725, "01:02:05", true}, {28800, "08:00:00", true}, {59, "00:00:59", true}, {0, "00:00:00", false}};
  for (const Case& c : cases) {
    context.UpdateRemainingTimeContext(c.seconds, WorldType::First);
    EXPECT_EQ(context.GetValue(Keys::UI_DOUBLE_GOLD_PRODUCTION_TIME_TEXT), DataValue(c.text));
    EXPECT_EQ(context.GetValue(Keys::UI_DOUBLE_GOLD_PRODUCTION_TIME_FILL),
              DataValue(static_cast<float>(c.seconds) / 28800.0f));
    EXPECT_EQ(context.GetValue(Keys::UI_DOUBLE_GOLD_PRODUCTION_COLOR),
              DataValue(c.running ? platform::Color32{3, 202, 46, 255} : platform::Color32{144, 29, 68, 255}));
  }
}

TEST_F(GameDataContextTest, TheStackableTimeReportRefreshesTheDoubleProductionTime) {
  // Nothing is subscribed until this call, so the stored listener is still empty before it. The
  // assertion that follows keeps the test from calling an empty function.
  context.ListenUpdateEvent();
  ASSERT_TRUE(timeReport);
  timeReport(61, WorldType::First);
  EXPECT_EQ(context.GetValue(Keys::UI_DOUBLE_GOLD_PRODUCTION_TIME_TEXT), DataValue("00:01:01"));
}

// Switching the button on paints the inactive colours, the same pair that an expired timer gets.
// The top bar position has a single key without a suffix, so the second world must leave it unset.
TEST_F(GameDataContextTest, DoubleProductionButtonMovesTheTopBarOfTheFirstWorldOnly) {
  context.UpdateDoubleGoldProductionActive(true, WorldType::Second);
  EXPECT_EQ(context.GetValue("ui.popup.doublegoldproduction.active.Second"), DataValue(true));
  EXPECT_EQ(context.GetValue("ui.main.doublegoldproduction.color.Second"),
            DataValue(platform::Color32{144, 29, 68, 255}));
  EXPECT_TRUE(context.GetValue(Keys::TOPBAR_POSITION).IsNull());

  context.UpdateDoubleGoldProductionActive(true, WorldType::First);
  EXPECT_EQ(context.GetValue(Keys::UI_DOUBLE_GOLD_PRODUCTION_ACTIVE), DataValue(true));
  EXPECT_EQ(context.GetValue(Keys::TOPBAR_POSITION), DataValue(true));
  EXPECT_EQ(context.GetValue(Keys::UI_DOUBLE_GOLD_PRODUCTION_COLOR_DROP), DataValue(platform::Color32{65, 8, 29, 255}));
}

// ---- world, navigation and prestige

TEST_F(GameDataContextTest, WorldKeysNameTheDisplayedWorld) {
  context.SetWorld(WorldType::Second);
  EXPECT_EQ(context.GetValue(Keys::UI_WORLD_MAIN), DataValue(false));
  EXPECT_EQ(context.GetValue(Keys::UI_SHOP_BUTTON_GREENLAND), DataValue(false));
  EXPECT_EQ(context.GetValue(Keys::UI_WORLD_SUNSET), DataValue(true));
  EXPECT_EQ(context.GetValue(Keys::UI_SHOP_BUTTON_SUNSET), DataValue(true));
}

// The record's hint value moves from 0 to 1 and is saved once. The second update finds it already
// at 1, so it publishes the new badge id but does not save again.
TEST_F(GameDataContextTest, TheFirstPrestigeBadgeStartsTheBadgeHintOnceAndSavesIt) {
  context.UpdatePrestigeBadges(2);
  EXPECT_EQ(record->PrestigeTutorial(), 1);
  EXPECT_EQ(persists, 1);
  EXPECT_EQ(context.GetValue(Keys::UI_PRESTIGE_BADGE_BUTTON_ANIMATION), DataValue(true));
  EXPECT_EQ(context.GetValue(Keys::UI_TOPBAR_PRESTIGE_BADGE_STATE), DataValue(true));
  EXPECT_EQ(context.GetValue(Keys::UI_TOPBAR_PRESTIGE_BADGE_ID), DataValue(2));

  context.UpdatePrestigeBadges(3);
  EXPECT_EQ(persists, 1);
  EXPECT_EQ(context.GetValue(Keys::UI_TOPBAR_PRESTIGE_BADGE_ID), DataValue(3));
}

// With 0 badges the state and the id are still published, as false and 0, so widgets have a value
// to show. The animation key is never set, and the hint remains available for the first real
// badge.
TEST_F(GameDataContextTest, NoPrestigeShowsNoBadgeAndLeavesTheRecordAlone) {
  context.UpdatePrestigeBadges(0);
  EXPECT_EQ(record->PrestigeTutorial(), 0);
  EXPECT_EQ(persists, 0);
  EXPECT_EQ(context.GetValue(Keys::UI_TOPBAR_PRESTIGE_BADGE_STATE), DataValue(false));
  EXPECT_EQ(context.GetValue(Keys::UI_TOPBAR_PRESTIGE_BADGE_ID), DataValue(0));
  EXPECT_TRUE(context.GetValue(Keys::UI_PRESTIGE_BADGE_BUTTON_ANIMATION).IsNull());
}

// ---- shop

TEST_F(GameDataContextTest, ShopListPublishesEveryFieldOfTheDisplayedWorldsItems) {
  FillShop(2);
  // An item of the other world, which must not take up a number in the list. The node count at the
  // end of the test would be 3 if it did.
  catalogue.push_back(Building("sunset_0", 0, WorldType::Second));
  catalogue[1].description = "Second of its family";
  catalogue[1].gridPosition = {4, 5};
  context.UpdateShopBuildingList(BuildingType::Residential);

  EXPECT_EQ(context.GetValue("shop.building_item.0.id"), DataValue("residential_0"));
  EXPECT_EQ(context.GetValue("shop.building_item.1.id"), DataValue("residential_1"));
  EXPECT_EQ(context.GetValue("shop.building_item.1.level"), DataValue(1));
  EXPECT_EQ(context.GetValue("shop.building_item.1.baseUpgradeCost"), DataValue(200.0f));
  // The enum fields can be read back as text by their names, which is the form a widget bound to a
  // string receives.
  EXPECT_EQ(context.GetValue<std::string>("shop.building_item.1.buildingType"), "Residential");
  EXPECT_EQ(context.GetValue<std::string>("shop.building_item.1.worldType"), "First");
  EXPECT_EQ(context.GetValue<DovraIntVector2>("shop.building_item.1.gridPosition"), DovraIntVector2(4, 5));
  EXPECT_EQ(context.GetValue("shop.building_item.1.description"), DataValue("Second of its family"));
  // An empty text is a missing one and is not published.
  EXPECT_EQ(context.GetDataNode("shop.building_item.0").FindChild("description"), nullptr);
  EXPECT_EQ(context.GetValue(Keys::SHOP_ITEMS), DataValue("shop.building_item.0,shop.building_item.1"));
  EXPECT_EQ(context.GetDataNode(Keys::SHOP_BUILDING_ITEM).Children().size(), 2u);
}

// The number of hidden items grows by one per tier from the third on: one for TierThree, two for
// TierFour, three for TierFive. TierSix hides all four. TierSeven would hide one more than there
// are, and the list has to stay empty rather than run past its end. Remaining items keep their
// original numbers.
TEST_F(GameDataContextTest, BetterCratesHideTheCheapestShopItems) {
  FillShop(4);
  struct Case {
    BetterCrateType crates;
    std::string_view items;
  };
  const Case cases[] = {
      {BetterCrateType::Normal, "shop.building_item.0,shop.building_item.1,shop.building_item.2,shop.building_item.3"},
      {BetterCrateType::TierTwo, "shop.building_item.0,shop.building_item.1,shop.building_item.2,shop.building_item.3"},
      {BetterCrateType::TierThree, "shop.building_item.1,shop.building_item.2,shop.building_item.3"},
      {BetterCrateType::TierFour, "shop.building_item.2,shop.building_item.3"},
      {BetterCrateType::TierFive, "shop.building_item.3"},
      {BetterCrateType::TierSix, ""},
      {BetterCrateType::TierSeven, ""},
  };
  for (const Case& c : cases) {
    record->SetBetterCrateType(c.crates);
    context.UpdateShopBuildingList(BuildingType::Residential);
    EXPECT_EQ(context.GetValue(Keys::SHOP_ITEMS), DataValue(c.items)) << static_cast<int>(c.crates);
  }
}

// An item priced at 0 gets no cost field at all, so a widget cannot show it as free. Other prices
// use the short amount text: 1730 becomes 1.73k.
TEST_F(GameDataContextTest, ShopCostsArePublishedForPricedItemsOnly) {
  FillShop(3);
  costs["residential_1"] = 0;
  costs["residential_2"] = 1730;
  context.UpdateBuildingCostsForShop(BuildingType::Residential);
  EXPECT_EQ(context.GetValue("shop.building_item.0.shopCost"), DataValue("100"));
  EXPECT_EQ(context.GetDataNode("shop.building_item.1").FindChild("shopCost"), nullptr);
  EXPECT_EQ(context.GetValue("shop.building_item.2.shopCost"), DataValue("1.73k"));
}

// Three different reasons lead to the same "locked" state: no price, an unmet condition, and an
// item not yet discovered. With 250 gold, the item at 400 is open but too expensive and the one at
// 200 can be bought.
TEST_F(GameDataContextTest, ShopItemStatesSayWhatThePlayerCanDo) {
  FillShop(4);
  costs["residential_0"] = 0;              // not sold
  conditionUnmet.insert("residential_1");  // its predecessor is not discovered yet
  notDiscovered.insert("residential_2");
  record->SetPlayerCurrency(250, WorldType::First);  // residential_3 costs 400
  catalogue.push_back(Building("residential_4", 4));
  costs["residential_4"] = 200;

  // The return value counts open items, whether or not the player can pay for them: items 3 and 4
  // make 2, although only item 4 is affordable.
  EXPECT_EQ(context.SetItemsAvailableInShop(BuildingType::Residential), 2);
  EXPECT_EQ(context.GetValue("shop.building_item.0.state"), DataValue("locked"));
  EXPECT_EQ(context.GetValue("shop.building_item.1.state"), DataValue("locked"));
  EXPECT_EQ(context.GetValue("shop.building_item.2.state"), DataValue("locked"));
  EXPECT_EQ(context.GetValue("shop.building_item.3.state"), DataValue("unlockedNotPurchasable"));
  // Two open items are too few for a rewarded offer.
  EXPECT_EQ(context.GetValue("shop.building_item.4.state"), DataValue("purchasable"));
}

TEST_F(GameDataContextTest, TheRewardedOfferGoesToTheOpenItemTheRotationPicks) {
  FillShop(5);
  // Enough gold for each of the five items, so those without the offer read "purchasable" and the
  // offered one stands out.
  record->SetPlayerCurrency(1e6, WorldType::First);
  struct Case {
    std::int32_t rewardedState;
    int offeredItem;  // -1: none
  };
  // Counter 0 is Lowest (third from last), 1 Mid, 2 and 3 Highest (the last), 4 the cool-down.
  const Case cases[] = {{0, 2}, {1, 3}, {2, 4}, {3, 4}, {4, -1}};
  for (const Case& c : cases) {
    record->WorldData(WorldType::First).SetRewardedState(c.rewardedState);
    // The end time has to lie in the future. If it had passed, the rotation would start over and
    // the counter set in the line above would be lost.
    record->WorldData(WorldType::First).SetRewardedVideoTime(now + platform::kTicksPerHour);
    EXPECT_EQ(context.SetItemsAvailableInShop(BuildingType::Residential), 5);
    for (int i = 0; i < 5; ++i) {
      const DataValue expected = i == c.offeredItem ? "unlockedRewardedVideo" : "purchasable";
      EXPECT_EQ(context.GetValue("shop.building_item." + std::to_string(i) + ".state"), expected)
          << "counter " << c.rewardedState << ", item " << i;
    }
  }
}

// One call has to give the same result as the separate list, cost and state updates. With 150
// gold, item 0 at 100 is affordable yet shows the offer, since third from last of three is index
// 0; item 1 at 200 is open but too expensive.
TEST_F(GameDataContextTest, GroupedShopUpdatePublishesListCostsAndStates) {
  FillShop(3);
  record->SetPlayerCurrency(150, WorldType::First);
  context.UpdateAllShopDataForBuildingType(BuildingType::Residential);
  EXPECT_EQ(context.GetValue(Keys::SHOP_ITEMS),
            DataValue("shop.building_item.0,shop.building_item.1,shop.building_item.2"));
  EXPECT_EQ(context.GetValue("shop.building_item.2.shopCost"), DataValue("300"));
  EXPECT_EQ(context.GetValue("shop.building_item.0.state"), DataValue("unlockedRewardedVideo"));  // Lowest of three
  EXPECT_EQ(context.GetValue("shop.building_item.1.state"), DataValue("unlockedNotPurchasable"));
}

// The two methods differ in one rule. The available count leaves out residential_3 because its
// condition is unmet, but still counts residential_0 with its price of 0, giving 3. The
// purchasable list also drops the one without a price, leaving items 1 and 2.
TEST_F(GameDataContextTest, BuildingCountsOfAWorldFollowConditionsCostsAndDiscoveries) {
  FillShop(4);
  catalogue.push_back(Building("sunset_0", 0, WorldType::Second));
  costs["sunset_0"] = 50;
  costs["residential_0"] = 0;
  conditionUnmet.insert("residential_3");
  EXPECT_EQ(context.GetAvailableBuildingsCount(BuildingType::Residential, WorldType::First), 3);
  const std::vector<BuildingVO> purchasable =
      context.GetPurchasableBuildingsCount(BuildingType::Residential, WorldType::First);
  ASSERT_EQ(purchasable.size(), 2u);
  EXPECT_EQ(purchasable[0].id, "residential_1");
  EXPECT_EQ(purchasable[1].id, "residential_2");
  EXPECT_EQ(context.GetAvailableBuildingsCount(BuildingType::Residential, WorldType::Second), 1);
}

TEST_F(GameDataContextTest, GiftBoxEntryIsPublishedWithItsLockState) {
  giftBox = MysteryBoxData{"mystery_box_shop", 2, 10, 20, 30, "Prefabs/GiftBox", 15, 0};
  levels[WorldType::First] = 3;  // shown as level 4
  context.UpdateMysteryBoxData();
  EXPECT_EQ(context.GetValue("mysteryBox.crateId"), DataValue("mystery_box_shop"));
  EXPECT_EQ(context.GetValue("mysteryBox.unlockLevel"), DataValue(2));
  EXPECT_EQ(context.GetValue("mysteryBox.respinCost"), DataValue(15));
  EXPECT_EQ(context.GetValue("mysteryBox.purchaseCost"), DataValue(0));
  EXPECT_EQ(context.GetValue(Keys::MYSTERY_BOX_LOCKED), DataValue("mysteryBoxLocked"));
  // The lock text is worked out during the update and does not follow the level by itself, so a
  // level change needs a new call. Level 3 from the callback is still locked and level 4 is open.
  levels[WorldType::First] = 4;
  context.UpdateMysteryBoxData();
  EXPECT_EQ(context.GetValue(Keys::MYSTERY_BOX_LOCKED), DataValue("mysteryBoxUnlocked"));
}

// The giftBox field is empty here, so the lookup finds nothing. The lock key stays null instead of
// falling back to a state, and the log names the id that was looked for.
TEST_F(GameDataContextTest, AMissingGiftBoxEntryPublishesNothingAndSaysSo) {
  context.UpdateMysteryBoxData();
  EXPECT_TRUE(context.GetValue(Keys::MYSTERY_BOX_LOCKED).IsNull());
  EXPECT_TRUE(log.Contains("mystery_box_shop"));
}

// ---- the rewarded-offer rotation

TEST_F(GameDataContextTest, WatchedOffersRotateThenCoolDownForEightHoursAfterTheLast) {
  const PlayerRewardedVideoState expected[] = {PlayerRewardedVideoState::Lowest, PlayerRewardedVideoState::Mid,
                                               PlayerRewardedVideoState::Highest, PlayerRewardedVideoState::Highest,
                                               PlayerRewardedVideoState::CoolDown};
  for (const PlayerRewardedVideoState state : expected) {
    EXPECT_EQ(context.CheckAndGetPlayerRewardedState(), state);
    // Each watched offer moves the counter on and sets the end of the wait to eight hours from
    // that moment. The last one is at hour 3, so the wait ends at hour 11. The fifth pass only
    // reads the cool-down; watching there would move the counter again.
    if (state != PlayerRewardedVideoState::CoolDown) context.NextPlayerRewardedState();
    AdvanceHours(1);
  }
  // Four offers watched at hours 0 to 3; the cool-down runs eight hours from the last one.
  AdvanceHours(5.9);  // hour 10.9
  EXPECT_EQ(context.CheckAndGetPlayerRewardedState(), PlayerRewardedVideoState::CoolDown);
  AdvanceHours(0.2);  // hour 11.1
  EXPECT_EQ(context.CheckAndGetPlayerRewardedState(), PlayerRewardedVideoState::Lowest);
  EXPECT_EQ(record->WorldData(WorldType::First).RewardedState(), 0);
}

// One tick before the end the next offer is still Mid. When the clock equals the stored time the
// wait is over, so the comparison has to treat equality as expired.
TEST_F(GameDataContextTest, TheCoolDownEndsExactlyEightHoursAfterTheLastWatchedOffer) {
  context.NextPlayerRewardedState();
  now += 8 * platform::kTicksPerHour - 1;
  EXPECT_EQ(context.CheckAndGetPlayerRewardedState(), PlayerRewardedVideoState::Mid);
  now += 1;  // the stored time is no longer in the future
  EXPECT_EQ(context.CheckAndGetPlayerRewardedState(), PlayerRewardedVideoState::Lowest);
}

// One offer watched, then the device clock moved: the offer after it shows while the eight hours
// run, the rotation starts afresh once they are over, and a clock moved back never keeps the
// rotation waiting longer than eight hours of real time.
TEST_F(GameDataContextTest, AClockStepNeverKeepsTheRotationWaitingLongerThanItsCoolDown) {
  const struct {
    const char* what;
    double hours;
    PlayerRewardedVideoState after;
  } steps[] = {
      {"-1 day", -24, PlayerRewardedVideoState::Mid},
      {"-1 s", -1.0 / 3600, PlayerRewardedVideoState::Mid},
      {"+1 s", 1.0 / 3600, PlayerRewardedVideoState::Mid},
      {"+2 min", 2.0 / 60, PlayerRewardedVideoState::Mid},
      {"+1 h", 1, PlayerRewardedVideoState::Mid},
      {"+maxOfflineTime (2 h)", 2, PlayerRewardedVideoState::Mid},
      {"+10 years", 10 * 365 * 24.0, PlayerRewardedVideoState::Lowest},
  };
  for (const auto& step : steps) {
    SCOPED_TRACE(step.what);
    // Each row starts from a fresh rotation. An end time of 0 is long past for whatever clock the
    // earlier rows left behind, so the state before the watched offer is Lowest.
    record->WorldData(WorldType::First).SetRewardedState(0);
    record->WorldData(WorldType::First).SetRewardedVideoTime(0);
    ASSERT_EQ(context.CheckAndGetPlayerRewardedState(), PlayerRewardedVideoState::Lowest);
    context.NextPlayerRewardedState();
    AdvanceHours(step.hours);
    EXPECT_EQ(context.CheckAndGetPlayerRewardedState(), step.after);
    // A large step in either direction must not leave a negative counter behind in the saved
    // record.
    EXPECT_GE(record->WorldData(WorldType::First).RewardedState(), 0);
    AdvanceHours(8);
    EXPECT_EQ(context.CheckAndGetPlayerRewardedState(), PlayerRewardedVideoState::Lowest)
        << "eight hours of real time after the step end the wait";
  }
}

// The methods take no world argument and use the active world. Watching in the first world must
// leave the second at Lowest, and switching back must find the first still at Mid, with its end
// time eight hours after the unchanged clock.
TEST_F(GameDataContextTest, EachWorldKeepsItsOwnRotation) {
  context.NextPlayerRewardedState();
  active = WorldType::Second;
  EXPECT_EQ(context.CheckAndGetPlayerRewardedState(), PlayerRewardedVideoState::Lowest);
  active = WorldType::First;
  EXPECT_EQ(context.CheckAndGetPlayerRewardedState(), PlayerRewardedVideoState::Mid);
  EXPECT_EQ(record->WorldData(WorldType::First).RewardedVideoTime(), now + 8 * platform::kTicksPerHour);
}

TEST_F(GameDataContextTest, AnExpiredRotationResetsAnnouncingOnlyARealChange) {
  PlayerNewWorldData& world = record->WorldData(WorldType::First);
  std::vector<std::string> changes;
  world.ChangedEvent.Add([&](std::string_view member) { changes.emplace_back(member); });
  // The end time is 0 and therefore past, so this check goes through the reset path. The counter
  // is already 0, and writing it again must not tell listeners about a change.
  context.CheckAndGetPlayerRewardedState();  // counter already 0
  EXPECT_TRUE(changes.empty());
  world.SetRewardedState(3);
  // Setting the counter to 3 was itself a change and was recorded, so the list is emptied to leave
  // only what the next check causes. The expected single entry also shows that the reset does not
  // announce a new end time.
  changes.clear();
  EXPECT_EQ(context.CheckAndGetPlayerRewardedState(), PlayerRewardedVideoState::Lowest);
  EXPECT_EQ(changes, (std::vector<std::string>{"RewardedState"}));
}

// The rotation uses counters 0 to 4, so 9 matches no state. The end time is set in the future so
// that the restart can only come from the bad counter and not from an expired wait. The corrected
// value is also written back to the record.
TEST_F(GameDataContextTest, ADamagedRotationCounterStartsOver) {
  record->WorldData(WorldType::First).SetRewardedState(9);
  record->WorldData(WorldType::First).SetRewardedVideoTime(now + platform::kTicksPerHour);
  EXPECT_EQ(context.CheckAndGetPlayerRewardedState(), PlayerRewardedVideoState::Lowest);
  EXPECT_EQ(record->WorldData(WorldType::First).RewardedState(), 0);
}

// ---- popups

TEST_F(GameDataContextTest, PopupsPublishTheirTexts) {
  auto sprite = std::make_shared<platform::Sprite>();
  context.SetInfoPopup("SORRY!", "NOT ENOUGH SPACE!", "off");
  context.SetDiscroveredBuilding(sprite, "Squishy 3");
  context.SetAccumulatedCurrencyPopup("WELCOME BACK", "You earned : 1.5k", "2x", "3k", "watchRewarded");
  context.SetRewardedButtonState("watchRewarded");
  context.SetMysteryBoxPanel(sprite, "Squishy 4", "15", "OPEN");
  context.SetDiamondPopupDescription("20 diamonds");
  context.SetTotalEarnedCoin(42.5);

  // The dump is flat: each entry is found under its full dotted key, not through nested objects.
  // The picture is checked through GetValue instead, by comparing pointers.
  const nlohmann::json dump = ContextToJson(context);
  EXPECT_EQ(dump["ui.popup.info.title"], "SORRY!");
  EXPECT_EQ(dump["ui.popup.info.description"], "NOT ENOUGH SPACE!");
  EXPECT_EQ(dump["ui.popup.info.title.img"], "off");
  EXPECT_EQ(dump["ui.popup.unlock.title"], "Squishy 3");
  EXPECT_EQ(dump["ui.popup.accumulated.description.double.amount"], "3k");
  EXPECT_EQ(dump["ui.doubleOfflineRewardedButton.rewardedButton.state"], "watchRewarded");
  for (const char* key : {"ui.doubleOfflineRewardedButton.state", "ui.doubleGoldProductionRewardedButton.state",
                          "ui.mysteryBoxRewardedButton.state", "ui.fasterCratesRewardedButton.state"}) {
    EXPECT_EQ(dump[key], "watchRewarded") << key;
  }
  EXPECT_EQ(dump["ui.popup.mystery_box.open.title"], "OPEN");
  EXPECT_EQ(dump["ui.popup.diamond.description"], "20 diamonds");
  EXPECT_EQ(context.GetValue<platform::SpriteRef>(Keys::UI_POPUP_UNLOCK_IMAGE), sprite);
  EXPECT_EQ(context.GetTotalEarnedCoin(), 42.5);
}

// ---- sources not wired yet

TEST(GameDataContextWithoutSources, PublishesWhatNeedsNoSourceAndWarnsOncePerMissingSource) {
  platform::LogCapture log;
  GameDataContext context;
  context.SetCurrPlayerSoftCurrency(5, WorldType::First);
  context.SetSpawnCrateTime(3, false);
  context.SetSpawnCrateTime(2, false);
  context.UpdateShopBuildingList(BuildingType::Residential);
  EXPECT_EQ(context.GetValue(Keys::PLAYER_CURR_SOFT_CURRENCY), DataValue("5"));
  EXPECT_TRUE(context.GetValue(Keys::SPAWN_CRATE_TIMER).IsNull());
  EXPECT_TRUE(context.GetValue(Keys::SHOP_ITEMS).IsNull());
  // Several calls above need the player record, and the crate timer is set twice, yet the warning
  // appears once per callback name. Without that limit a timer updated each frame would flood the
  // log.
  EXPECT_EQ(log.Count("'playerData'"), 1u);
  EXPECT_EQ(log.Count("'activeWorld'"), 1u);
  // Without a record the rotation reports the cool-down, the one state that offers nothing, so no
  // rewarded offer appears by accident. The item count falls back to 0 in the same way.
  EXPECT_EQ(context.CheckAndGetPlayerRewardedState(), PlayerRewardedVideoState::CoolDown);
  EXPECT_EQ(context.SetItemsAvailableInShop(BuildingType::Residential), 0);
}

}  // namespace
