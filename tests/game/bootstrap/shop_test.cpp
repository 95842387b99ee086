// The building shop in the whole game, started headless from a saved record: buying in both
// worlds, refusals, the rewarded item, the gift box and the closing rules, driven through the
// shop controller as its buttons drive it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/binding/list_component_binding.h"
#include "framework/persistence/persistency_service.h"
#include "framework/persistence/player_prefs_adapter.h"
#include "game/ads/ads_manager.h"
#include "game/bootstrap/game_scene.h"
#include "game/bootstrap/main.h"
#include "game/data/data_provider.h"
#include "game/economy/gift_box_replenish_controller.h"
#include "game/gameplay/crate_spawn_controller.h"
#include "game/panels/info_panel_controller.h"
#include "game/shop/shop_item_controller.h"
#include "game/shop/shop_panel_controller.h"
#include "game/shop/shop_panel_view.h"
#include "game/ui/game_data_context.h"
#include "game/ui/quenby_navigation_controller.h"
#include "game/worlds/world.h"
#include "platform/app/application.h"
#include "platform/headless/headless_backend.h"
#include "platform/time/date_time.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/toggle.h"
#include "support/temp_dir.h"

namespace {

using nlohmann::json;

// 2026-12-23 10:00:00 universal time.
constexpr std::int64_t kStartUtc = 639'021'240'000'000'000;

// Records each video request; the test answers it through the ad bridge.
class RecordingAdPlugin final : public IAdPlugin {
 public:
  // Only counts. No answer comes from here, so a video stays pending until the test calls one of
  // the AdsManager callbacks, which leaves room to change the game in between.
  void ShowAdVideo() override { ++videos; }
  void ShowAdInt() override {}
  void showExitPopUp() override {}
  int videos = 0;
};

// Passes everything to the real store and keeps the player record as each commit held it: what a
// process killed right after that commit would start from.
class CommitRecordingStore final : public platform::PreferencesStore {
 public:
  // Owns the inner store but only borrows the list of commits, which must therefore outlive this
  // object.
  CommitRecordingStore(std::unique_ptr<platform::PreferencesStore> inner, std::vector<std::string>& commits)
      : inner_(std::move(inner)), commits_(commits) {}
  bool HasKey(std::string_view key) const override { return inner_->HasKey(key); }
  std::optional<int> TryGetInt(std::string_view key) const override { return inner_->TryGetInt(key); }
  std::optional<float> TryGetFloat(std::string_view key) const override { return inner_->TryGetFloat(key); }
  std::optional<std::string> TryGetString(std::string_view key) const override { return inner_->TryGetString(key); }
  void SetInt(std::string_view key, int value) override { inner_->SetInt(key, value); }
  void SetFloat(std::string_view key, float value) override { inner_->SetFloat(key, value); }
  void SetString(std::string_view key, std::string_view value) override { inner_->SetString(key, value); }
  void DeleteKey(std::string_view key) override { inner_->DeleteKey(key); }
  void DeleteAll() override { inner_->DeleteAll(); }
  // The snapshot is read back after the inner save has succeeded, so a failed save adds no entry.
  // A store without a player record adds an empty string.
  bool Save() override {
    const bool saved = inner_->Save();
    if (saved) commits_.push_back(inner_->GetString("Data/defaultPlayerData", ""));
    return saved;
  }
  void SimulateRestart() override { inner_->SimulateRestart(); }

 private:
  std::unique_ptr<platform::PreferencesStore> inner_;
  std::vector<std::string>& commits_;
};

// Reads the shipped record afresh on each call, so a test can edit its copy freely. The path is
// relative: the tests must run from the directory that holds resources.
json DefaultRecord() {
  std::ifstream in("resources/Data/defaultPlayerData.json");
  return json::parse(in);
}

// One entry of a world's Buildings list, in the form the saved record uses. The level is not
// derived from the id, so a caller that asks for residential_3 must pass level 3 as well.
json House(const std::string& id, int entityId, int x, int y, int world = 0, int level = 0) {
  return {{"BuildingId", id}, {"EntityId", entityId}, {"GridPosition", {{"x", x}, {"y", y}}}, {"IsCrate", false},
          {"Level", level}, {"Type", 1}, {"WorldType", world}};
}

// Level-0 houses on every cell the first world opens at level 0 (x 1..4, y 3..4).
json FullFirstWorld() {
  // Eight houses with entity ids 0 to 7, row by row. The last one is at (4, 4), and the reward
  // test relies on that when it erases the last entry to free a single cell.
  json houses = json::array();
  int id = 0;
  for (int y = 3; y <= 4; ++y) {
    for (int x = 1; x <= 4; ++x) houses.push_back(House("residential_0", id++, x, y));
  }
  return houses;
}

// Runs the real game scene on a temporary preferences file. A test prepares a record, calls Start
// once, opens the shop and then calls the shop controller directly. Results are read from three
// places: the live game data, the texts published to GameDataContext, and the record in the store.
// The pointers below are empty until Start has run, so no helper that uses them may be called
// earlier.
class ShopInGame : public ::testing::Test {
 protected:
  // AdsManager is shared by the whole process, so the plugin is taken out again; otherwise the
  // next test would begin with this one's plugin still installed.
  ~ShopInGame() override { AdsManager::Instance().SetPlugin(nullptr); }

