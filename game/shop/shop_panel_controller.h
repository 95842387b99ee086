#pragma once
// ShopPanelController: the building shop, one controller for both worlds' shop views
// ("shop_panel_view" for the first world, "shop_panel_view_Second" for the second). The view of
// the displayed world is the current one.
//
// Opening (OnViewAppear): the new-item notices are taken down, the gift box entry and the current
// tab's list, prices and states are published, the displayed world's gift box starts its
// countdown, the list scrolls to the most advanced open items (after a second the first time a
// world's shop opens in a run, at once afterwards) and the items get their pictures.
//
// Buying (OnShopItemClicked), for a discovered building only: no free cell shows "NOT ENOUGH
// SPACE!", too little gold "NOT ENOUGH GOLD!" (both "SORRY!" on the info panel); otherwise the
// price is spent, a crate holding the building drops onto a free cell (saved with the city at
// once, before it lands), the purchase count rises (so does the next price), "goldSpend" plays and
// the tab is refreshed. Every step writes the player record, so a run killed at any point after a
// purchase has both the gold spent and the crate, or neither.
//
// Rewarded item (OnShopRewardedClicked): with a free cell, a rewarded video is requested; when it
// was watched the crate ("movie_box_spawn") drops, and only if it did drop does the purchase count
// rise and the offer rotation move on; a grid filled meanwhile shows "NOT ENOUGH SPACE!". A video
// that failed grants nothing. IsGranting is true while a reward is being granted.
//
// Gift box (OnMysteryBoxClicked): no free cell shows "NOT ENOUGH SPACE!"; a box that is not ready
// does nothing; otherwise the gift crate drops, the box is claimed and "SUCCESS!" shows.
//
// Closing: the close button closes the view once items were loaded, or the list was rebuilt
// empty (a tab or a better-crates tier with nothing to show), so the shop can always be closed.
// OnViewDisappear scrolls the list back, stops the countdown, hides every new-item badge and
// raises ShopCloseHandler.
//
// Buttons play "buttonClicked". Main thread only; one instance for the run.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/common/multicast_event.h"
#include "framework/ui/i_ui_controller.h"
#include "game/data/building_data.h"
#include "game/economy/i_rewarded_building_grant.h"
#include "game/economy/i_shop_tab.h"
#include "game/grid/building_type.h"
#include "game/grid/world_type.h"
#include "platform/core/vector.h"

class AdsManager;
class CrateSpawnController;
class DataProvider;
class GameDataContext;
class GiftBoxReplenishController;
class IBuildingImageSource;
class ISoundPlayer;
class ShopItemController;
class ShopPanelView;
class UINavigationController;
class World;

class ShopPanelController final : public IUIController, public IRewardedBuildingGrant, public IShopTab {
 public:
  static constexpr std::string_view ViewId = "shop_panel_view";
  static constexpr std::string_view ViewIdSecond = "shop_panel_view_Second";
  static constexpr std::string_view InfoPanelViewId = "info_panel";
  static constexpr const char* SorryTitle = "SORRY!";
  static constexpr const char* NotEnoughSpace = "NOT ENOUGH SPACE!";
  static constexpr const char* NotEnoughGold = "NOT ENOUGH GOLD!";
  static constexpr const char* FailImage = "off";
  static constexpr const char* GiftTitle = "SUCCESS!";
  static constexpr const char* GiftText = "You just received your free\ngift box. Come back\nlater for another!";
  static constexpr const char* GiftImage = "onGift";
  static constexpr const char* GiftBuildingId = "residential_0";
  static constexpr const char* GoldSpendSound = "goldSpend";
  static constexpr const char* ButtonSound = "buttonClicked";
  // Published per item beside the fields: what a locked item still needs.
  static constexpr std::string_view UnlockTextField = "unlockText";
  static constexpr const char* NeedsText = "Needs a ";
  static constexpr const char* FindFirstText = "Find one in a box first";
  static constexpr float ItemHeight = 253.0f;       // canvas units per row, spacing included
  static constexpr int ItemsInView = 4;             // rows the list shows without scrolling
  static constexpr double FirstScrollDelay = 1.0;   // seconds, the first opening per world

