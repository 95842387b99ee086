/*
 * Runs the shop panels of both worlds: opening and closing, tabs, and crates obtained with gold, a
 * rewarded video or the gift box. One controller serves both views, and most actions ask
 * World::ActiveWorld() which view, crate spawner and gift box they apply to; a video reward
 * instead remembers the world it was asked in. Opening the view or pressing a tab publishes the
 * rows of the current building type to the game data context, and a clicked row is turned back
 * into a building through the id published there. Each way to get a crate checks for room before
 * anything is taken or granted.
 */
#include "game/shop/shop_panel_controller.h"

#include "framework/binding/list_component_binding.h"
#include "framework/services/i_sound_player.h"
#include "framework/ui/ui_navigation_controller.h"
#include "game/ads/ads_manager.h"
#include "game/data/crate_ids.h"
#include "game/data/data_provider.h"
#include "game/data/i_building_image_source.h"
#include "game/economy/gift_box_replenish_controller.h"
#include "game/economy/soft_currency_generation_controller.h"
#include "game/gameplay/crate_spawn_controller.h"
#include "game/panels/info_panel_controller.h"
#include "game/shop/shop_item_controller.h"
#include "game/shop/shop_panel_view.h"
#include "game/ui/game_data_context.h"
#include "game/ui/game_data_keys.h"
#include "game/worlds/world.h"
#include "platform/app/engine.h"
#include "platform/core/log.h"
#include "platform/ui/scroll_rect.h"
#include "platform/ui/toggle.h"

namespace {
// Views, worlds and first-time flags are all indexed by the WorldType value, so this order must
// match the enum: the constructor casts the index straight back to a WorldType.
constexpr std::array<std::string_view, 2> kViewIds{ShopPanelController::ViewId, ShopPanelController::ViewIdSecond};

std::size_t Index(WorldType world) { return static_cast<std::size_t>(world); }
}  // namespace

// Wires each shop view the scene has. A missing view is logged and skipped, which is why later
// code tests its panel for null. The alive token holds a pointer to this object and expires with
// it, so a video answer that comes too late can tell that the controller is gone.
ShopPanelController::ShopPanelController(GameDataContext& context, DataProvider& provider,
                                         std::array<World*, 2> worlds, UINavigationController& navigation,
                                         ISoundPlayer& sounds, AdsManager& adverts)
    : gameDataContext(context),
      dataProvider(provider),
      _worlds(worlds),
      navigationController(navigation),
      soundPlayer(sounds),
      ads(adverts),
      alive(std::make_shared<ShopPanelController*>(this)) {
  for (std::size_t i = 0; i < kViewIds.size(); ++i) {
    UIView* view = navigation.GetRegisteredViewById(kViewIds[i]);
    ShopPanelView* panel = view != nullptr ? view->Object().GetComponent<ShopPanelView>() : nullptr;
    if (panel == nullptr) {
      platform::LogWarning("ShopPanelController: the scene has no shop view \"" + std::string(kViewIds[i]) + "\"");
      continue;
    }
    _shopPanelViews[i] = panel;
    panel->SetWorld(static_cast<WorldType>(i));
    // The close button is ignored until rows have loaded. The owner argument is what lets the
    // destructor remove this handler again.
    panel->ShopItemsLoaded.Add([this](const std::vector<ShopItemController*>&) { _canClose = true; }, this);
    navigation.RegisterController(this, kViewIds[i]);
    panel->BindResidentialButtonHandler([this](bool isOn) { OnResidentialTabPressed(isOn); });
    panel->BindServicesButtonHandler([this](bool isOn) { OnServicesTabPressed(isOn); });
    panel->BindCommercialButtonHandler([this](bool isOn) { OnCommercialButtonPressed(isOn); });
    // From here on the click sounds before the handler runs, so even a refused press is heard. The
    // tab handlers above leave the sound to OnTabPressed, which plays it only when the tab
    // changes.
    panel->BindCloseButtonHandler([this] {
      PlayClick();
      OnCloseButtonPressed();
    });
    panel->BindOnItemClickedHandler([this](ShopItemController& item) {
      PlayClick();
      OnShopItemClicked(item);
    });
    panel->BindOnItemRewardedClickedHandler([this](ShopItemController& item) {
      PlayClick();
      OnShopRewardedClicked(item);
    });
    panel->BindOnMysterBoxClickedHandler([this] {
      PlayClick();
      OnMysteryBoxClicked();
    });
    panel->BindUpdateShopBuildings([this](ShopPanelView& shown) { UpdateItemPictures(shown); });
  }
  // The first world's starting offset serves as the rest position for both views: OnViewDisappear
  // resets whichever one is closing to it.
  if (_shopPanelViews[0] != nullptr) {
    if (platform::ScrollRect* scroller = _shopPanelViews[0]->Scroller()) scrollViewInitPos = scroller->Offset();
  }
}