  // The game from `record`, with the tutorial done and the device clock at kStartUtc; `editBuildings`
  // changes the building catalogue of a copy of the resources.
  void Start(const json& record, const std::function<void(json& buildings)>& editBuildings = {}) {
    std::filesystem::path resources = "resources";
    // Without an edit the shipped resources are used directly, which spares the work of building a
    // linked copy.
    if (editBuildings) resources = EditedResources(editBuildings);
    auto opened = platform::PreferencesStore::Open(data.Path() / "preferences.db");
    {
      // Writes the starting state before the engine exists, so the game finds it as an ordinary
      // earlier session. The service works on the store through its adapter, and the block ends it
      // before the store is moved into the engine.
      PersistencyService saved({std::make_shared<PlayerPrefsAdapter>(*opened.store, false, "")});
      saved.Awake();
      saved.SetBool("Stepfff", true, false);
      saved.SetBool("TapUICrate", true, false);
      saved.SetBool("Shop", true, false);
      saved.SetString("Data/defaultPlayerData", record.dump(), false);
      saved.PersistData();
    }
    backend = std::make_unique<platform::HeadlessBackend>(platform::Vector2{1080, 1920});
    // The recording wrapper goes on only now, so the commit that wrote the starting state is not
    // in the list. Commits made while the game starts can be, which is why tests that inspect the
    // list clear it first.
    engine = std::make_unique<platform::Engine>(
        platform::EngineConfig{resources, 3, {1080, 1920}},
        std::make_unique<CommitRecordingStore>(std::move(opened.store), commits));
    // Set before the scene is built, so that start-up code reading the device clock already sees
    // the fixed time. Expected times, such as the end of the gift box wait, are computed from the
    // same constant.
    clock = &engine->clock.UseManualDeviceClock(kStartUtc);
    app = std::make_unique<platform::Application>(*engine, *backend);
    main = &BuildGameScene(*engine);
    plugin = std::make_shared<RecordingAdPlugin>();
    AdsManager::Instance().SetPlugin(plugin);
    // Crates arrive only from the shop in these tests.
    CrateSpawnController::Pause = true;
    // Lets the newly built scene start and update before the test touches it.
    Frames(2);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->RunFrame(1.0 / 60.0);
  }
  // Links to every shipped resource but the building catalogue, which is an edited copy.
  std::filesystem::path EditedResources(const std::function<void(json&)>& edit) {
    namespace fs = std::filesystem;
    const fs::path root = data.Path() / "resources";
    // Made absolute because a relative link target would be resolved from the directory of the
    // link, not from the working directory.
    const fs::path shipped = fs::absolute("resources");
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(shipped)) {
      const fs::path target = root / fs::relative(entry.path(), shipped);
      if (entry.is_directory()) {
        fs::create_directories(target);
      } else {
        fs::create_directories(target.parent_path());
        fs::create_symlink(entry.path(), target);
      }
    }
    const fs::path catalogue = root / "Data/Squishys/squishy_data.json";
    std::ifstream in(catalogue);
    json buildings = json::parse(in);
    in.close();
    // The link must go before the edited catalogue is written: opening it for output would follow
    // the link and overwrite the shipped file.
    fs::remove(catalogue);
    edit(buildings);
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // the engine reads the file.
    std::ofstream(catalogue) << buildings.dump();
    return root;
  }

  ShopPanelController& Shop() { return *main->GetShopPanelController(); }
  DataProvider& Data() { return *main->GetDataProvider(); }
  QuenbyNavigationController& Views() { return *main->GetNavigationController(); }
  // The enum value is the index into the list of worlds, so the two must keep the same order.
  World& WorldOf(WorldType type) { return *Main::Worlds()[static_cast<std::size_t>(type)]; }

  // Pushes the displayed world's shop and lets the list place and collect its items.
  void OpenShop() {
    // The view follows the active world, so a test that wants the second shop must switch worlds
    // before calling this.
    Views().PushView(World::ActiveWorld() == WorldType::First ? "shop_panel_view" : "shop_panel_view_Second", false);
    Frames(2);
  }
  ShopItemController& Item(std::size_t index) {
    const auto& items = Shop().CurrentPanel()->Items();
    // EXPECT_LT records a bad index but does not stop the helper; at() then throws instead of
    // reading past the end. The index counts the items of the tab now shown, so it means another
    // building after a tab change.
    EXPECT_LT(index, items.size());
    return *items.at(index);
  }
  // Gives an empty string both for a key that was not published and for a value that is not text,
  // so a comparison with "" cannot tell these apart.
  std::string Published(const std::string& key) {
    const DataValue value = GameDataContext::Instance().GetValue(key);
    const std::string* text = value.TryGet<std::string>();
    return text != nullptr ? *text : std::string();
  }
  // Each item publishes below its own context path: field "state" of item 0 is read from that
  // item's path followed by ".state".
  std::string ItemValue(std::size_t index, const std::string& field) {
    return Published(Item(index).ContextPath() + "." + field);
  }
  std::vector<GameEntity*> Crates(WorldType type) { return WorldOf(type).GetAllCrateEntities(); }
  bool InfoShows(const std::string& title, const std::string& text) {
    // The texts alone would not do, since they can remain published from an earlier message; the
    // panel must be in the view stack too.
    return Views().IsViewInStack("info_panel") && Published("ui.popup.info.title") == title &&
           Published("ui.popup.info.description") == text;
  }
  // The record as stored in the preferences (what a restart would read).
  json Saved() {
    // Read through the database instead of the live player data, so a change that was made in
    // memory but not stored shows up as a difference.
    return json::parse(Data().Database()->GetString("Data/defaultPlayerData", "{}"));
  }
  // Takes the record as an argument so that it serves both the current store and an old commit. An
  // entry without IsCrate counts as a house. The record must contain the world asked for, as
  // indexing a const json does not add missing keys.
  static json SavedCrates(const json& record, int world) {
    json out = json::array();
    for (const json& b : record["NewWorldData"][world]["Buildings"]) {
      if (b.value("IsCrate", false)) out.push_back(b);
    }
    return out;
  }

