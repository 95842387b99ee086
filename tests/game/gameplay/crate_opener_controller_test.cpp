/*
 * Plays crate opening from end to end: a spawner drops a crate, simulated pointer input goes
 * through the application's frame loop, and the tests read back the entity, grid, saved data,
 * experience, sounds and panels. Start must run before a crate is dropped or a tap is made, as it
 * creates the spawners, the openers and the application. Landing takes time, so tests run frames
 * between a drop and the tap meant to open it.
 */
#include "game/gameplay/crate_opener_controller.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/data/persisted_keys.h"
#include "game/gameplay/input_manager.h"
#include "platform/app/application.h"
#include "platform/headless/headless_backend.h"
#include "platform/scene/box_collider.h"
#include "platform/scene/layer_table.h"
#include "crate_fixture.h"

namespace {

// residential_0 gives 3 exp when dropped and 11 when bought; residential_1 gives 7 and 20.
void PurchaseExperience(std::map<std::string, std::string>& docs) {
  // The 13 characters replaced are exactly the matched text, trailing comma included. If the
  // catalogue's spacing or values change, find fails and replace throws, so the edit cannot be
  // lost silently.
  std::string& catalogue = docs["Data/Squishys/squishy_data"];
  catalogue.replace(catalogue.find("\"expGain\": 3,"), 13, "\"expGain\": 3, \"expGainOnPurchase\": 11,");
  // The condition names the building itself; the test without a panel expects the roll to give
  // residential_1 only after that id has been unlocked.
  catalogue.replace(catalogue.find("\"expGain\": 7,"), 13,
                    "\"expGain\": 7, \"expGainOnPurchase\": 20, \"purchaseUnlockCondition\": \"residential_1\",");
}

// The game's frame loop over the small worlds, with the scene's input manager and a crate template
// that can be hit on the "Crate" layer. Taps go in through the headless backend as a player's would.
class CrateOpenerControllerTest : public crate_testing::CrateFixture {
 protected:
  // The edit runs inside the base constructor, before the documents reach the disk.
  CrateOpenerControllerTest() : CrateFixture(PurchaseExperience) {
    // Overwrites the plain templates the base constructor wrote, adding the layer and collider
    // that a tap needs to hit. This comes before Start, while no crate has been built from them.
    Write("Prefabs/crate.json", R"({"name": "crate", "layer": "Crate", "components": [ {"type": "Animator"},
      {"type": "SpriteRenderer", "sprite": "Sprites/house"}, {"type": "BoxCollider", "size": {"x": 1, "y": 1}} ]})");
    Write("Prefabs/mystery.json", R"({"name": "mystery", "layer": "Crate", "components": [ {"type": "Animator"},
      {"type": "SpriteRenderer", "sprite": "Sprites/house"}, {"type": "BoxCollider", "size": {"x": 1, "y": 1}} ]})");
    // The event is static and outlives the fixture, so a handler left by one test would run in the
    // next with references to dead locals.
    CrateOpenerController::OnTutorialCrateOpen.Clear();
  }
  ~CrateOpenerControllerTest() override { CrateOpenerController::OnTutorialCrateOpen.Clear(); }

  // Progress set with SetExp goes before this call, because the worlds open their cells from it as
  // they start.
  void Start() {
    OpenSaveGate();
    StartSpawners();
    ASSERT_NE(InputManager::Inst(), nullptr);
    for (World* world : {&First(), &Second()}) {
      auto opener = std::make_shared<CrateOpenerController>(*world, &hud);
      world->CrateOpenerController.Set(opener);
      opener->SetSoundPlayer(sounds);
      opener->Initialize();
    }
    app = std::make_unique<platform::Application>(*engine, backend);
  }
  // Valid only after Start, which puts the opener into the world.
  CrateOpenerController& Opener() { return *First().CrateOpenerController.Get(); }

  void Frames(int count) {
    for (int i = 0; i < count; ++i) app->RunFrame(0.1);
  }
  // Press and release over a world point, one frame each.
  void TapAt(platform::Vector3 world) {
    // The backend takes screen points, so the world position is projected through the camera.
    const platform::Vector2 screen = mainCamera->WorldToScreenPoint(world, engine->screenSize);
    backend.PointerDown(screen);
    Frames(1);
    backend.PointerUp(screen);
    Frames(1);
  }
  void TapCell(int x, int y) { TapAt(Grid().GetCellPosition(x, y)); }

  GameEntity& DropCrate(int x, int y, std::string_view buildingId, std::string_view crateId = "crate_normal_residential",
                        bool purchased = false) {
    // The cell must be unlocked and free, or the spawn fails and there is no entity to return. The
    // crate occupies its grid cell at once, while its view is still falling.
    EXPECT_TRUE(Spawner().SpawnCrateAt({x, y}, Building(buildingId), false, crateId, purchased));
    return *Grid().GetEntity(x, y);
  }

  platform::HeadlessBackend backend;
  std::unique_ptr<platform::Application> app;
};

