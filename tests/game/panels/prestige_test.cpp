/*
 * Carries out a prestige, which empties both worlds in exchange for a production bonus, and checks
 * when it is offered, what it clears, what it leaves alone and what is stored. Start() builds the
 * reset, the warning and the prestige controller over the two running worlds, all sharing one
 * context and one recording panel stack. Pushing the prestige panel queues a step in `deferred`;
 * running that step brings up the warning, and accepting it leads to the reset. Tests that need
 * only the reset's effect call Run() directly. The last test covers the bonus arithmetic with no
 * world at all.
 */
#include "game/panels/prestige_panel_controller.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/economy/prestige_reset.h"
#include "game/panels/prestige_result_controllers.h"
#include "game/panels/warning_panel_controller.h"
#include "game/rules/prestige_rules.h"
#include "tests/game/economy/party_fixture.h"
#include "tests/game/panels/recording_panel_stack.h"

namespace {

// Real level 20 of the first world is 0-based level 19; the fixture's tables stop at 9 (First) and
// 2 (Second), so the levels are set through a longer first-world table.
game_content_testing::ContentEdit LongTables() {
  // Each level takes 100 experience, so real level n starts at (n - 1) * 100: 1900 is 0-based
  // level 19, real level 20. The table runs to level 60 because one test goes as high as real
  // level 60 (experience 5900). Only level 0 brings cells, the four in which the tests place their
  // buildings and the crate.
  return [](std::map<std::string, std::string>& docs) {
    // The longer building families go in first; both progression documents are then overwritten,
    // so the tables built here win.
    party_testing::LongerFamilies()(docs);
    std::string first = R"({"playerProgressionData": [)";
    for (int level = 0; level <= 60; ++level) {
      if (level > 0) first += ",";
      first += "{\"level\": " + std::to_string(level) + ", \"exp\": " + std::to_string(level * 100) +
               ", \"cameraSize\": 5, \"availableCells\": [" +
               (level == 0 ? R"({"x": 0, "y": 0}, {"x": 1, "y": 0}, {"x": 2, "y": 0}, {"x": 0, "y": 1})" : "") + "]}";
    }
    // `first` is kept without its closing brackets, which are appended for each world, so both
    // worlds level up by the same table.
    docs["Data/player_progression_data"] = first + "]}";
    docs["Data/second_player_progression_data"] = first + "]}";
  };
}

// Members are destroyed in reverse order, so the queued steps go first, then the prestige
// controller, and only then the warning and the reset it was given.
class PrestigeFixture : public world_testing::WorldFixture {
 protected:
  // The sources are lambdas that look the record up at each call, so they can be set here, before
  // StartWorlds() has run.
  PrestigeFixture() : WorldFixture(LongTables()) {
    GameDataSources sources;
    sources.playerData = [this] { return &Record(); };
    sources.persistPlayerData = [this] { provider->PersistPlayerData(); };
    context.SetSources(sources);
  }

  // The first world at real level `first`, the second at `second`.
  void SetRealLevels(int first, int second) {
    // Real levels count from 1 and the table from 0, hence the minus one: real level 22 becomes
    // 2100 experience, real level 1 becomes 0.
    SetExp(WorldType::First, (first - 1) * 100);
    SetExp(WorldType::Second, (second - 1) * 100);
  }
  // StartWorlds() has to come first, since the reset is given both worlds and the cameras. The
  // prestige controller is built last because it needs the warning and the reset. Levels may be
  // set before or after this call; the tests do both.
  void Start() {
    StartWorlds();
    reset = std::make_unique<PrestigeReset>(std::array<World*, 2>{&First(), &Second()}, *worldManager, *provider,
                                            context, cameras.get());
    warning = std::make_unique<WarningPanelController>(panels, context);
    prestige = std::make_unique<PrestigePanelController>(panels, context, *provider, *warning, *reset);
    // As in the game, the warning comes after the push is over.
    prestige->SetDeferrer([this](std::function<void()> step) { deferred.push_back(std::move(step)); });
  }
  // The prestige button, then the next frame.
  void PushPrestigePanel() {
    panels.Push("prestige_panel");
    // The exchange empties `deferred` before the loop starts, so a step that defers another one
    // adds to a fresh list instead of changing the one being walked.
    for (auto& step : std::exchange(deferred, {})) step();
  }
  // The prestige button, then "Restart!".
  void PrestigeThroughThePanels() {
    PushPrestigePanel();
    // A failed ASSERT returns from this helper only, so OnAccept() is skipped but the calling test
    // goes on.
    ASSERT_TRUE(panels.IsOpen("warning_panel"));
    warning->OnAccept();
  }
  // A key that holds no bool reads as false, so an expected false also holds for a flag that was
  // not published.
  bool Flag(const char* key) {
    const DataValue v = context.GetValue(key);
    const bool* b = v.TryGet<bool>();
    return b != nullptr && *b;
  }