  // Members are destroyed from the last to the first: the application before the engine and
  // backend it was built from, the engine and its recording store before the commit list the store
  // writes to, and the temporary directory after all of them.
  testing_support::TempDir data;
  std::vector<std::string> commits;  // the player record at each commit of the store
  std::unique_ptr<platform::HeadlessBackend> backend;
  std::unique_ptr<platform::Engine> engine;
  std::unique_ptr<platform::Application> app;
  // Borrowed from the engine's clock, as main below is borrowed from the scene; neither is freed
  // here.
  platform::ManualClockSource* clock = nullptr;
  std::shared_ptr<RecordingAdPlugin> plugin;
  Main* main = nullptr;
};

// ---- buying ---------------------------------------------------------------------------------

struct PurchaseCase {
  // Also becomes the suffix of the test's name, so it may hold only characters that GoogleTest
  // accepts there.
  const char* what;
  WorldType world;
  const char* buildingId;
  double gold;
  double goldAfter;
  // Compared as the formatted text shown on the item, not as a number: 1730 reads "1.73k".
  const char* priceAfter;
  const char* crateId;
};
// GoogleTest finds this by argument type and prints the case's name instead of its raw bytes.
void PrintTo(const PurchaseCase& c, std::ostream* os) { *os << c.what; }


// ShopInGame is a plain fixture, so the parameter comes from the separate WithParamInterface base.
// That lets plain and parameterised tests share one set of helpers.
class ShopPurchase : public ShopInGame, public ::testing::WithParamInterface<PurchaseCase> {
 protected:
  // The case's gold in its world, the first two houses of both worlds discovered, that world shown
  // with its shop open.
  void StartInShop(const PurchaseCase& c) {
    json record = DefaultRecord();
    record["NewWorldData"][static_cast<int>(c.world)]["Currency"] = c.gold;
    // The list replaces the shipped one. With these ids the first item of either shop is open, so
    // gold alone decides whether it can be bought.
    record["unlockedBuildingIds"] = {"residential_0", "residential_1", "sunset_residential_0", "sunset_residential_1"};
    // The second world opens at real level 7 of the first.
    if (c.world == WorldType::Second) record["NewWorldData"][0]["Exp"] = 13000;
    Start(record);
    // Must come before OpenShop, which picks the view by the active world.
    if (c.world == WorldType::Second) World::SetActiveWorld(WorldType::Second);
    OpenShop();
  }
};

TEST_P(ShopPurchase, SpendsTheGoldDropsTheCrateRaisesThePriceAndSavesAtOnce) {
  const PurchaseCase& c = GetParam();
  const int w = static_cast<int>(c.world);
  StartInShop(c);
  // The gold and prices of the case belong to this building, so the test stops here if the list
  // begins with another one.
  ASSERT_EQ(Item(0).BuildingId(), c.buildingId);
  EXPECT_EQ(ItemValue(0, "state"), "purchasable");

  Shop().OnShopItemClicked(Item(0));

  // 2000 - 1500 leaves 500 in the first world and 3000 - 2500 leaves 500 in the second, below the
  // old price as well as the raised one.
  EXPECT_DOUBLE_EQ(Data().GetPlayerSoftCurrency(c.world), c.goldAfter);
  const auto crates = Crates(c.world);
  // An assertion that stops the test, because the next lines index the first crate.
  ASSERT_EQ(crates.size(), 1u);
  EXPECT_EQ(crates[0]->crate().buildingData.id, c.buildingId);
  EXPECT_EQ(crates[0]->crate().crateId, c.crateId);
  EXPECT_TRUE(crates[0]->crate().wasPurchased);
  EXPECT_EQ(ItemValue(0, "shopCost"), c.priceAfter);
  EXPECT_EQ(ItemValue(0, "state"), "unlockedNotPurchasable") << "the rest of the gold no longer covers it";
  // Saved in the same call, while the crate is still falling.
  const json saved = Saved();
  EXPECT_DOUBLE_EQ(saved["NewWorldData"][w]["Currency"].get<double>(), c.goldAfter);
  EXPECT_EQ(saved["buildingPurchaseCount"][c.buildingId], 1);
  ASSERT_EQ(SavedCrates(saved, w).size(), 1u);
  EXPECT_EQ(SavedCrates(saved, w)[0]["CrateId"], c.crateId);
  // A purchase that succeeds opens no message; the info panel is for refusals and gifts.
  EXPECT_FALSE(Views().IsViewInStack("info_panel"));
}