// The load handlers and the delayed scroll both hold a raw pointer to this object, so they must be
// gone before it is.
ShopPanelController::~ShopPanelController() {
  for (ShopPanelView* panel : _shopPanelViews) {
    if (panel != nullptr) panel->ShopItemsLoaded.RemoveOwner(this);
  }
  platform::Engine::Current().delayedCalls.CancelAll(this);
}

// A world value outside the array gives null, like a world whose view is missing.
ShopPanelView* ShopPanelController::Panel(WorldType world) const {
  return Index(world) < _shopPanelViews.size() ? _shopPanelViews[Index(world)] : nullptr;
}

ShopPanelView* ShopPanelController::CurrentPanel() const { return Panel(World::ActiveWorld()); }

CrateSpawnController* ShopPanelController::GetCrateSpawnController() const {
  World* world = _worlds[Index(World::ActiveWorld())];
  return world != nullptr ? world->CrateSpawnController.Get() : nullptr;
}

GiftBoxReplenishController* ShopPanelController::GetGiftBoxReplenishController() const {
  World* world = _worlds[Index(World::ActiveWorld())];
  return world != nullptr ? world->GiftBoxReplenishController.Get() : nullptr;
}

// ---- opening and closing -------------------------------------------------------------------

void ShopPanelController::OnViewAppear() {
  const WorldType active = World::ActiveWorld();
  // Opening the shop counts as having seen the active world's new items, so that flag is cleared;
  // for the other world only the notification is hidden.
  for (World* world : _worlds) {
    if (world == nullptr || !world->SoftCurrGenController) continue;
    if (world->Type == active) {
      world->SoftCurrGenController->SetHasNewItemInShop(false);
    } else {
      world->SoftCurrGenController->HideShopNotification();
    }
  }
  gameDataContext.UpdateMysteryBoxData();
  if (ShopPanelView* panel = CurrentPanel()) panel->ShowTab(static_cast<int>(currentTab));
  // Publishes the rows afresh on every opening, since gold, unlocks or the active world may have
  // changed since the last one.
  UpdateTabData();
  if (GiftBoxReplenishController* gift = GetGiftBoxReplenishController(); gift != nullptr && CurrentPanel()) {
    gift->OnViewOpened(*CurrentPanel());
  }
  AdjustScroller();
  if (ShopPanelView* panel = CurrentPanel()) panel->UpdateShopBuildings();
}

void ShopPanelController::OnViewDisappear() {
  // A first-time scroll may still be waiting; left alone, it would move the list after the reset
  // below.
  platform::Engine::Current().delayedCalls.CancelAll(this);
  ShopPanelView* panel = CurrentPanel();
  if (panel != nullptr) {
    if (platform::ScrollRect* scroller = panel->Scroller()) {
      // Movement is stopped first, so that leftover momentum does not carry the list away from the
      // restored offset.
      scroller->StopMovement();
      scroller->SetOffset(scrollViewInitPos);
    }
  }
  if (GiftBoxReplenishController* gift = GetGiftBoxReplenishController()) gift->OnViewClosed();
  if (panel != nullptr) {
    // New-item badges last until the shop is closed; UpdateNewShopBuildings is what turns them on.
    for (ShopItemController* item : panel->Items()) item->ShowNewImage(false);
  }
  // Invoked last, so listeners find the scroller, the gift box and the badges already dealt with.
  ShopCloseHandler.Invoke();
}

void ShopPanelController::OnCloseButtonPressed() {
  if (!_canClose) return;
  navigationController.CloseView(kViewIds[Index(World::ActiveWorld())], false);
}

// ---- tabs ----------------------------------------------------------------------------------

void ShopPanelController::OnResidentialTabPressed(bool /*isOn*/) { OnTabPressed(BuildingType::Residential); }
void ShopPanelController::OnServicesTabPressed(bool /*isOn*/) { OnTabPressed(BuildingType::Service); }
void ShopPanelController::OnCommercialButtonPressed(bool /*isOn*/) { OnTabPressed(BuildingType::Commercial); }

