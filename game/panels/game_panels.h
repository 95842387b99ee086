#pragma once
// GamePanels: the general-purpose panels of the game scene, made once at start-up — the info,
// error and warning panels. Each controller registers with the navigation controller under its
// view id, and the buttons of its view are bound to its handlers here (each press also plays
// "buttonClicked"). A view the scene lacks leaves its buttons unbound; the controller still works.
//
// Buttons, by path under each view:
//   info_panel     Card/OkButton, Card/CloseButton (close, then the pending handler)
//   error_panel    Card/OkButton, Card/CloseButton
//   warning_panel  Card/AcceptButton (accept); Card/CancelButton, Card/CloseButton (cancel)

#include <functional>
#include <string_view>

#include "game/panels/error_panel_controller.h"
#include "game/panels/info_panel_controller.h"
#include "game/panels/navigation_panel_stack.h"
#include "game/panels/warning_panel_controller.h"

class GameDataContext;
class ISoundPlayer;

class GamePanels {
 public:
  static constexpr std::string_view ClickSound = "buttonClicked";

  // Everything must outlive the panels.
  GamePanels(UINavigationController& navigation, GameDataContext& context, ISoundPlayer& sounds);
  ~GamePanels();
  GamePanels(const GamePanels&) = delete;
  GamePanels& operator=(const GamePanels&) = delete;

  IPanelStack& Views() { return views; }
  InfoPanelController& Info() { return info; }
  ErrorPanelController& Error() { return error; }
  WarningPanelController& Warning() { return warning; }

  // Binds a button of a registered view; logs when the view has no such button.
  void Bind(std::string_view viewId, std::string_view buttonPath, std::function<void()> handler);

 private:
  NavigationPanelStack views;
  ISoundPlayer& sounds;
  InfoPanelController& info;
  ErrorPanelController error;
  WarningPanelController& warning;
};
