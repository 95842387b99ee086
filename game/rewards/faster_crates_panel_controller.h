#pragma once
// FasterCratesPanelController: the faster-crates offer of the second world. A watched video sets
// the booster's remaining time to the configured period — replacing, not adding to, a running
// one — and closes the panel at once.

#include <string_view>

#include "framework/ui/i_ui_controller.h"
#include "game/rewards/rewarded_offer.h"

class AdsManager;
class FasterCratesController;
class GameDataContext;
class IPanelViews;

class FasterCratesPanelController final : public IUIController {
 public:
  static constexpr std::string_view ViewId = "faster_crates_popup";

  // `fasterCratesTime`: the first world's configured period, in seconds.
  FasterCratesPanelController(IPanelViews& views, AdsManager& ads, GameDataContext& context, FasterCratesController& booster,
                              float fasterCratesTime);

  void OnViewAppear() override;
  void OnViewDisappear() override {}
  void OnRewarded();
  void OnGiveReward();
  void OnPanelClose();

 private:
  IPanelViews& views;
  GameDataContext& context;
  FasterCratesController& booster;
  float fasterCratesTime;
  RewardedOffer video;
};