void ShopPanelController::OnTabPressed(BuildingType type) {
  // A toggle group changes two toggles per press (one off, one on); only the one turned on
  // decides, so the tab shown is always the one pressed.
  ShopPanelView* panel = CurrentPanel();
  platform::Toggle* toggle = panel != nullptr ? panel->Tab(static_cast<int>(type)) : nullptr;
  // The toggle being switched off ends here. A view without this toggle has nothing to ask, so its
  // press is taken as a selection.
  if (toggle != nullptr && !toggle->IsOn()) return;
  // Compared before currentTab is overwritten: pressing the open tab again is silent, but still
  // republishes its rows.
  if (type != currentTab) PlayClick();
  currentTab = type;
  UpdateTabData();
}

// The rows are published first and their unlock texts second, under the same item indexes.
void ShopPanelController::UpdateTabData() {
  gameDataContext.UpdateAllShopDataForBuildingType(currentTab);
  PublishUnlockTexts(currentTab);
  // An empty list has no rows to load, so closing is allowed here instead of waiting for
  // ShopItemsLoaded.
  if (ListIsEmpty()) _canClose = true;
}

void ShopPanelController::PublishUnlockTexts(BuildingType type) {
  // The index in this list becomes the row number in the key, so the provider's order must match
  // the order in which the rows were published; otherwise a text would appear on another
  // building's row.
  const std::vector<const BuildingVO*> buildings = dataProvider.GetAllPurchasableBuildingsOfType(type, World::ActiveWorld());
  for (std::size_t i = 0; i < buildings.size(); ++i) {
    gameDataContext.SetValue(std::string(GameDataKeys::SHOP_BUILDING_ITEM) + "." + std::to_string(i) + "." +
                                 std::string(UnlockTextField),
                             DataValue(UnlockText(*buildings[i])));
  }
}

// Picks the row's hint in order of importance. An unmet purchase condition names the building it
// needs; if that building is not in the catalogue, the choice falls to the next test. A building
// not yet unlocked gets FindFirstText, and an unlocked one gets an empty text.
std::string ShopPanelController::UnlockText(const BuildingVO& building) const {
  if (!dataProvider.HasMetPurchaseConditionForBuildingId(building.id)) {
    const BuildingVO* condition = dataProvider.GetBuildingById(building.purchaseUnlockCondition);
    if (condition != nullptr) return std::string(NeedsText) + condition->displayName;
  }
  return dataProvider.IsBuildingUnlocked(building.id) ? std::string() : std::string(FindFirstText);
}

// A missing value, or one that is not a string, counts as an empty list.
bool ShopPanelController::ListIsEmpty() const {
  const DataValue value = gameDataContext.GetValue(GameDataKeys::SHOP_ITEMS);
  const std::string* list = value.TryGet<std::string>();
  return list == nullptr || list->empty();
}

// ---- buying --------------------------------------------------------------------------------

void ShopPanelController::ShowInfo(const char* title, const char* text, const char* image) {
  // Through the info panel's controller when the scene has one, so a close handler left pending by
  // an earlier message never runs when this one closes.
  if (InfoPanelController* info = InfoPanelController::Instance()) {
    info->Show(title, text, image);
    return;
  }
  // The message is set before the view is pushed, so the panel opens with this text and not the
  // previous one.
  gameDataContext.SetInfoPopup(title, text, image);
  navigationController.PushView(InfoPanelViewId, false);
}

void ShopPanelController::PlayClick() { soundPlayer.Play(ButtonSound); }

// Gate shared by the gold and video purchases. A locked or unknown building, or a world without a
// spawner, gives null silently; only a full grid tells the player why. A non-null result therefore
// also means that the active world has a spawner.
const BuildingVO* ShopPanelController::BuildingWithRoom(const ShopItemController& item) {
  const std::string id = item.BuildingId();
  if (!dataProvider.IsBuildingUnlocked(id)) return nullptr;
  const BuildingVO* building = dataProvider.GetBuildingById(id);
  CrateSpawnController* spawner = GetCrateSpawnController();
  if (building == nullptr || spawner == nullptr) return nullptr;
  if (!spawner->CanSpawnBuilding(*building, true)) {
    ShowInfo(SorryTitle, NotEnoughSpace, FailImage);
    return nullptr;
  }
  return building;
}

