// The mystery-box roll: the spin, the roll and its re-roll leaving out the previous result, the
// lock at the best result, the better-crate raise, and what closing applies.
#include "game/rewards/mystery_box_panel_controller.h"

#include <gtest/gtest.h>

#include "game/rewards/rewards_fixture.h"

namespace {

// The first world's spawned mystery box holds residential_0 (almost always rolled first) and
// then residential_1, its best content; both may be given once residential_0 is owned.
void TwoContents(std::map<std::string, std::string>& docs) {
  // A reference, so the replacements below change the fixture's document in place.
  std::string& catalogue = docs["Data/Squishys/squishy_data"];
  for (const char* gain : {"\"expGain\": 3", "\"expGain\": 7"}) {
    // Adds the unlock condition right after each building's experience gain. The searched text
    // must be in the catalogue: if find() fails, replace() throws std::out_of_range.
    catalogue.replace(catalogue.find(gain), std::string(gain).size(),
                      std::string(gain) + ", \"purchaseUnlockCondition\": \"residential_0\"");
  }
  // With weights of 1000000 to 1 the first roll is residential_0 in all but about one run in a
  // million. The shop box lists a single result, so its roll is certain.
  docs["Data/mystery_weight_data"] = R"({"mysteryWeightData": [
    {"crateId": "mystery_box_spawn", "resultId": "residential_0", "weight": 1000000},
    {"crateId": "mystery_box_spawn", "resultId": "residential_1", "weight": 1},
    {"crateId": "mystery_box_shop", "resultId": "residential_1", "weight": 1}
  ]})";
}

class MysteryPanel : public rewards_testing::RewardsFixture {
 protected:
  MysteryPanel() : RewardsFixture(TwoContents) {}
  void SetUp() override {
    StartRewards();
    // Owning residential_0 meets the unlock condition of both contents; without it neither could
    // be rolled.
    Record().AddUnlockedBuildingId("residential_0");
    panel = std::make_unique<MysteryBoxPanelController>(panels, ads, hud, *provider);
  }
  // Places an ordinary building for its position on the grid, then swaps its building part for a
  // mystery box with the given crate id.
  GameEntity& Box(std::string crateId = "mystery_box_spawn") {
    GameEntity& box = PlaceBuilding("residential_0", 2, 0);
    box.RemoveBuilding();
    box.AddMysteryBox("Prefabs/mystery", std::move(crateId));
    return box;
  }
  void Open(GameEntity& box) {
    // Runs when a closed panel applies its roll. It records the given id and takes the mystery
    // part off the entity, so an empty `finished` means that nothing was applied.
    panel->Open(box, First(), [this](bool mystery, const BuildingVO& chosen, GameEntity& entity, const std::string& fx) {
      finished.push_back(chosen.id);
      EXPECT_TRUE(mystery);
      EXPECT_TRUE(fx.empty());
      entity.RemoveMysteryBox();
    });
  }
  void Spin(double seconds) {
    // Steps of 0.05 s, as a frame loop would take them. Rounding may add one step, so the tests
    // stop a little before or after the end of a spin, not right on it.
    for (double t = 0.0; t < seconds; t += 0.05) Step(0.05);
  }

  std::unique_ptr<MysteryBoxPanelController> panel;
  std::vector<std::string> finished;
};

// Follows one box through its whole life: first spin, first roll, a failed and a watched re-roll
// video, the lock at the best result, and the close.
TEST_F(MysteryPanel, SpinsNotClosableThenShowsTheRollAndReRollsPastIt) {
  GameEntity& box = Box();
  Open(box);
  EXPECT_TRUE(panel->IsSpinning());
  EXPECT_FALSE(panels.closable["mystery_panel"]);
  EXPECT_TRUE(PublishedFlag("ui.popup.mystery_box.spinning"));
  EXPECT_FALSE(PublishedFlag("ui.popup.mystery_box.result"));
  EXPECT_EQ(Published("ui.popup.mystery_box.name"), "Spinning...");
  EXPECT_EQ(Published("ui.popup.mystery_box.open.title"), "MYSTERY BOX");
  Spin(1.4);
  EXPECT_TRUE(panel->IsSpinning()) << "1.5 s";
  // 1.4 + 0.2 s passes the 1.5 s a spin takes, so the roll is made and the panel can be closed
  // again.
  Spin(0.2);
  ASSERT_TRUE(panel->RolledBuilding());
  EXPECT_EQ(panel->RolledBuilding()->id, "residential_0");
  EXPECT_TRUE(panels.closable["mystery_panel"]);
  EXPECT_TRUE(PublishedFlag("ui.popup.mystery_box.result"));
  EXPECT_FALSE(PublishedFlag("ui.popup.mystery_box.lock"));
  EXPECT_EQ(Published("ui.popup.mystery_box.cost"), "5");

  panel->OnRewarded();
  Failed();
  EXPECT_FALSE(panel->IsSpinning()) << "a failed video changes nothing";
  panel->OnRewarded();
  Watched();
  EXPECT_TRUE(panel->IsSpinning());
  EXPECT_FALSE(panels.closable["mystery_panel"]);
  Spin(1.6);
  ASSERT_TRUE(panel->RolledBuilding());
  EXPECT_EQ(panel->RolledBuilding()->id, "residential_1") << "the previous roll is left out";
  EXPECT_TRUE(PublishedFlag("ui.popup.mystery_box.lock")) << "nothing is left to roll";
  EXPECT_FALSE(PublishedFlag("ui.popup.mystery_box.watch_ads"));

  // The count is taken first, so the next press shows that a locked panel does not even ask for a
  // video.
  const int videos = plugin->videos;
  panel->OnRewarded();
  EXPECT_EQ(plugin->videos, videos) << "no re-roll past the best content";

  // Only the last roll is given, not residential_0 from before. The remembered previous roll is
  // cleared too, so it cannot be left out of the next box.
  panel->OnPanelClose();
  EXPECT_EQ(finished, std::vector<std::string>{"residential_1"});
  EXPECT_TRUE(panel->PreviousBuildingId().empty());
}