  GameDataContext context;
  RecordingPanelStack panels;
  std::unique_ptr<PrestigeReset> reset;
  std::unique_ptr<WarningPanelController> warning;
  std::unique_ptr<PrestigePanelController> prestige;
  std::vector<std::function<void()>> deferred;
};

// Both sides of the limit are checked for each world: 19 / 1 and 1 / 19 offer nothing, while 20 in
// either world is enough by itself. The arguments of OnLevelChanged are the same zeros throughout,
// so the differing results come from the levels set just before.
TEST_F(PrestigeFixture, PrestigeIsOfferedExactlyFromRealLevel20OfEitherWorld) {
  struct Case {
    int first, second;
    bool offered;
  };
  Start();
  for (const Case& c : {Case{19, 1, false}, Case{20, 1, true}, Case{19, 20, true}, Case{1, 19, false}, Case{25, 25, true}}) {
    SetRealLevels(c.first, c.second);
    prestige->OnLevelChanged(0, 0, 0);
    EXPECT_EQ(Flag("ui.button.world.prestige"), c.offered) << c.first << " / " << c.second;
  }
}

TEST_F(PrestigeFixture, TheButtonDrawsAttentionUntilThePanelWasOpenedOnce) {
  Start();
  SetRealLevels(20, 1);
  prestige->PublishAvailability();
  EXPECT_TRUE(Flag("ui.prestige.button.animation"));
  // Switched off by hand, so the last check shows that publishing does not turn the animation on
  // again once "prestigeTutorial" is stored.
  context.UpdatePrestigeButtonAnimation(false);
  service->SetBool("prestigeTutorial", true, true);
  prestige->PublishAvailability();
  EXPECT_FALSE(Flag("ui.prestige.button.animation"));
}

TEST_F(PrestigeFixture, DecliningChangesNothing) {
  OpenSaveGate();
  SetRealLevels(22, 3);
  Start();
  PlaceBuilding("residential_1", 0, 0);
  PushPrestigePanel();
  EXPECT_TRUE(panels.IsOpen("warning_panel"));
  EXPECT_FALSE(panels.IsOpen("prestige_panel")) << "the prestige panel itself is never seen";
  warning->OnCancel();
  EXPECT_EQ(worldManager->Count(), 1u);
  EXPECT_EQ(Record().WorldData(WorldType::First).PrestigeState(), 0);
}

// The record is filled with things that must go (buildings, a crate, money, unlocks, purchase
// counts) and things that must stay (diamonds, a booster, the party time, the music setting), so
// that each check afterwards starts from a value the reset could have changed.
TEST_F(PrestigeFixture, APrestigeClearsBothWorldsAndKeepsEverythingElse) {
  OpenSaveGate();
  SetRealLevels(22, 5);
  Start();
  PlaceBuilding("residential_1", 0, 0);
  PlaceBuilding("residential_0", 1, 0);
  PlaceBuilding("sunset_residential_0", 0, 0, WorldType::Second);
  GameEntity& crate = builder->CreateEntity(Crate("crate_normal_residential"), Building("residential_0"), false);
  Grid().PositionEntity(crate, 2, 0, false, nullptr);
  // Stores the full city first; otherwise the empty building lists in the stored text at the end
  // would prove nothing.
  worldManager->PersistMapChanges();
  PlayerData& record = Record();
  record.WorldData(WorldType::First).SetCurrency(5000);
  record.WorldData(WorldType::Second).SetCurrency(700);
  record.SetPlayerHardCurrency(33);
  record.SetPurchasedDropIncreaseBooster(true);
  record.SetPartyEndTime(1234);
  record.SetMusicEnabled(false);
  provider->AddUnlockedBuilding("residential_1", WorldType::First);
  record.AddBuildingPurchaseCount("residential_0", 1);
  // Makes the second world active, so that its being inactive after the prestige is the reset's
  // doing.
  Second().SetIsActive(true);

  PrestigeThroughThePanels();

  EXPECT_EQ(worldManager->Count(), 0u) << "every building and crate of both worlds is gone";
  EXPECT_FALSE(Second().IsActive());
  EXPECT_EQ(World::ActiveWorld(), WorldType::First);
  // Both worlds get the same bonus although their levels were 22 and 5: the first world's higher
  // level sets it for the second as well.
  for (WorldType w : {WorldType::First, WorldType::Second}) {
    const PlayerNewWorldData& d = record.WorldData(w);
    EXPECT_EQ(d.Currency(), 0.0);
    EXPECT_EQ(d.Exp(), 0);
    EXPECT_EQ(d.PrestigeState(), 1);
    EXPECT_NEAR(d.PrestigeBonus(), 1.12, 1e-9) << "real level 22: x1.12";
    EXPECT_TRUE(d.Buildings() == nullptr || d.Buildings()->empty());
  }
  EXPECT_TRUE(record.UnlockedBuildingIds().empty());
  EXPECT_EQ(record.GetBuildingPurchaseCount("residential_0"), 0);
  EXPECT_EQ(record.PlayerHardCurrency(), 33.0) << "diamonds stay";
  EXPECT_TRUE(record.PurchasedDropIncreaseBooster());
  EXPECT_EQ(record.PartyEndTime(), 1234);
  EXPECT_FALSE(record.MusicEnabled());
  EXPECT_TRUE(Flag("ui.topbar.prestige.badge.state"));
  EXPECT_EQ(context.GetValue<int>("ui.topbar.prestige.badgeId"), 1);
  EXPECT_FALSE(Flag("ui.button.world.prestige")) << "level 1 again: no prestige on offer";
  EXPECT_FALSE(Flag("ui.ingame.notification.greenland.full"));

  // What was stored is the emptied city: a restart restores nothing of the old one.
  const nlohmann::json stored = StoredPlayerJson();
  for (const auto& world : stored["NewWorldData"]) {
    EXPECT_TRUE(world["Buildings"].empty());
    EXPECT_EQ(world["PrestigeState"], 1);
  }
}

// Each prestige multiplies the bonus already held: 1.12, then 1.12 * 1.10 = 1.232, then 1.232 *
// 1.45 = 1.7864. Level 60 earns 1.45 because the factor is capped there.
TEST_F(PrestigeFixture, TheBonusCompoundsOverThreePrestiges) {
  OpenSaveGate();
  Start();
  const double expected[] = {1.12, 1.12 * 1.10, 1.12 * 1.10 * 1.45};
  const int levels[] = {22, 20, 60};
  for (int i = 0; i < 3; ++i) {
    // Set again in each round, since the prestige before it put the experience back to 0.
    SetRealLevels(levels[i], 1);
    reset->Run();
    EXPECT_NEAR(Record().WorldData(WorldType::First).PrestigeBonus(), expected[i], 1e-9) << "prestige " << i + 1;
    EXPECT_NEAR(Record().WorldData(WorldType::Second).PrestigeBonus(), expected[i], 1e-9);
    EXPECT_EQ(Record().WorldData(WorldType::First).PrestigeState(), i + 1);
  }
  // The old bonus is the one held before the latest prestige, here the product of the first two.
  EXPECT_NEAR(Record().WorldData(WorldType::First).OldPrestigeBonus(), 1.232, 1e-9);
}

TEST_F(PrestigeFixture, AKillAtAnyMomentOfAPrestigeLeavesTheWholeOldOrTheWholeNewRecord) {
  OpenSaveGate();
  SetRealLevels(21, 4);
  Start();
  PlaceBuilding("residential_1", 0, 0);
  PlaceBuilding("sunset_residential_0", 1, 0, WorldType::Second);
  worldManager->PersistMapChanges();
  // Both the snapshot and the listener come after the map was stored, so `written` collects only
  // what the prestige itself writes.
  const std::string before = service->GetString(PlayerKey, "");
  std::vector<std::string> written;
  AddListener(*service, std::string(PlayerKey),
              [&](const std::string&, const PersistencyValue& v) { written.push_back(std::get<std::string>(v)); });

  reset->Run();

  ASSERT_FALSE(written.empty());
  const nlohmann::json first = nlohmann::json::parse(written.front());
  // The first write of the prestige already holds the whole new state: every later one only adds
  // the badge hint. A kill before it leaves `before` as it was.
  for (const auto& world : first["NewWorldData"]) {
    EXPECT_TRUE(world["Buildings"].empty());
    EXPECT_EQ(world["Exp"], 0);
    EXPECT_EQ(world["Currency"], 0.0);
    EXPECT_EQ(world["PrestigeState"], 1);
  }
  EXPECT_TRUE(first["unlockedBuildingIds"].empty());
  // The snapshot must really hold the old city, one building and no prestige, or the comparison
  // with the first write would say nothing.
  const nlohmann::json old = nlohmann::json::parse(before);
  EXPECT_EQ(old["NewWorldData"][0]["Buildings"].size(), 1u);
  EXPECT_EQ(old["NewWorldData"][0]["PrestigeState"], 0);
}

TEST_F(PrestigeFixture, TheSecondWorldsPartyCheckStopsForGood) {
  Start();
  // The test keeps its own shared pointer, so the flag can still be read after the reset, whatever
  // the world did with its own.
  auto party = std::make_shared<PartyHouseController>(Second());
  Second().PartyHouseController.Set(party);
  reset->Run();
  EXPECT_TRUE(party->Abort);
  Second().PartyHouseController.Reset();
}

// Real level 20 gives a factor of 1.10, and nothing was held before, hence the text "0.00% ->
// 10.00%".
TEST_F(PrestigeFixture, TheResultPanelsShowTheBadgeAndTheBoostAfterAFirstPrestige) {
  OpenSaveGate();
  SetRealLevels(20, 1);
  Start();
  reset->Run();
  PrestigeAcceptController accept(panels, context, *provider);
  PrestigeInfoController info(panels, context, *provider);
  panels.Push("prestige_accept_panel");
  EXPECT_EQ(context.GetValue<std::string>("ui.popup.prestige.infotext_accept"),
            "<color=#98229B>Recreate Badge Level 1</color>\nearned!");
  EXPECT_EQ(context.GetValue<std::string>("ui.popup.prestige.infotext_accept_2"),
            "<color=#98229B>Production Boosted!</color>\n0.00% -> 10.00%");
  accept.OnClose();
  // Read after the accept panel has closed, so the rise by one belongs to the info panel alone.
  // Both panels publish their texts under the same keys, which is why the accept texts are checked
  // before this push.
  const int hintBefore = Record().PrestigeTutorial();
  panels.Push("prestige_info_panel");
  EXPECT_EQ(context.GetValue<int>("ui.popup.prestige.badgeid.info"), 1);
  EXPECT_EQ(context.GetValue<std::string>("ui.popup.prestige.infotext_accept"),
            "You have <color=#98229B>Recreate Badge\nLevel 1</color>");
  EXPECT_EQ(context.GetValue<std::string>("ui.popup.prestige.infotext_accept_2"),
            "<color=#98229B>Current Production\nBoost\n+  10.00%</color>");
  EXPECT_EQ(Record().PrestigeTutorial(), hintBefore + 1);
  EXPECT_FALSE(Flag("ui.prestige_badge.button.animation"));
}

// Up to level 15 the factor stays at 1.05. From 16 it is 1 + (level - 10) / 100, so 22 gives 1.12,
// until 55 reaches the cap of 1.45, which 90 does not pass.
TEST(PrestigeRules, TheBonusFactorAndItsPercentage) {
  struct Case {
    int level;
    double factor;
  };
  for (const Case& c : {Case{1, 1.05}, Case{15, 1.05}, Case{16, 1.06}, Case{20, 1.10}, Case{22, 1.12}, Case{55, 1.45},
                        Case{90, 1.45}}) {
    EXPECT_NEAR(prestige_rules::BonusFactor(c.level), c.factor, 1e-12) << c.level;
  }
  // The percentage is the part above 1, with two decimals: 1.232 shows as 23.20.
  EXPECT_EQ(prestige_rules::FormatPercent(1.0), "0.00");
  EXPECT_EQ(prestige_rules::FormatPercent(1.1), "10.00");
  EXPECT_EQ(prestige_rules::FormatPercent(1.232), "23.20");
  EXPECT_EQ(prestige_rules::FormatPercent(2.5), "50.00") << "the remainder past whole hundreds, as the panels show it";
}

}  // namespace