// A kill may come after any commit: each one holds the purchase whole (gold spent, crate on the
// grid, price raised) or not at all, never the gold without the crate nor the crate without the
// raised price.
TEST_P(ShopPurchase, EveryCommitHoldsThePurchaseWholeOrNotAtAll) {
  const PurchaseCase& c = GetParam();
  const int w = static_cast<int>(c.world);
  StartInShop(c);
  // Drops the commits made by starting the game and opening the shop, leaving those that the click
  // causes.
  commits.clear();

  Shop().OnShopItemClicked(Item(0));

  // The loop below would pass without checking anything if the click had saved nothing.
  ASSERT_FALSE(commits.empty()) << "the purchase is saved at once";
  for (std::size_t i = 0; i < commits.size(); ++i) {
    SCOPED_TRACE("commit " + std::to_string(i));
    const json saved = json::parse(commits[i]);
    // Exact comparison is fine here: the amounts are whole numbers, which a double holds and the
    // JSON text returns unchanged.
    const double gold = saved["NewWorldData"][w]["Currency"].get<double>();
    const std::size_t crates = SavedCrates(saved, w).size();
    // A building never bought may have no entry yet, which counts as zero purchases.
    const int count = saved["buildingPurchaseCount"].value(c.buildingId, 0);
    // The three values must agree on one side of the purchase. Gold 500 with no crate, for
    // example, matches neither line and fails for that commit.
    const bool before = gold == c.gold && crates == 0 && count == 0;
    const bool after = gold == c.goldAfter && crates == 1 && count == 1;
    EXPECT_TRUE(before || after) << "gold " << gold << ", crates " << crates << ", purchase count " << count;
  }
}

// Each case runs through both tests above, so either world is checked for the result and for its
// commits.
INSTANTIATE_TEST_SUITE_P(
    BothWorlds, ShopPurchase,
    ::testing::Values(PurchaseCase{"First", WorldType::First, "residential_1", 2000, 500, "1.73k",
                                   "crate_normal_residential"},
                      PurchaseCase{"Second", WorldType::Second, "sunset_residential_1", 3000, 500, "2.8k",
                                   "crate_normal_residential_sunset"}),
    [](const auto& param) { return std::string(param.param.what); });

struct RefusalCase {
  const char* what;
  double gold;
  // True puts a house on each of the eight open cells, so a crate has nowhere to land.
  bool fullGrid;
  const char* message;
};
void PrintTo(const RefusalCase& c, std::ostream* os) { *os << c.what; }


class ShopRefusal : public ShopInGame, public ::testing::WithParamInterface<RefusalCase> {};

TEST_P(ShopRefusal, ShowsWhyOnTheInfoPanelAndSpendsNothing) {
  const RefusalCase& c = GetParam();
  json record = DefaultRecord();
  record["NewWorldData"][0]["Currency"] = c.gold;
  if (c.fullGrid) record["NewWorldData"][0]["Buildings"] = FullFirstWorld();
  Start(record);
  OpenShop();
  const std::size_t cratesBefore = Crates(WorldType::First).size();
  const double goldBefore = Data().GetPlayerSoftCurrency(WorldType::First);
  InfoPanelController* info = InfoPanelController::Instance();
  ASSERT_NE(info, nullptr);
  bool staleHandlerRan = false;
  // Stands for a handler that an earlier user of the shared info panel left behind. The shop's
  // message must not inherit it, or closing that message would run an action meant for another
  // one.
  info->AddCloseEventHandler([&staleHandlerRan] { staleHandlerRan = true; });

  Shop().OnShopItemClicked(Item(0));

  EXPECT_TRUE(InfoShows("SORRY!", c.message));
  // The panel has to be closed before the flag is checked, because closing is the moment at which
  // a leftover handler would run.
  info->OnPanelClose();
  EXPECT_FALSE(staleHandlerRan) << "a handler an earlier message left never runs when the shop's message closes";
  EXPECT_EQ(Published("ui.popup.info.title.img"), "off");
  EXPECT_DOUBLE_EQ(Data().GetPlayerSoftCurrency(WorldType::First), goldBefore);
  EXPECT_EQ(Crates(WorldType::First).size(), cratesBefore);
  // The price is unchanged too, so a refused click is not counted as a purchase.
  EXPECT_EQ(ItemValue(0, "shopCost"), "1.5k");
}

// 1499.99 is just under the price of 1500. The last case lacks both space and gold and expects the
// message about space, which fixes the order of the two reasons.
INSTANTIATE_TEST_SUITE_P(Refusals, ShopRefusal,
                         ::testing::Values(RefusalCase{"TooLittleGold", 1499.99, false, "NOT ENOUGH GOLD!"},
                                           RefusalCase{"FullGridWithGold", 5000, true, "NOT ENOUGH SPACE!"},
                                           RefusalCase{"FullGridWithoutGold", 10, true, "NOT ENOUGH SPACE!"}),
                         [](const auto& param) { return std::string(param.param.what); });

