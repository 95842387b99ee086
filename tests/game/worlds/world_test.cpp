/*
 * Checks three things about World: the order in which it runs its controllers, the moment the
 * second world opens and the static state that says which world is displayed. Small controllers
 * write the name of each step into a shared log, so a test can compare the exact sequence. They
 * stand outside the unnamed namespace because the world's slots are set with pointers to these
 * very types. The opening tests raise experience through the provider and read the fixture's
 * recorders.
 */
#include "game/worlds/world.h"

#include <gtest/gtest.h>

#include "world_fixture.h"

// Controllers of other parts of the game, reduced to what the world sees of them: their steps.
class MergeHighlighterController : public platform::IExecuteSystem {
 public:
  explicit MergeHighlighterController(std::vector<std::string>& log) : log_(log) {}
  void Execute() override { log_.push_back("highlight.execute"); }
  // Held by reference, so the log must outlive the world that owns the controller; the test
  // declares it first for that reason.
  std::vector<std::string>& log_;
};
class GameController : public platform::IInitializeSystem, public platform::IExecuteSystem {
 public:
  explicit GameController(std::vector<std::string>& log) : log_(log) {}
  void Initialize() override { log_.push_back("game.initialize"); }
  void Execute() override { log_.push_back("game.execute"); }
  std::vector<std::string>& log_;
};
class MergeComboController : public platform::IInitializeSystem {
 public:
  explicit MergeComboController(std::vector<std::string>& log) : log_(log) {}
  void Initialize() override { log_.push_back("combo.initialize"); }
  std::vector<std::string>& log_;
};
class PartyHouseController : public platform::IExecuteSystem {
 public:
  explicit PartyHouseController(std::vector<std::string>& log) : log_(log) {}
  void Execute() override { log_.push_back("party.execute"); }
  std::vector<std::string>& log_;
};

