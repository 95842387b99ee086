#pragma once
// DoubleGoldProductionPanelController: the double-production booster. Every watched video adds
// 7500 seconds to the displayed world's booster, up to the booster's cap, and the time is saved at
// once; the panel stays open for another video.

#include <string_view>

#include "framework/ui/i_ui_controller.h"
#include "game/rewards/rewarded_offer.h"

class AdsManager;
class GameDataContext;
class IPanelViews;
class IPersistencyService;
class StackableService;

class DoubleGoldProductionPanelController final : public IUIController {
 public:
  static constexpr std::string_view ViewId = "double_gold_production_panel";
  static constexpr float RewardSeconds = 7500.0f;

  // `database` may be null (the time is then written without a flush).
  DoubleGoldProductionPanelController(IPanelViews& views, AdsManager& ads, GameDataContext& context,
                                      StackableService& stackable, IPersistencyService* database);

  void OnViewAppear() override;
  void OnViewDisappear() override {}
  void OnRewarded();
  void OnGiveReward();
  void OnPanelClose();

 private:
  IPanelViews& views;
  GameDataContext& context;
  StackableService& stackable;
  IPersistencyService* database;
  RewardedOffer video;
};