TEST_F(ShopInGame, AnUndiscoveredBuildingCannotBeBought) {
  json record = DefaultRecord();
  // Far more than any price in these tests asks, so only the missing discovery can be what stops
  // the purchase.
  record["NewWorldData"][0]["Currency"] = 1e9;
  Start(record);
  OpenShop();
  ASSERT_EQ(Item(1).BuildingId(), "residential_2");
  EXPECT_EQ(ItemValue(1, "state"), "locked");
  EXPECT_EQ(ItemValue(1, "unlockText"), "Needs a Garden Bungalow");

  Shop().OnShopItemClicked(Item(1));

  EXPECT_TRUE(Crates(WorldType::First).empty());
  EXPECT_DOUBLE_EQ(Data().GetPlayerSoftCurrency(WorldType::First), 1e9);
  // Unlike too little gold or a full grid, a locked item is refused without a message.
  EXPECT_FALSE(Views().IsViewInStack("info_panel"));
}

// ---- the rewarded item ----------------------------------------------------------------------

struct RewardCase {
  // The last field is the expected outcome, and the other two are what happens between the request
  // and its answer.
  const char* what;
  bool watched;
  bool gridFillsDuringTheVideo;
  bool granted;
};
void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.what; }


class ShopReward : public ShopInGame, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(ShopReward, GrantsTheCrateOnlyForAWatchedVideoWithRoomForIt) {
  const RewardCase& c = GetParam();
  json record = DefaultRecord();
  json houses = FullFirstWorld();
  // Seven houses on eight cells: the video may be asked for, and a single crate is enough to fill
  // the grid while it plays.
  houses.erase(houses.size() - 1);  // one free cell, at (4, 4)
  record["NewWorldData"][0]["Buildings"] = houses;
  Start(record);
  OpenShop();
  // This only requests the video. The crate, the raised price and the next offer depend on the
  // callback sent further down.
  Shop().OnShopRewardedClicked(Item(0));
  ASSERT_EQ(plugin->videos, 1);
  if (c.gridFillsDuringTheVideo) {
    // Something else takes the last cell while the video plays.
    const BuildingVO* house = Data().GetBuildingById("residential_0");
    // Its success also proves that one cell was free. From here on the reward has no room,
    // although there was room when the video was requested.
    ASSERT_TRUE(WorldOf(WorldType::First).CrateSpawnController->SpawnCrate(*house, true, "crate_normal_residential", false));
  }
  // Counted after the other crate has landed, so the difference measured below is the reward's
  // alone.
  const std::size_t cratesBefore = Crates(WorldType::First).size();
  const double goldBefore = Data().GetPlayerSoftCurrency(WorldType::First);

  if (c.watched) {
    AdsManager::Instance().RewardedVideoCallBackSucc();
  } else {
    AdsManager::Instance().RewardedVideoCallBackFail();
  }

  // The flag is static and must be cleared by either answer, or it would stay set for the rest of
  // the session.
  EXPECT_FALSE(ShopPanelController::IsWatchingRewardingVideo);
  const PlayerData& player = Data().GetPlayerData();
  EXPECT_EQ(Crates(WorldType::First).size(), cratesBefore + (c.granted ? 1 : 0));
  // A rewarded crate raises the price exactly as a paid one does, from 1500 to 1730, though it
  // costs no gold.
  EXPECT_EQ(Data().GetPurchaseCostOfBuildingId("residential_1"), c.granted ? 1730.0f : 1500.0f);
  // The offer moves on and its time is set only when the crate was really given, so a failed video
  // or a full grid leaves the player the same offer.
  EXPECT_EQ(player.WorldData(WorldType::First).RewardedState(), c.granted ? 1 : 0);
  EXPECT_EQ(player.WorldData(WorldType::First).RewardedVideoTime() > 0, c.granted);
  EXPECT_DOUBLE_EQ(Data().GetPlayerSoftCurrency(WorldType::First), goldBefore) << "a video costs no gold";
  if (c.granted) {
    // In the granted case the grid held only houses before, so the last crate is the rewarded one.
    // Its crate id differs from that of a bought crate, while the building is the one on the item.
    const GameEntity* crate = Crates(WorldType::First).back();
    EXPECT_EQ(crate->crate().crateId, "movie_box_spawn");
    EXPECT_EQ(crate->crate().buildingData.id, "residential_1");
  }
  // A failed video ends silently. Only a watched one that finds no room has to explain why nothing
  // came.
  EXPECT_EQ(InfoShows("SORRY!", "NOT ENOUGH SPACE!"), c.watched && c.gridFillsDuringTheVideo);
}