TEST_F(CrateOpenerControllerTest, TappedCrateBecomesItsBuildingOnItsCellAndGrantsExperience) {
  // The crate's 3 exp brings 97 to exactly 100, the threshold itself.
  SetExp(WorldType::First, 97);  // 3 short of level 1, which unlocks (1, 1)
  Start();
  std::vector<std::string> events;
  CrateOpenerController::OnTutorialCrateOpen.Add([&] { events.push_back("tutorial"); });
  GameEntity* opened = nullptr;
  Opener().CrateOpenEvent.Add([&](GameEntity& e) {
    events.push_back("open");
    opened = &e;
  });
  std::vector<int> levels;
  provider->PlayerLevelChangeHandler.Add([&](int, int level, WorldType) { levels.push_back(level); });

  GameEntity& crate = DropCrate(2, 0, "residential_0");
  const int id = crate.view().entityId;
  // Read after the drop, so this number already includes the crate about to be opened.
  const int cratesCounted = provider->GetSingleData<int>("crate_count", -1);
  Frames(12);  // landed
  ASSERT_FALSE(Grid().GetCell(1, 1).isUnlocked);
  TapCell(2, 0);

  // The crate's entity is turned into the building rather than replaced, which is why its address,
  // view id and grid cell are compared below.
  ASSERT_EQ(opened, &crate);
  EXPECT_EQ(events, (std::vector<std::string>{"tutorial", "open"}));
  EXPECT_EQ(sounds.played, (std::vector<std::string>{"crateAppeared", "crateOpened"}));
  EXPECT_FALSE(crate.hasCrate());
  EXPECT_FALSE(crate.hasShake());
  ASSERT_TRUE(crate.hasBuilding());
  EXPECT_EQ(crate.building().id, "residential_0");
  EXPECT_EQ(crate.grid().gridPosition, DovraIntVector2(2, 0));
  EXPECT_EQ(crate.view().entityId, id);
  EXPECT_EQ(Grid().GetEntity(2, 0), &crate);
  EXPECT_FLOAT_EQ(crate.view().view->Position().x, Grid().GetCellPosition(2, 0).x);
  EXPECT_EQ(Record().WorldData(WorldType::First).Exp(), 100);
  // The event reports 2, although the progression document numbers the row at exp 100 as level 1.
  EXPECT_EQ(levels, (std::vector<int>{2}));
  EXPECT_TRUE(Grid().GetCell(1, 1).isUnlocked);
  EXPECT_EQ(provider->GetSingleData<int>("crate_count", -1), cratesCounted - 1);
  EXPECT_EQ(Crates(), 0);
  // The saved entry must have changed from crate to building as well, not just the live entity.
  const auto saved = provider->GetPlayerBuilding("residential_0", WorldType::First);
  ASSERT_NE(saved, nullptr);
  EXPECT_FALSE(saved->IsCrate());
  EXPECT_TRUE(views.pushed.empty()) << "the level-0 Residential building is no discovery";
}

TEST_F(CrateOpenerControllerTest, TapOnAFallingCrateOrThroughTheInterfaceOpensNothing) {
  Start();
  GameEntity& crate = DropCrate(2, 0, "residential_0");
  Frames(3);
  // Aims at the view's present position, since a tap on the cell would miss a crate in mid-air.
  TapAt(crate.view().view->Position());  // still in the air: its cell is held
  EXPECT_TRUE(crate.hasCrate());
  Frames(12);

  platform::SceneObject& panel = Scene().CreateObject("panel");
  panel.SetLayer(platform::LayerTable::kUI);
  panel.SetPosition(Grid().GetCellPosition(2, 0));
  // A 4 x 4 collider centred on the cell covers the crate, so the tap meets the UI layer there.
  panel.AddComponent<platform::BoxCollider>().size = {4, 4};
  TapCell(2, 0);
  EXPECT_TRUE(crate.hasCrate());
  EXPECT_EQ(Record().WorldData(WorldType::First).Exp(), 0);

  // The same tap works once the panel is off, which shows that the panel was what blocked it.
  panel.SetActive(false);
  TapCell(2, 0);
  EXPECT_TRUE(crate.hasBuilding());
}

TEST_F(CrateOpenerControllerTest, PurchasedCratesGiveThePurchaseExperienceAndNewFindsShowTheDiscoveryPanel) {
  Start();
  struct Case {
    const char* building;
    bool purchased;
    int exp;
    bool discovery;
  };
  // The rows share one game, so their order matters: by the third row residential_1 has already
  // been found in the second. Together they give 38 exp, too little to reach level 1.
  const Case cases[] = {{"residential_0", true, 11, false}, {"residential_1", false, 7, true},
                        {"residential_1", true, 20, false}};
  int x = 0;
  for (const Case& c : cases) {
    // Experience adds up over the rows, so each one is measured as a difference.
    const std::int64_t before = Record().WorldData(WorldType::First).Exp();
    views.pushed.clear();
    GameEntity& crate = DropCrate(x, 0, c.building, "crate_normal_residential", c.purchased);
    Frames(12);
    TapCell(x++, 0);
    EXPECT_TRUE(crate.hasBuilding()) << c.building;
    EXPECT_EQ(Record().WorldData(WorldType::First).Exp() - before, c.exp) << c.building << c.purchased;
    // Compares the whole list, so a discovery must push that one panel and nothing else.
    EXPECT_EQ(views.pushed == std::vector<std::string>{"new_building_panel"}, c.discovery) << c.building;
  }
}

