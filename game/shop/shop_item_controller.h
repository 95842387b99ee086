#pragma once
// ShopItemController: one row of the shop list, the root binding of the list item. Its context
// path is the item's entry ("shop.building_item.3"); the building it sells is the id published at
// that path + ".id". The row's widgets (price, picture, badge, the buy and reward buttons, the two
// currency icons) are its template's; how each state looks is the template's StateBinding.
//
// Its buttons raise OnClickedBuyEvent and OnClickedRewardEvent with the item; the view of its
// world subscribes the shop's handlers to them.
//
// Template form (registered as "ShopItemController"; object members are paths from the item root):
//   { "type": "ShopItemController", "path": "", "costText": "Price/Value", "buyButton": "BuyButton",
//     "rewardedButton": "RewardButton", "coin": "Price/Coin", "money": "Price/Money",
//     "newImage": "NewImage", "buildingImage": "Picture" }

#include <string>
#include <string_view>

#include "framework/binding/list_item_component_binding.h"
#include "framework/common/multicast_event.h"
#include "game/grid/world_type.h"
#include "platform/scene/object_ref.h"
#include "platform/scene/sprite.h"

namespace platform {
class TemplateLibrary;
}

class ShopItemController : public ListItemComponentBinding {
 public:
  static constexpr std::string_view TypeName = "ShopItemController";
  static void Register(platform::TemplateLibrary& templates);

  platform::ObjectRef costText;
  platform::ObjectRef buyButton;
  platform::ObjectRef rewardedButton;  // may be absent
  platform::ObjectRef coin;            // the first world's gold icon
  platform::ObjectRef money;           // the second world's currency icon
  platform::ObjectRef NewImage;        // the new-item badge
  platform::ObjectRef buildingImage;

  MulticastEvent<ShopItemController&> OnClickedBuyEvent;
  MulticastEvent<ShopItemController&> OnClickedRewardEvent;

  // Adds the buttons' click listeners (once).
  void Start() override;
  void OnClickedBuy() { OnClickedBuyEvent.Invoke(*this); }
  void OnClickedRewarded() { OnClickedRewardEvent.Invoke(*this); }

  // The building id published for this item, "" when there is none.
  std::string BuildingId() const;
  // Shows the world's currency icon.
  void ShowCurrency(WorldType world);
  void ShowNewImage(bool shown);
  bool NewImageShown() const;
  // Sets the picture; a null sprite keeps the bound one.
  void UpdateBuildingImage(const platform::SpriteRef& sprite);

 private:
  bool listening = false;
};