// As for a purchase: every commit holds the rewarded crate with the raised price and the next offer,
// or none of them.
TEST_F(ShopInGame, EveryCommitHoldsTheRewardedCrateWithItsRaisedPriceOrNeither) {
  Start(DefaultRecord());
  OpenShop();
  Shop().OnShopRewardedClicked(Item(0));
  ASSERT_EQ(plugin->videos, 1);
  // Cleared after the request, so that only commits made by the answer are examined.
  commits.clear();

  AdsManager::Instance().RewardedVideoCallBackSucc();

  ASSERT_FALSE(commits.empty()) << "the reward is saved at once";
  for (std::size_t i = 0; i < commits.size(); ++i) {
    SCOPED_TRACE("commit " + std::to_string(i));
    const json saved = json::parse(commits[i]);
    const std::size_t crates = SavedCrates(saved, 0).size();
    const int count = saved["buildingPurchaseCount"].value("residential_1", 0);
    const int offer = saved["NewWorldData"][0]["RewardedState"].get<int>();
    // The offer number stands where the gold stood in the purchase test, as a video spends none:
    // 0, 0, 0 before and 1, 1, 1 after.
    const bool before = crates == 0 && count == 0 && offer == 0;
    const bool after = crates == 1 && count == 1 && offer == 1;
    EXPECT_TRUE(before || after) << "crates " << crates << ", purchase count " << count << ", offer " << offer;
  }
  // The loop would also accept commits that all show the state before the reward, so the last one
  // is required to hold the crate.
  EXPECT_EQ(SavedCrates(json::parse(commits.back()), 0).size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Answers, ShopReward,
                         ::testing::Values(RewardCase{"Watched", true, false, true},
                                           RewardCase{"Failed", false, false, false},
                                           RewardCase{"WatchedButTheGridFilled", true, true, false}),
                         [](const auto& param) { return std::string(param.param.what); });

TEST_F(ShopInGame, AFullGridRefusesTheVideoBeforeAskingForIt) {
  json record = DefaultRecord();
  record["NewWorldData"][0]["Buildings"] = FullFirstWorld();
  Start(record);
  OpenShop();
  Shop().OnShopRewardedClicked(Item(0));
  // The player must not watch a video for a crate that cannot land, so the check for room comes
  // before the request as well as after the answer.
  EXPECT_EQ(plugin->videos, 0);
  EXPECT_TRUE(InfoShows("SORRY!", "NOT ENOUGH SPACE!"));
}

// ---- the gift box ---------------------------------------------------------------------------

TEST_F(ShopInGame, TheGiftBoxIsFreeEveryTwoHoursPerWorldAndAClockMovedBackNeverLengthensTheWait) {
  Start(DefaultRecord());
  OpenShop();
  GiftBoxReplenishController& gift = *WorldOf(WorldType::First).GiftBoxReplenishController.Get();
  // A record that has no claim yet counts as ready, so a new player gets the first box without
  // waiting.
  EXPECT_TRUE(gift.ReadyForClaim()) << "never claimed";
  EXPECT_EQ(Published("ui.popup.mysteryBox.purchaseTime"), "FREE");

  Shop().OnMysteryBoxClicked();
  auto crates = Crates(WorldType::First);
  ASSERT_EQ(crates.size(), 1u);
  EXPECT_EQ(crates[0]->crate().crateId, "mystery_box_shop");
  EXPECT_FALSE(crates[0]->crate().wasPurchased);
  EXPECT_TRUE(InfoShows("SUCCESS!", "You just received your free\ngift box. Come back\nlater for another!"));
  EXPECT_EQ(Published("ui.popup.info.title.img"), "onGift");
  EXPECT_TRUE(Data().GetPlayerData().HasGiftBefore());
  // What is stored is the moment the next box is due, in ticks, not the moment of the claim.
  EXPECT_EQ(Saved()["NewWorldData"][0]["MysteryBoxTime"], kStartUtc + 2 * platform::kTicksPerHour);
  EXPECT_TRUE(WorldOf(WorldType::Second).GiftBoxReplenishController->ReadyForClaim()) << "the worlds are apart";

  // The shifts add up. After the first two the clock is 7199 s past the claim, with 1 s left.
  // Three hours back puts it 3601 s before the claim, where the stored time would give 03:00:01;
  // the wait is held at two hours instead. From there two steps of an hour make the box ready.
  struct Step {
    const char* what;
    double shiftSeconds;  // device clock moved by
    bool ready;
    const char* shown;
  } steps[] = {
      {"one second after the claim", 1, false, "01:59:59"},
      {"a second before the two hours", 7198, false, "00:00:01"},
      {"the clock moved back three hours", -3 * 3600, false, "02:00:00"},
      {"an hour later", 3600, false, "01:00:00"},
      {"two hours after the clock went back", 3600, true, "FREE"},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    engine->clock.ShiftDeviceClock(step.shiftSeconds);
    // The text is published during a frame, so it would still show the old time right after the
    // shift.
    Frames(1);
    EXPECT_EQ(gift.ReadyForClaim(), step.ready);
    EXPECT_EQ(Published("ui.popup.mysteryBox.purchaseTime"), step.shown);
    if (!step.ready) {
      Shop().OnMysteryBoxClicked();
      EXPECT_EQ(Crates(WorldType::First).size(), 1u) << "a box not ready gives nothing";
    }
  }
  // The loop does not click in its last step, where the box is ready. The first box is still on
  // the grid, so a second one makes two crates.
  Shop().OnMysteryBoxClicked();
  EXPECT_EQ(Crates(WorldType::First).size(), 2u);
}

TEST_F(ShopInGame, AFullGridRefusesTheGiftEvenBeforeItIsReady) {
  json record = DefaultRecord();
  record["NewWorldData"][0]["Buildings"] = FullFirstWorld();
  // Due an hour after the start, so both reasons to refuse apply at once. The message about space
  // shows that room is checked first; with room on the grid, a click on a box that is not due adds
  // no crate.
  record["NewWorldData"][0]["MysteryBoxTime"] = kStartUtc + platform::kTicksPerHour;
  Start(record);
  OpenShop();
  EXPECT_FALSE(WorldOf(WorldType::First).GiftBoxReplenishController->ReadyForClaim());
  Shop().OnMysteryBoxClicked();
  EXPECT_TRUE(InfoShows("SORRY!", "NOT ENOUGH SPACE!"));
}

// ---- tabs, scrolling and closing ------------------------------------------------------------

TEST_F(ShopInGame, TheFirstOpeningScrollsToTheNewestItemsAfterASecondLaterOnesAtOnce) {
  json record = DefaultRecord();
  // Six open houses: levels 1..6, each discovered together with the next level up.
  record["unlockedBuildingIds"] = json::array();
  // Eight ids, levels 0 to 7. The items begin at level 1, and the item of level 7 stays closed
  // because level 8 is not discovered.
  for (int level = 0; level <= 7; ++level) record["unlockedBuildingIds"].push_back("residential_" + std::to_string(level));
  Start(record);
  platform::ScrollRect* list = Shop().CurrentPanel()->Scroller();
  ASSERT_NE(list, nullptr);
  OpenShop();
  // Two frames after opening, the one-second wait is still running and the list is at its top.
  EXPECT_FLOAT_EQ(list->Offset().y, 0.0f);
  // 70 frames are about 1.17 s, just past that wait.
  for (int i = 0; i < 70; ++i) app->RunFrame(1.0 / 60.0);
  EXPECT_FLOAT_EQ(list->Offset().y, 506.0f) << "(6 - 4) rows of 253";
  Views().CloseView("shop_panel_view", true);
  Frames(1);
  EXPECT_FLOAT_EQ(list->Offset().y, 0.0f) << "closing scrolls back";
  OpenShop();
  // OpenShop runs only two frames, far less than a second, so the delay must have been skipped.
  EXPECT_FLOAT_EQ(list->Offset().y, 506.0f) << "at once the second time";
}

TEST_F(ShopInGame, EachWorldHasItsOwnViewAndItsOwnFirstTimeScroll) {
  json record = DefaultRecord();
  record["NewWorldData"][0]["Exp"] = 13000;  // the second world is open
  record["unlockedBuildingIds"] = json::array();
  for (int level = 0; level <= 7; ++level) {
    record["unlockedBuildingIds"].push_back("residential_" + std::to_string(level));
    record["unlockedBuildingIds"].push_back("sunset_residential_" + std::to_string(level));
  }
  Start(record);
  // Both panels exist from the start, whichever world is shown, so their scrollers can be fetched
  // before either shop opens.
  platform::ScrollRect* first = Shop().Panel(WorldType::First)->Scroller();
  platform::ScrollRect* second = Shop().Panel(WorldType::Second)->Scroller();
  OpenShop();
  Frames(70);
  EXPECT_FLOAT_EQ(first->Offset().y, 506.0f);
  Shop().OnCloseButtonPressed();
  // Closing by the button takes some frames, so half a second passes before the worlds are
  // switched.
  Frames(30);

  World::SetActiveWorld(WorldType::Second);
  Frames(2);
  OpenShop();
  EXPECT_TRUE(Views().IsViewInStack("shop_panel_view_Second"));
  EXPECT_FALSE(Views().IsViewInStack("shop_panel_view"));
  EXPECT_EQ(Item(0).BuildingId(), "sunset_residential_1");
  // The first shop has already had its delayed scroll. An offset of 0 here shows that the memory
  // of it is kept per world and not shared.
  EXPECT_FLOAT_EQ(second->Offset().y, 0.0f) << "the second world waits a second the first time too";
  Frames(70);
  EXPECT_FLOAT_EQ(second->Offset().y, 506.0f);
}

TEST_F(ShopInGame, EachTabListsItsFamilyAndStaysForTheNextOpening) {
  json record = DefaultRecord();
  record["BetterCrateType"] = 2;  // TierThree hides the cheapest item of every tab
  Start(record);
  OpenShop();
  ShopPanelView& panel = *Shop().CurrentPanel();
  struct TabCase {
    BuildingType type;
    // Service comes again at the end, so the shop closes on a tab other than the residential one
    // and the reopening has something to remember. The residential tab begins at residential_2
    // because its cheapest item is hidden.
    const char* firstShown;
  } tabs[] = {{BuildingType::Commercial, "commercial_1"}, {BuildingType::Service, "service_1"},
              {BuildingType::Residential, "residential_2"}, {BuildingType::Service, "service_1"}};
  for (const TabCase& tab : tabs) {
    SCOPED_TRACE(tab.firstShown);
    // Switching the toggle on changes the tab as a press by the player would; the frame after it
    // lets the list place the items of the new family.
    panel.Tab(static_cast<int>(tab.type))->SetIsOn(true);
    Frames(1);
    EXPECT_EQ(Shop().CurrentTab(), tab.type);
    EXPECT_EQ(Item(0).BuildingId(), tab.firstShown);
    // No item in the list may be left without a building after the switch, whatever the length of
    // the previous tab.
    for (const ShopItemController* other : panel.Items()) EXPECT_NE(other->BuildingId(), "");
  }
  Shop().OnCloseButtonPressed();
  Frames(30);
  EXPECT_FALSE(Views().IsViewInStack("shop_panel_view"));
  OpenShop();
  EXPECT_EQ(Shop().CurrentTab(), BuildingType::Service);
  // The toggle is checked as well as the controller's value, so that the highlighted tab and the
  // listed items cannot disagree.
  EXPECT_TRUE(panel.Tab(static_cast<int>(BuildingType::Service))->IsOn());
  EXPECT_EQ(Item(0).BuildingId(), "service_1");
}

TEST_F(ShopInGame, PayoutsRefreshThePricesAndStatesOfTheTabShown) {
  json record = DefaultRecord();
  record["NewWorldData"][0]["Buildings"] = {House("residential_3", 0, 1, 3, 0, 3), House("residential_3", 1, 2, 3, 0, 3)};
  // commercial_0 is discovered, so only gold is missing for it; commercial_1 is not, and it must
  // stay locked however much gold comes in.
  record["unlockedBuildingIds"] = {"residential_0", "residential_1", "residential_2", "residential_3", "commercial_0"};
  Start(record);
  OpenShop();
  Shop().CurrentPanel()->Tab(static_cast<int>(BuildingType::Commercial))->SetIsOn(true);
  Frames(1);
  ASSERT_EQ(Item(0).BuildingId(), "commercial_0");
  EXPECT_EQ(ItemValue(0, "state"), "unlockedNotPurchasable");
  // Two Garden Bungalows pay 31.2 gold each every 5 s; the shop refreshes after the payouts.
  for (int i = 0; i < 60 * 50; ++i) app->RunFrame(1.0 / 60.0);
  ASSERT_GE(Data().GetPlayerSoftCurrency(WorldType::First), 542.0);
  // The residential tab was shown first. A refresh that took its prices from there would put a
  // wrong cost on this item.
  EXPECT_EQ(ItemValue(0, "shopCost"), "542") << "the commercial price, not the first house's";
  EXPECT_EQ(ItemValue(0, "state"), "purchasable");
  EXPECT_EQ(ItemValue(1, "state"), "locked");
}

TEST_F(ShopInGame, ATabWithNothingToShowStillLetsTheShopClose) {
  Start(DefaultRecord(), [](json& catalogue) {
    // With a zero base cost no building qualifies for the list, so the tab is empty. The edit goes
    // to the temporary copy of the catalogue only.
    for (json& building : catalogue["buildingData"]) building["baseUpgradeCost"] = 0.0;
  });
  OpenShop();
  Frames(5);
  EXPECT_EQ(Published("shop.items"), "");
  EXPECT_TRUE(Shop().CurrentPanel()->Items().empty());
  // Closing also resets the list and its items, so it has to work when there are none.
  Shop().OnCloseButtonPressed();
  Frames(30);
  EXPECT_FALSE(Views().IsViewInStack("shop_panel_view"));
}

TEST_F(ShopInGame, NewItemBadgesShowUntilTheShopCloses) {
  Start(DefaultRecord());
  OpenShop();
  // Only one building is passed as new, so the second item serves as the check that the badge is
  // not put on the whole list.
  Shop().UpdateNewShopBuildings({*Data().GetBuildingById("residential_1")}, WorldType::First);
  EXPECT_TRUE(Item(0).NewImageShown());
  EXPECT_FALSE(Item(1).NewImageShown());
  bool closed = false;
  Shop().ShopCloseHandler.Add([&closed] { closed = true; });
  Shop().OnCloseButtonPressed();
  // No frame runs after the button press: the close handlers and the removal of the badges both
  // belong to that call.
  EXPECT_TRUE(closed);
  EXPECT_FALSE(Item(0).NewImageShown());
}

TEST_F(ShopInGame, AnOpeningCreatesItemsOnceAndReusesThem) {
  Start(DefaultRecord());
  ListComponentBinding& list = *Shop().CurrentPanel()->List();
  OpenShop();
  const std::size_t built = list.BuiltCount();
  // Rules out a list that built nothing, for which the equal counts at the end would prove little.
  EXPECT_GT(built, 20u);
  Views().CloseView("shop_panel_view", true);
  Frames(1);
  // The tabs are changed while the shop is closed, and the second change returns to the first tab.
  // Neither change nor the new opening may build further items; the existing ones are filled
  // again.
  Shop().CurrentPanel()->Tab(static_cast<int>(BuildingType::Commercial))->SetIsOn(true);
  Shop().CurrentPanel()->Tab(static_cast<int>(BuildingType::Residential))->SetIsOn(true);
  OpenShop();
  EXPECT_EQ(list.BuiltCount(), built);
}

}  // namespace