namespace {

using world_testing::WorldFixture;

class WorldTest : public WorldFixture {};

TEST_F(WorldTest, ControllersRunInTheRegisteredOrderAndOnlyWhileTheWorldIsPlayable) {
  std::vector<std::string> log;
  cameras = std::make_unique<CameraSizeController>(*provider);
  // Made directly and not by StartWorlds, because the slots must be filled between construction
  // and RegisterControllers.
  World world(WorldType::Second, *worldManager, &context, views, *cameras, nullptr);
  // The slots are filled in a different order from the one the log must show, so the sequence can
  // come only from RegisterControllers.
  world.MergeComboController.Set(std::make_shared<MergeComboController>(log));
  world.GameController.Set(std::make_shared<GameController>(log));
  world.MergeHighlightController.Set(std::make_shared<MergeHighlighterController>(log));
  world.PartyHouseController.Set(std::make_shared<PartyHouseController>(log));  // never registered
  world.RegisterControllers();
  // A null controller is accepted and skipped; the steps below must run as if it had not been
  // passed.
  world.RegisterController(nullptr);
  world.Initialize();
  EXPECT_EQ(log, (std::vector<std::string>{"game.initialize", "combo.initialize"}));
  EXPECT_FALSE(world.GridController->Cells.empty());  // the grid's initialize step ran first

  log.clear();
  ASSERT_FALSE(world.IsActive());  // world Second below the opening level
  world.Execute();
  EXPECT_TRUE(log.empty());
  world.SetIsActive(true);
  world.Execute();
  // The combo controller has no execute step, and the party controller sits in its slot but was
  // never registered, so neither shows up.
  EXPECT_EQ(log, (std::vector<std::string>{"highlight.execute", "game.execute"}));
}

TEST_F(WorldTest, OnlyTheTwoWorldsExist) {
  cameras = std::make_unique<CameraSizeController>(*provider);
  NullViewStack noViews;
  // NumOfWorlds is a valid enum value but names no world, so the constructor throws.
  EXPECT_THROW(World(WorldType::NumOfWorlds, *worldManager, nullptr, noViews, *cameras, nullptr), std::out_of_range);
}

TEST_F(WorldTest, TheSecondWorldOpensAtRealLevelSevenOfTheFirstAndAnnouncesItselfOnce) {
  SetExp(WorldType::First, 500);  // real level 6
  StartWorlds();
  EXPECT_TRUE(First().IsActive());
  EXPECT_FALSE(Second().IsActive());
  EXPECT_EQ(context.sunset, std::vector<bool>{false});
  EXPECT_EQ(context.prestige, std::vector<bool>{false});  // from real level 20 of either world

  provider->GainExperience(50, WorldType::Second);  // levels of world Second never open anything
  EXPECT_FALSE(Second().IsActive());
  // The 500 set at the start plus 100 makes 600, which is real level 7. The 50 gained in the
  // second world do not count towards it.
  provider->GainExperience(100, WorldType::First);  // real level 7
  EXPECT_TRUE(Second().IsActive());
  // False comes from the start and true from the opening, so the buttons were told exactly twice.
  EXPECT_EQ(context.sunset, (std::vector<bool>{false, true}));
  EXPECT_EQ(context.sunsetAnimation, std::vector<bool>{true});
  // Through the info panel's notices, never by pushing the panel past its controller.
  ASSERT_EQ(notices.shown.size(), 1u);
  EXPECT_EQ(std::get<0>(notices.shown[0]), "NEW AREA");
  EXPECT_EQ(std::get<1>(notices.shown[0]), "SQUISHY EGGS\nUNLOCKED!");
  EXPECT_EQ(std::get<2>(notices.shown[0]), "onSunset");
  EXPECT_TRUE(views.pushed.empty());
  EXPECT_TRUE(context.popups.empty());
  // This stored flag is what keeps a later start from announcing the world again.
  EXPECT_TRUE(service->GetBool("isSunsetUnlock", false));
  EXPECT_TRUE(service->GetBool("showSunsetButtonArrow", false));

  // A later start at that level opens it at once and says nothing more.
  worlds.clear();
  // The recorders are emptied in place because the next worlds are given these same objects.
  context = {};
  views = {};
  notices = {};
  StartWorlds();
  EXPECT_TRUE(Second().IsActive());
  provider->GainExperience(100, WorldType::First);
  EXPECT_TRUE(notices.shown.empty());
  EXPECT_TRUE(views.pushed.empty());
}

TEST_F(WorldTest, ReachingTheLevelAfterAnEarlierUnlockOpensTheWorldWithoutThePopup) {
  // Only the flag is set, while experience still starts at 0, so the world is closed at the start
  // and opens at 600 without a notice.
  service->SetBool("isSunsetUnlock", true, true);
  StartWorlds();
  provider->GainExperience(600, WorldType::First);
  EXPECT_TRUE(Second().IsActive());
  EXPECT_EQ(context.sunset.back(), true);
  EXPECT_TRUE(notices.shown.empty());
}

TEST_F(WorldTest, SettingTheDisplayedWorldAlwaysTellsTheListenersThePreviousOne) {
  std::vector<WorldType> told;
  // Only the address matters: it identifies the listener for RemoveOwner.
  const int owner = 0;
  World::WorldChangeEventHandler.Add([&](WorldType previous) { told.push_back(previous); }, &owner);
  World::SetActiveWorld(WorldType::Second);
  // Setting the same world again still tells the listeners, and the previous world is then Second
  // itself.
  World::SetActiveWorld(WorldType::Second);
  EXPECT_EQ(World::GetWorldTypeString("."), ".Second");
  World::SetActiveWorld(WorldType::First);
  EXPECT_EQ(World::GetWorldTypeString("."), "");
  // The handler is static and the listener refers to the local told, so leaving it in place would
  // let a later test write to a vector that no longer exists.
  World::WorldChangeEventHandler.RemoveOwner(&owner);
  EXPECT_EQ(told, (std::vector<WorldType>{WorldType::First, WorldType::Second, WorldType::Second}));
}

}  // namespace
