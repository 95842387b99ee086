#pragma once
// PrestigePanelController: the way into a prestige. The heads-up display's prestige button pushes
// "prestige_panel"; on appearing it closes itself at once and asks instead, through the warning
// panel, "YOU SURE!" / "This will reset your progress. Are you sure?" with "Restart!". Accepting
// runs the prestige reset; declining changes nothing.
//
// Availability: after every level change (and once at start) the prestige button shows exactly
// while either world's real level is at least prestige_rules::PrestigeLevel, and draws attention
// until the player has opened the prestige panel once (the stored flag "prestigeTutorial").

#include <functional>
#include <memory>
#include <string_view>

#include "framework/common/multicast_event.h"
#include "framework/ui/i_ui_controller.h"

class DataProvider;
class GameDataContext;
class IPanelViews;
class IPersistencyService;
class PrestigeReset;
class WarningPanelController;

class PrestigePanelController final : public IUIController {
 public:
  static constexpr std::string_view ViewId = "prestige_panel";
  static constexpr int MaxLevel = 20;
  static constexpr std::string_view WarningTitle = "YOU SURE!";
  static constexpr std::string_view WarningText = "This will reset your progress. Are you sure?";
  static constexpr std::string_view WarningAccept = "Restart!";
  static constexpr std::string_view PrestigeTutorialKey = "prestigeTutorial";

  // Everything must outlive the controller; it listens to the data provider's level changes.
  PrestigePanelController(IPanelViews& views, GameDataContext& context, DataProvider& dataProvider,
                          WarningPanelController& warning, PrestigeReset& reset);
  ~PrestigePanelController() override;
  PrestigePanelController(const PrestigePanelController&) = delete;
  PrestigePanelController& operator=(const PrestigePanelController&) = delete;

  // The stack tells the controller before the view is on it: the warning is shown once the push
  // is over (on the next frame, through the deferrer), so the prestige panel is closed by then and
  // never covers it.
  void OnViewAppear() override;
  void OnViewDisappear() override {}

  void OnLevelChanged(int oldlevel, int level, int worldtype);
  // The availability rule, published now.
  void PublishAvailability();
  void ShowWarningPopup();
  void OnDoIt();
  void OnClose();

  // Runs a step after the current push; by default a delayed call of 0 s on the engine's unscaled
  // clock (at once without an engine). Tests run it themselves.
  using Deferrer = std::function<void(std::function<void()>)>;
  void SetDeferrer(Deferrer d) { defer = std::move(d); }

  // Raised after a prestige has reset both worlds.
  MulticastEvent<> PrestigeDone;

 private:
  IPanelViews& views;
  GameDataContext& context;
  DataProvider& dataProvider;
  WarningPanelController& warning;
  PrestigeReset& reset;
  std::uint64_t levelListener = 0;
  Deferrer defer;
};