// Buys with gold in the order take, drop, save. Each failure leaves before the save, and a failed
// drop first returns what was taken.
void ShopPanelController::OnShopItemClicked(ShopItemController& item) {
  const BuildingVO* building = BuildingWithRoom(item);
  if (building == nullptr) return;
  // Needs no null test, because BuildingWithRoom has just found the same spawner.
  CrateSpawnController* spawner = GetCrateSpawnController();
  const std::string id = building->id;
  const WorldType world = World::ActiveWorld();
  // Read once and used again for the refund, so exactly the amount taken goes back.
  const float cost = dataProvider.GetPurchaseCostOfBuildingId(id);
  // Gold, count and crate change in memory first; the first write after them holds all three.
  if (!dataProvider.TakePurchase(cost, world, id)) {
    ShowInfo(SorryTitle, NotEnoughGold, FailImage);
    return;
  }
  const CrateVO* crate = dataProvider.GetCrateDataForBuildingType(*building);
  // A building without crate data of its own arrives in the normal residential crate.
  const std::string crateId = crate != nullptr ? crate->id : std::string(CrateIds::CRATE_NORMAL_RESIDENTIAL_ID);
  if (!spawner->SpawnCrate(*building, true, crateId, true)) {
    // The cell was checked a moment ago, so this is a catalogue fault; the gold goes back.
    dataProvider.ReturnPurchase(cost, world, id);
    ShowInfo(SorryTitle, NotEnoughSpace, FailImage);
    return;
  }
  dataProvider.PersistPlayerData();
  soundPlayer.Play(GoldSpendSound);
  // The purchase changed both the gold and the building's count, so the rows are published again.
  UpdateTabData();
}

void ShopPanelController::OnShopRewardedClicked(ShopItemController& item) {
  const BuildingVO* building = BuildingWithRoom(item);
  if (building == nullptr) return;
  const WorldType world = World::ActiveWorld();
  // The answer comes later, when the row may show another building or the player may be in the
  // other world. The id and world are therefore copied now, and the controller is reached only
  // through its token. An unwatched video grants nothing.
  ads.ShowRewardedVideo([token = std::weak_ptr<ShopPanelController*>(alive), id = building->id, world](bool watched) {
    auto held = token.lock();
    if (!held || !watched) return;
    (*held)->GrantRewardedBuilding(id, world);
  });
}

// Pays out a watched video in the world where the button was pressed. Everything is looked up and
// checked again, because the state seen at the press may no longer hold.
void ShopPanelController::GrantRewardedBuilding(const std::string& buildingId, WorldType worldType) {
  World* world = _worlds[Index(worldType)];
  const BuildingVO* building = dataProvider.GetBuildingById(buildingId);
  if (world == nullptr || !world->CrateSpawnController || building == nullptr) return;
  CrateSpawnController& spawner = *world->CrateSpawnController.Get();
  // The grid may have filled while the video played.
  if (!spawner.CanSpawnBuilding(*building, true)) {
    ShowInfo(SorryTitle, NotEnoughSpace, FailImage);
    return;
  }
  // Raised only while the purchase is booked and the crate dropped, and lowered again on both
  // outcomes. An early return added in between would leave it set.
  IsWatchingRewardingVideo = true;
  // The raised price and the next offer change in memory first, so the write that stores the crate
  // stores them too: a kill can never keep the crate at the old price. A reward is a purchase that
  // the video paid for.
  PlayerNewWorldData& rotation = dataProvider.GetPlayerData().WorldData(World::ActiveWorld());
  // Both values must be copied before NextPlayerRewardedState changes them, as a failed drop puts
  // them back.
  const std::int32_t stateBefore = rotation.RewardedState();
  const std::int64_t timeBefore = rotation.RewardedVideoTime();
  // At a price of 0 no gold moves, but the purchase still counts towards the building's next
  // price. The matching ReturnPurchase below also uses 0.
  dataProvider.TakePurchase(0.0, worldType, buildingId);
  gameDataContext.NextPlayerRewardedState();
  const bool dropped = spawner.SpawnCrate(*building, true, CrateIds::MOVIE_BOX_SPAWN_ID, true);
  if (!dropped) {
    // The cell was checked a moment ago, so this is a catalogue fault: the offer stays as it was.
    rotation.SetRewardedState(stateBefore);
    rotation.SetRewardedVideoTime(timeBefore);
    dataProvider.ReturnPurchase(0.0, worldType, buildingId);
  }
  IsWatchingRewardingVideo = false;
  if (!dropped) ShowInfo(SorryTitle, NotEnoughSpace, FailImage);
}