  // The worlds, the navigation controller, the sound player and the ad bridge must outlive the
  // controller. A view missing from the navigation controller is logged and skipped.
  ShopPanelController(GameDataContext& context, DataProvider& provider, std::array<World*, 2> worlds,
                      UINavigationController& navigation, ISoundPlayer& sounds, AdsManager& adverts);
  ~ShopPanelController() override;
  ShopPanelController(const ShopPanelController&) = delete;
  ShopPanelController& operator=(const ShopPanelController&) = delete;

  // The picture table for the items (by level and world); without one the bound pictures stay.
  void SetBuildingImages(const IBuildingImageSource& images) { buildingImages = &images; }

  void OnViewAppear() override;
  void OnViewDisappear() override;
  void OnCloseButtonPressed();
  void OnResidentialTabPressed(bool isOn);
  void OnServicesTabPressed(bool isOn);
  void OnCommercialButtonPressed(bool isOn);
  void UpdateTabData();
  void OnShopItemClicked(ShopItemController& item);
  void OnShopRewardedClicked(ShopItemController& item);
  void OnMysteryBoxClicked();
  // Shows the badge of every item of `world`'s view selling one of `newbuildings`.
  void UpdateNewShopBuildings(const std::vector<BuildingVO>& newbuildings, WorldType world);
  void AdjustScroller();

  bool IsGranting() const override { return IsWatchingRewardingVideo; }
  bool CanClose() const { return _canClose; }
  BuildingType CurrentTab() const { return currentTab; }
  BuildingType ShownTab() const override { return currentTab; }
  ShopPanelView* CurrentPanel() const;
  ShopPanelView* Panel(WorldType world) const;
  CrateSpawnController* GetCrateSpawnController() const;
  GiftBoxReplenishController* GetGiftBoxReplenishController() const;

  // Raised when the shop closes.
  MulticastEvent<> ShopCloseHandler;
  // True only while the reward of a shop video is being granted.
  static inline bool IsWatchingRewardingVideo = false;

 private:
  void OnTabPressed(BuildingType type);
  // The item's building when it is discovered and a cell is free for it; "NOT ENOUGH SPACE!" shows
  // when no cell is, and nothing happens for an undiscovered one.
  const BuildingVO* BuildingWithRoom(const ShopItemController& item);
  void ShowInfo(const char* title, const char* text, const char* image);
  void PlayClick();
  // Sets the pictures of the open residential items of the view's world.
  void UpdateItemPictures(ShopPanelView& view);
  // "<list entry>.unlockText" of every item of the tab: the building its purchase waits for, or
  // that it must be discovered first; "" once it can be bought.
  void PublishUnlockTexts(BuildingType type);
  std::string UnlockText(const BuildingVO& building) const;
  // Whether the shop list currently published is empty.
  bool ListIsEmpty() const;
  void GrantRewardedBuilding(const std::string& buildingId, WorldType world);

  GameDataContext& gameDataContext;
  DataProvider& dataProvider;
  std::array<World*, 2> _worlds;
  UINavigationController& navigationController;
  ISoundPlayer& soundPlayer;
  AdsManager& ads;
  const IBuildingImageSource* buildingImages = nullptr;
  std::array<ShopPanelView*, 2> _shopPanelViews{};
  BuildingType currentTab = BuildingType::Residential;
  platform::Vector2 scrollViewInitPos{};
  std::array<bool, 2> _isFirstTime{true, true};
  bool _canClose = false;
  // Answers of rewarded videos that arrive after the controller is gone grant nothing.
  std::shared_ptr<ShopPanelController*> alive;
};
