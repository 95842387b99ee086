#pragma once
// QuenbyNavigationController: the game's view stack. It is the framework's navigation controller
// with the game's table of views: every panel the game can open exists in the scene under one of
// ViewTable's ids (each its own template under Prefabs/UI/Views), registers itself when created
// and can be pushed and closed by id.
//
// OnStart runs once the start-up has its services. Today it only checks the scene against the
// table; the heads-up display's own buttons (shop, the two worlds, sound, prestige, the town-switch
// bonus, the faster-crates offer), world switching with its transition picture and interstitial,
// and closing the top view on a tap outside the interface are wired onto this class by the
// navigation work that follows, in OnStart and in the operations it adds.
//
// Template form (registered as "QuenbyNavigationController"): { "type": "QuenbyNavigationController" }

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ui/ui_navigation_controller.h"

class QuenbyNavigationController : public UINavigationController {
 public:
  static constexpr std::string_view TypeName = "QuenbyNavigationController";
  static void Register(platform::TemplateLibrary& templates);

  // Every view of the game's scene. "bottom_panel_view" is always shown and never stacked.
  static constexpr std::array<std::string_view, 20> ViewTable = {
      "shop_panel_view",        "shop_panel_view_Second",
      "info_panel",             "new_building_panel",
      "accumulated_currency_panel", "doubled_panel",
      "double_gold_production_panel", "faster_crates_popup",
      "mystery_panel",          "diamond_panel",
      "error_panel",            "event_error_panel",
      "event_panel",            "settings_panel",
      "warning_panel",          "prestige_panel",
      "prestige_accept_panel",  "prestige_info_panel",
      "transitions_panel",      "bottom_panel_view",
  };
  static constexpr std::string_view BottomPanelViewId = "bottom_panel_view";

  // Logs every view of the table the scene lacks.
  void OnStart() override;

  // Ids of ViewTable that no registered view carries, in table order.
  std::vector<std::string> MissingViews() const;
};