// Hands out the gift box. Room is checked before readiness, so a full grid is reported even while
// the gift is not ready; a gift that is not ready ends the press without a message.
void ShopPanelController::OnMysteryBoxClicked() {
  const BuildingVO* building = dataProvider.GetBuildingById(GiftBuildingId);
  CrateSpawnController* spawner = GetCrateSpawnController();
  GiftBoxReplenishController* gift = GetGiftBoxReplenishController();
  if (building == nullptr || spawner == nullptr || gift == nullptr) return;
  if (!spawner->CanSpawnBuilding(*building, true)) {
    ShowInfo(SorryTitle, NotEnoughSpace, FailImage);
    return;
  }
  if (!gift->ReadyForClaim()) return;
  // The crate drops before the claim, so a failed drop leaves the gift still claimable.
  if (!spawner->SpawnCrate(*building, true, CrateIds::GIFT_BOX_SHOP_ID, false)) {
    ShowInfo(SorryTitle, NotEnoughSpace, FailImage);
    return;
  }
  // Before the claim, which writes the record: the flag is saved with it.
  dataProvider.SetPlayerRewardedVideoFlag();
  gift->ClaimMisteryBox();
  gift->UpdateText(true);
  ShowInfo(GiftTitle, GiftText, GiftImage);
}

// ---- items ---------------------------------------------------------------------------------

void ShopPanelController::UpdateNewShopBuildings(const std::vector<BuildingVO>& newbuildings, WorldType world) {
  // Uses the world passed in, which need not be the active one. Badges are only switched on here;
  // rows that do not match keep their state.
  ShopPanelView* panel = Panel(world);
  if (panel == nullptr) return;
  for (ShopItemController* item : panel->Items()) {
    const std::string id = item->BuildingId();
    for (const BuildingVO& building : newbuildings) {
      if (building.id == id && building.worldType == world) item->ShowNewImage(true);
    }
  }
}

// Gives rows their shop pictures. Without an image source the rows keep the pictures they have.
void ShopPanelController::UpdateItemPictures(ShopPanelView& view) {
  if (buildingImages == nullptr) return;
  // Despite its name the call returns the buildings themselves. Only residential ones are asked
  // for, so a row of another type finds no match and keeps its bound picture.
  const std::vector<BuildingVO> open = gameDataContext.GetPurchasableBuildingsCount(BuildingType::Residential, view.World());
  for (ShopItemController* item : view.Items()) {
    const std::string id = item->BuildingId();
    for (const BuildingVO& building : open) {
      if (building.id == id && building.worldType == view.World()) item->UpdateBuildingImage(buildingImages->ImageOf(building));
    }
  }
}

// Scrolls so that the last available buildings come into view. With two more than ItemsInView, s
// is 2 and the offset is two ItemHeights; when all of them fit, nothing moves.
void ShopPanelController::AdjustScroller() {
  const WorldType world = World::ActiveWorld();
  const int n = gameDataContext.GetAvailableBuildingsCount(BuildingType::Residential, world);
  const int s = n - ItemsInView;
  if (s <= 0) return;
  const double delay = _isFirstTime[Index(world)] ? FirstScrollDelay : 0.0;
  // Cleared only once a scroll is really needed, so openings with a short list do not use up the
  // delayed first one.
  _isFirstTime[Index(world)] = false;
  // The world is captured, but its panel and scroller are looked up when the scroll runs, since
  // that may be after a delay.
  auto scroll = [this, world, s] {
    ShopPanelView* panel = Panel(world);
    platform::ScrollRect* scroller = panel != nullptr ? panel->Scroller() : nullptr;
    if (scroller == nullptr) return;
    scroller->StopMovement();
    scroller->SetOffset({0.0f, static_cast<float>(s) * ItemHeight});
  };
  if (delay <= 0.0) {
    scroll();
  } else {
    // The owner tag is what allows OnViewDisappear and the destructor to cancel this call, which
    // captures a raw pointer to the controller.
    platform::Engine::Current().delayedCalls.Add(delay, scroll, {.unscaled = true, .owner = this});
  }
}
