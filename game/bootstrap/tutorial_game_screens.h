#pragma once
// TutorialGameScreens: the tutorial's view of the game's screens — the navigation controller's
// stack (a panel shown, the discovery panel), its world-switch cool-down and the first world's
// double-production control on the binding context.

#include "game/tutorial/i_tutorial_game.h"
#include "game/ui/game_data_context.h"
#include "game/ui/quenby_navigation_controller.h"
#include "platform/scene/object_ref.h"

class TutorialGameScreens final : public ITutorialGame {
 public:
  static constexpr const char* NewBuildingPanelViewId = "new_building_panel";

  TutorialGameScreens(QuenbyNavigationController* nav, GameDataContext& gameData)
      : navigation(nav), context(gameData) {}

  bool IsShowingPanel() const override {
    const QuenbyNavigationController* nav = navigation.Get();
    return nav != nullptr && nav->IsShowingPanel();
  }
  bool HasDiscover() const override {
    const QuenbyNavigationController* nav = navigation.Get();
    return nav != nullptr && nav->IsViewInStack(NewBuildingPanelViewId);
  }
  void RestartCoolDown() override {
    if (QuenbyNavigationController* nav = navigation.Get()) nav->RestartCoolDown();
  }
  void EnableDoubleGoldProduction() override { context.UpdateDoubleGoldProductionActive(true, WorldType::First); }

 private:
  platform::ComponentRef<QuenbyNavigationController> navigation;
  GameDataContext& context;
};