TEST_F(MysteryPanel, ClosedBeforeARollAppliesNothingAndNeverRollsLater) {
  GameEntity& box = Box();
  Open(box);
  Spin(0.5);
  panels.Close("mystery_panel", false);
  // Together with the 0.5 s before closing this is well past a full spin, so a spin that went on
  // unseen would have rolled by now.
  Spin(2.0);
  EXPECT_TRUE(finished.empty());
  EXPECT_FALSE(panel->RolledBuilding());
  EXPECT_TRUE(box.hasMysteryBox());
  Open(box);
  EXPECT_TRUE(panel->IsSpinning()) << "the box can be tapped again";
}

// Both boxes have a finished roll when they lose their target, one by losing its mystery part and
// one by being destroyed. The close must therefore look at the entity again and not rely on how it
// was when the panel opened.
TEST_F(MysteryPanel, ABoxThatLostItsMysteryPartOrWasDestroyedGetsNothing) {
  GameEntity& box = Box();
  Open(box);
  Spin(1.6);
  box.RemoveMysteryBox();
  panel->OnPanelClose();
  EXPECT_TRUE(finished.empty());

  GameEntity& other = Box();
  Open(other);
  Spin(1.6);
  pool.DestroyEntity(other);
  panel->OnPanelClose();
  EXPECT_TRUE(finished.empty());
}

TEST_F(MysteryPanel, AGiftBoxIsTitledAsOne) {
  GameEntity& box = Box("mystery_box_shop");
  Open(box);
  EXPECT_EQ(Published("ui.popup.mystery_box.open.title"), "GIFT BOX");
  Spin(1.6);
  ASSERT_TRUE(panel->RolledBuilding());
  EXPECT_EQ(panel->RolledBuilding()->id, "residential_1");
  EXPECT_TRUE(PublishedFlag("ui.popup.mystery_box.lock")) << "its only content is its best";
}

// Half of 1.5 s is 0.75 s, so 0.8 s is enough. The booster is set before the box is opened.
TEST_F(MysteryPanel, TheMoreMysteryBoosterHalvesTheSpin) {
  Record().SetPurchasedMoreMysteryBooster(true);
  Open(Box());
  Spin(0.8);
  EXPECT_FALSE(panel->IsSpinning());
}

// A tier n crate raises to the building with index n - 1: tier five gives residential_4. Only the
// two lowest residential ids and an empty roll are raised, within their own world's family;
// residential_2 stays even at tier seven, and commercial rolls are left alone. Tier two would give
// residential_1, which is what was rolled already.
TEST(MysteryRaise, BetterCratesRaiseLowResidentialRolls) {
  struct Case {
    const char* rolled;
    WorldType world;
    BetterCrateType tier;
    const char* given;
  } cases[] = {
      {"residential_1", WorldType::First, BetterCrateType::TierFive, "residential_4"},
      {"residential_0", WorldType::First, BetterCrateType::TierThree, "residential_2"},
      {"sunset_residential_1", WorldType::Second, BetterCrateType::TierSeven, "sunset_residential_6"},
      {"", WorldType::Second, BetterCrateType::TierFour, "sunset_residential_3"},
      {"residential_1", WorldType::First, BetterCrateType::TierTwo, "residential_1"},
      {"residential_1", WorldType::First, BetterCrateType::Normal, "residential_1"},
      {"commercial_0", WorldType::First, BetterCrateType::TierSix, "commercial_0"},
      {"residential_2", WorldType::First, BetterCrateType::TierSeven, "residential_2"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(MysteryBoxPanelController::GetProperBuildingId(c.rolled, c.world, c.tier), c.given)
        << c.rolled << " tier " << static_cast<int>(c.tier);
  }
}

}  // namespace
