#pragma once
// ShopPanelView: the widgets of one world's shop view, on the view's root object beside its
// UIView. The shop controller binds its handlers here; the view forwards the tab toggles, the
// close and gift buttons, and every item's buy and reward buttons to them.
//
// Item list. When the list binding has placed its items (its items-created event, at the end of
// the frame of a non-empty rebuild) the view collects the ShopItemControllers under shopItemRoot,
// names each "Item<n>" by its list position, subscribes its two item handlers to each (once per
// item, also for pooled items), runs the item update and raises ShopItemsLoaded.
//
// Template form (registered as "ShopPanelView"; object members are paths from the view root):
//   { "type": "ShopPanelView", "residentialTabButton": "Card/Content/Tabs/ResidentialTab",
//     "servicesTabButton": "...", "commercialTabButton": "...", "closeButton": "Card/CloseButton",
//     "mysteryBoxButton": "...", "mysteryBoxCountDownButton": "...", "shopItemRoot": ".../Items",
//     "scrollViewContent": "Card/Content/List", "shopListComponentBinding": "Card/Content/List" }
// ("scrollViewContent" names the object with the ScrollRect.)

#include <functional>
#include <string_view>
#include <vector>

#include "framework/common/multicast_event.h"
#include "game/economy/i_gift_box_buttons.h"
#include "game/grid/world_type.h"
#include "game/shop/shop_item_controller.h"
#include "platform/core/vector.h"
#include "platform/scene/component.h"
#include "platform/scene/object_ref.h"

class ListComponentBinding;
class UIView;
namespace platform {
class ScrollRect;
class TemplateLibrary;
class Toggle;
}  // namespace platform

class ShopPanelView : public platform::Component, public IGiftBoxButtons {
 public:
  static constexpr std::string_view TypeName = "ShopPanelView";
  // Collected items are named "Item0", "Item1", ... in list order.
  static constexpr const char* ItemNamePrefix = "Item";
  static void Register(platform::TemplateLibrary& templates);

  platform::ObjectRef residentialTabButton;
  platform::ObjectRef servicesTabButton;
  platform::ObjectRef commercialTabButton;
  platform::ObjectRef closeButton;
  platform::ObjectRef mysteryBoxButton;
  platform::ObjectRef mysteryBoxCountDownButton;
  platform::ObjectRef shopItemRoot;
  platform::ObjectRef scrollViewContent;
  platform::ObjectRef shopListComponentBinding;

  // Raised after the items were collected, with them.
  MulticastEvent<const std::vector<ShopItemController*>&> ShopItemsLoaded;

  void Awake() override;

  void BindResidentialButtonHandler(std::function<void(bool)> handler);
  void BindServicesButtonHandler(std::function<void(bool)> handler);
  void BindCommercialButtonHandler(std::function<void(bool)> handler);
  void BindCloseButtonHandler(std::function<void()> handler);
  void BindOnMysterBoxClickedHandler(std::function<void()> handler);
  void BindOnItemClickedHandler(std::function<void(ShopItemController&)> handler) { onShopitemClicked = std::move(handler); }
  void BindOnItemRewardedClickedHandler(std::function<void(ShopItemController&)> handler) {
    onItemRewardButtonClicked = std::move(handler);
  }
  // Runs after every collection of the items (the shop sets the items' pictures there).
  void BindUpdateShopBuildings(std::function<void(ShopPanelView&)> handler) { updateShopBuildings = std::move(handler); }
  void OnItemBuyButtonClicked(ShopItemController& item);
  void OnItemRewardButtonClicked(ShopItemController& item);
  void UpdateShopBuildings();
  void OnShopItemsLoaded(const std::vector<ShopItemController*>& items) { ShopItemsLoaded.Invoke(items); }
  // Collects the items now (the list's items-created event does this).
  void CollectItems();

  // The gift button while the gift can be claimed, its countdown otherwise.
  void ShowGiftBoxButtons(bool readyForClaim) override;
  // Turns the tab toggle of the type on without raising its handler.
  void ShowTab(int buildingType);

  const std::vector<ShopItemController*>& Items() const { return shopItems; }
  UIView* View() const;
  platform::ScrollRect* Scroller() const;
  ListComponentBinding* List() const;
  platform::Toggle* Tab(int buildingType) const;
  WorldType World() const { return world; }
  void SetWorld(WorldType type) { world = type; }

 private:
  // Detach, then attach: an item is subscribed once however often it is collected.
  void AttachEventHandlers(ShopItemController& item);

  std::vector<ShopItemController*> shopItems;
  std::function<void(ShopItemController&)> onShopitemClicked;
  std::function<void(ShopItemController&)> onItemRewardButtonClicked;
  std::function<void(ShopPanelView&)> updateShopBuildings;
  WorldType world = WorldType::First;
};
