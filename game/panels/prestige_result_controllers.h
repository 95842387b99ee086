#pragma once
// The two prestige result panels. Both read the first world's record: S = PrestigeState,
// B = PrestigeBonus, O = OldPrestigeBonus; a percentage is fmod(x × 100, 100) with two decimals.
//
// PrestigeAcceptController ("prestige_accept_panel"), the badge just earned:
//   "Recreate Badge Level S earned!" and "Production Boosted! O% -> B%".
// PrestigeInfoController ("prestige_info_panel"), the badge held: "You have Recreate Badge Level S"
//   and "Current Production Boost + B%"; each opening also counts the badge hint once more (up to
//   its maximum), stops the badge button's attention and saves the record.

#include <string_view>

#include "framework/ui/i_ui_controller.h"

class DataProvider;
class GameDataContext;
class IPanelViews;

class PrestigeAcceptController final : public IUIController {
 public:
  static constexpr std::string_view ViewId = "prestige_accept_panel";
  static constexpr std::string_view Earned = "<color=#98229B>Recreate Badge Level {0}</color>\nearned!";
  static constexpr std::string_view Boosted = "<color=#98229B>Production Boosted!</color>\n{0:0.00}% -> {1:0.00}%";

  PrestigeAcceptController(IPanelViews& views, GameDataContext& context, DataProvider& dataProvider);

  void OnViewAppear() override;
  void OnViewDisappear() override {}
  void OnClose();

 private:
  IPanelViews& views;
  GameDataContext& context;
  DataProvider& dataProvider;
};

class PrestigeInfoController final : public IUIController {
 public:
  static constexpr std::string_view ViewId = "prestige_info_panel";
  static constexpr std::string_view Held = "You have <color=#98229B>Recreate Badge\nLevel {0}</color>";
  static constexpr std::string_view Boost = "<color=#98229B>Current Production\nBoost\n+  {0:0.00}%</color>";

  PrestigeInfoController(IPanelViews& views, GameDataContext& context, DataProvider& dataProvider);

  void OnViewAppear() override;
  void OnViewDisappear() override {}
  void OnClose();

 private:
  IPanelViews& views;
  GameDataContext& context;
  DataProvider& dataProvider;
};
