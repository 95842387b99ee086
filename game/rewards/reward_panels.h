#pragma once
// RewardPanels: the reward and booster panels of the game scene, made once at start-up — the
// welcome-back panel and its confirmation, double production, faster crates, the mystery box roll
// and the diamond conversion. Each controller registers with the navigation controller under its
// view id, and every button of its view is bound to its handler here (each press also plays
// "buttonClicked"). A view the scene lacks leaves its buttons unbound; the controller still works.
//
// Buttons, by path under each view:
//   accumulated_currency_panel  Card/CloseButton, Card/CollectButton (close); Card/VideoButton
//                               (double); Card/ExtraCloseButton (decline the extra offer);
//                               Card/ExtraVideoButton (double again)
//   doubled_panel               Card/CloseButton, Card/CollectButton
//   double_gold_production_panel Card/CloseButton; Card/VideoButton
//   faster_crates_popup         Card/CloseButton; Card/VideoButton
//   mystery_panel               Card/CloseButton, Card/CollectButton (take the roll); Card/VideoButton
//                               (roll again)
//   diamond_panel               Card/CloseButton, Card/OkButton
// and, on the canvas, the heads-up display's double-production button (HudDoubleGoldButton),
// which opens its panel.

#include <array>
#include <functional>
#include <memory>
#include <string_view>

#include "game/rewards/accumulated_currency_panel_controller.h"
#include "game/rewards/diamond_panel_controller.h"
#include "game/rewards/double_gold_production_panel_controller.h"
#include "game/rewards/doubled_panel_controller.h"
#include "game/rewards/faster_crates_panel_controller.h"
#include "game/rewards/mystery_box_panel_controller.h"
#include "game/ui/navigation_panel_views.h"
#include "game/rewards/shop_picture_images.h"

class ISoundPlayer;
class FasterCratesController;
class StackableService;

class RewardPanels {
 public:
  static constexpr std::string_view ClickSound = "buttonClicked";
  static constexpr std::string_view HudDoubleGoldButton = "HUD/DoubleGold/Offer/Button";

  // Everything must outlive the panels.
  RewardPanels(UINavigationController& navigation, AdsManager& ads, GameDataContext& context, DataProvider& provider,
               StackableService& stackable, FasterCratesController& fasterCratesBooster, std::array<World*, 2> worlds, ISoundPlayer& sounds);

  AccumulatedCurrencyPanelController& Accumulated() { return accumulated; }
  DoubledPanelController& Doubled() { return doubled; }
  DoubleGoldProductionPanelController& DoubleGoldProduction() { return doubleGold; }
  FasterCratesPanelController& FasterCrates() { return fasterCrates; }
  MysteryBoxPanelController& MysteryBox() { return mystery; }
  DiamondPanelController& Diamond() { return diamond; }

 private:
  void Bind(std::string_view viewId, std::string_view buttonPath, std::function<void()> handler);

  NavigationPanelViews views;
  ISoundPlayer& sounds;
  ShopPictureImages pictures;
  AccumulatedCurrencyPanelController accumulated;
  DoubledPanelController doubled;
  DoubleGoldProductionPanelController doubleGold;
  FasterCratesPanelController fasterCrates;
  MysteryBoxPanelController mystery;
  DiamondPanelController diamond;
};
