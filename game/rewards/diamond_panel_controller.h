#pragma once
// DiamondPanelController: turns a legacy diamond balance into gold, once per run, at the first
// report of the first world's gold rate. Diamonds above 20 are worth
// ⌊(diamonds − 20) × 1.1866666 × rate⌋ coins, added to the first world's gold; the diamonds are
// set to 0 in every case, and the panel tells the player when coins were given.

#include <cstdint>
#include <string_view>

#include "framework/ui/i_ui_controller.h"

class DataProvider;
class GameDataContext;
class IPanelViews;

class DiamondPanelController final : public IUIController {
 public:
  static constexpr std::string_view ViewId = "diamond_panel";
  static constexpr float DiamondPrice = 1.1866666f;
  static constexpr double InitialHardCurrencyValue = 20.0;

  DiamondPanelController(IPanelViews& views, GameDataContext& context, DataProvider& provider);

  void OnViewAppear() override {}
  void OnViewDisappear() override {}
  // `currentGoldPerSecond`: the first world's rate. Only the first call of a run does anything.
  void Ready(double currentGoldPerSecond);
  void OnPanelClose();

  // Coins for `diamonds` at `goldPerSecond`; 0 for 20 diamonds or fewer.
  static std::int64_t CoinsFor(double diamonds, double goldPerSecond);
  bool HasRun() const { return _isOpenedBefore; }

 private:
  IPanelViews& views;
  GameDataContext& context;
  DataProvider& provider;
  bool _isOpenedBefore = false;
};