TEST_F(CrateOpenerControllerTest, MysteryBoxGoesToThePanelAndOpensIntoTheChosenBuilding) {
  Start();
  // The cargo is residential_0, so ending with residential_1 below proves that the panel's choice
  // wins.
  GameEntity& box = DropCrate(1, 0, "residential_0", "mystery_box_spawn");
  ASSERT_TRUE(box.hasMysteryBox());
  Frames(12);

  // Keeps what it was handed.
  struct Panel : IMysteryBoxPanel {
    bool IsAvailable() const override { return true; }
    void Open(GameEntity& entity, World& world, OpenCallback done) override {
      box = &entity;
      boxWorld = &world;
      // Kept rather than called, so the test decides when the panel finishes and can look at the
      // box in between.
      finish = std::move(done);
    }
    GameEntity* box = nullptr;
    World* boxWorld = nullptr;
    OpenCallback finish;
  } panel;
  Opener().SetMysteryBoxPanel(panel);
  TapCell(1, 0);
  ASSERT_TRUE(panel.finish);
  EXPECT_EQ(panel.box, &box);
  EXPECT_EQ(panel.boxWorld, &First());
  EXPECT_TRUE(box.hasCrate()) << "a crate, counted and saved, until the panel hands back a building";
  EXPECT_FALSE(box.hasBuilding());

  // A panel closed before a roll never calls back: the box is tapped again like any crate.
  panel.finish = nullptr;
  TapCell(1, 0);
  ASSERT_TRUE(panel.finish) << "the same box goes to the panel again";
  EXPECT_EQ(panel.box, &box);

  panel.finish(true, Building("residential_1"), box, "");
  EXPECT_FALSE(box.hasMysteryBox());
  EXPECT_FALSE(box.hasCrate());
  EXPECT_FALSE(box.hasShake());
  ASSERT_TRUE(box.hasBuilding());
  EXPECT_EQ(box.building().id, "residential_1");
  EXPECT_EQ(box.grid().gridPosition, DovraIntVector2(1, 0));
  EXPECT_EQ(box.view().view->Name(), "plain") << "the building's own template";
  // 20 is the purchase experience of residential_1, not its 7 for a drop, although the box was not
  // dropped as purchased.
  EXPECT_EQ(Record().WorldData(WorldType::First).Exp(), 20);
}

TEST_F(CrateOpenerControllerTest, WithoutAPanelAMysteryBoxOpensIntoTheBuildingItsRollGives) {
  // Boxes count as crates: one that never opened would hold its cell and the crate limit for good.
  struct Case {
    const char* what;
    bool found;  // residential_1 found before, which the roll needs to offer it
    const char* expected;
  };
  const Case cases[] = {
      {"the crate's cargo when the roll offers nothing yet", false, "residential_0"},
      {"the roll's building once the player may have it", true, "residential_1"},
  };
  Start();
  int x = 0;
  for (const Case& c : cases) {
    // Unlocked between the rows, so the same box and cargo give the two different outcomes.
    if (c.found) Record().AddUnlockedBuildingId("residential_1");
    // Read before the drop: the box adds one and opening it takes one away, so the count must
    // return to this value.
    const int crates = provider->GetSingleData<int>(std::string(PersistedKeys::CRATE_COUNT), 0);
    GameEntity& box = DropCrate(x, 0, "residential_0", "mystery_box_spawn");
    ASSERT_TRUE(box.hasMysteryBox());
    Frames(12);
    TapCell(x++, 0);
    EXPECT_FALSE(box.hasCrate()) << c.what;
    EXPECT_FALSE(box.hasMysteryBox()) << c.what;
    ASSERT_TRUE(box.hasBuilding()) << c.what;
    EXPECT_EQ(box.building().id, c.expected) << c.what;
    EXPECT_EQ(provider->GetSingleData<int>(std::string(PersistedKeys::CRATE_COUNT), 0), crates) << c.what;
  }
}

TEST_F(CrateOpenerControllerTest, EachWorldOpensOnlyItsOwnCrates) {
  Start();
  GameEntity& crate = DropCrate(2, 0, "residential_0");
  Frames(12);
  World::SetActiveWorld(WorldType::Second);
  // Calls the openers directly, without the frame loop. Second's opener may or may not claim the
  // press; what is ruled out is that it claims it and turns First's crate into a building.
  EXPECT_FALSE(Second().CrateOpenerController->OnActionTrigger("LeftMouseDown", nullptr) && crate.hasBuilding());
  // First's own opener must decline too while Second is the active world.
  EXPECT_FALSE(Opener().OnActionTrigger("LeftMouseUp", nullptr));
  EXPECT_TRUE(crate.hasCrate());
}

}  // namespace
