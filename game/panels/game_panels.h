#pragma once
// GamePanels: the general-purpose panels of the game scene, made once at start-up — info, error,
// warning, new building, settings, the winter event and its error, the three prestige panels and
// the bottom bar — with the prestige reset they lead to. Each controller registers with the
// navigation controller under its view id, and the buttons of its view are bound to its handlers
// here (each press also plays "buttonClicked"). A view the scene lacks leaves its buttons unbound;
// the controller still works.
//
// Buttons, by path under each view:
//   info_panel, error_panel, new_building_panel, event_error_panel
//                          Card/OkButton, Card/CloseButton (close; the info panel then runs its
//                          pending handler)
//   warning_panel          Card/AcceptButton (accept); Card/CancelButton, Card/CloseButton (cancel)
//   settings_panel         Card/Content/{Sound,Music,Notifications}/Switch (toggles);
//                          Card/DeleteDataButton (DataDeletionController, bound by Main);
//                          Card/CloseButton
//   event_panel            Card/OkButton (prize), Card/CloseButton
//   prestige_panel         (closes itself as it opens and asks through the warning panel)
//   prestige_accept_panel, prestige_info_panel
//                          Card/AcceptButton, Card/CloseButton
//   bottom_panel_view      Bar/CrateButton (the crate tap; the bar's other buttons are the
//                          navigation's)
//   the heads-up display   HUD/SettingsButton (opens settings_panel); HUD/PrestigeBadge/Button
//                          (opens prestige_info_panel; shown once a prestige is done)

#include <array>
#include <functional>
#include <memory>
#include <string_view>

#include "game/economy/prestige_reset.h"
#include "game/panels/bottom_panel_controller.h"
#include "game/panels/error_panel_controller.h"
#include "game/panels/info_panel_controller.h"
#include "game/ui/navigation_panel_views.h"
#include "game/panels/prestige_panel_controller.h"
#include "game/panels/prestige_result_controllers.h"
#include "game/panels/settings_panel_controller.h"
#include "game/panels/simple_panel_controllers.h"
#include "game/panels/warning_panel_controller.h"

class CameraSizeController;
class DataProvider;
class GameDataContext;
class ISoundPlayer;
class World;
class WorldManager;

class GamePanels {
 public:
  static constexpr std::string_view ClickSound = "buttonClicked";
  // Below the navigation controller's object.
  static constexpr std::string_view HudSettingsButton = "HUD/SettingsButton";
  static constexpr std::string_view HudPrestigeBadgeButton = "HUD/PrestigeBadge/Button";

  struct Services {
    UINavigationController& navigation;
    GameDataContext& context;
    ISoundPlayer& sounds;
    DataProvider& dataProvider;
    std::array<World*, 2> worlds;
    WorldManager& worldManager;
    CameraSizeController* cameras;
  };

  // Everything must outlive the panels.
  explicit GamePanels(const Services& services);
  ~GamePanels();
  GamePanels(const GamePanels&) = delete;
  GamePanels& operator=(const GamePanels&) = delete;

  IPanelViews& Views() { return views; }
  InfoPanelController& Info() { return info; }
  ErrorPanelController& Error() { return error; }
  WarningPanelController& Warning() { return warning; }
  NewBuildingPanelController& NewBuilding() { return newBuilding; }
  SettingsPanelController& Settings() { return settings; }
  EventPanelController& Event() { return event; }
  EventErrorPanelController& EventError() { return eventError; }
  PrestigeReset& Reset() { return reset; }
  PrestigePanelController& Prestige() { return prestige; }
  PrestigeAcceptController& PrestigeAccept() { return prestigeAccept; }
  PrestigeInfoController& PrestigeInfo() { return prestigeInfo; }
  BottomPanelController* BottomPanel() { return bottomPanel.get(); }

  // Binds a button of a registered view; logs when the view has no such button.
  void Bind(std::string_view viewId, std::string_view buttonPath, std::function<void()> handler);
  // Binds a toggle's changes the same way.
  void BindToggle(std::string_view viewId, std::string_view togglePath, std::function<void(bool)> handler);

 private:
  platform::SceneObject* Find(std::string_view viewId, std::string_view path) const;
  // A heads-up display button (path below the navigation controller's object) that opens a view;
  // nothing when the scene has no such button.
  void BindHudOpener(std::string_view buttonPath, std::string_view viewId);
  void MakeBottomPanel(DataProvider& dataProvider, GameDataContext& context, std::array<World*, 2> worlds);

  NavigationPanelViews views;
  ISoundPlayer& sounds;
  InfoPanelController& info;
  ErrorPanelController error;
  WarningPanelController& warning;
  NewBuildingPanelController newBuilding;
  SettingsPanelController settings;
  EventPanelController event;
  EventErrorPanelController eventError;
  PrestigeReset reset;
  PrestigePanelController prestige;
  PrestigeAcceptController prestigeAccept;
  PrestigeInfoController prestigeInfo;
  std::unique_ptr<BottomPanelController> bottomPanel;
};
