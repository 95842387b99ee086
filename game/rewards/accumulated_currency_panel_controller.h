#pragma once
// AccumulatedCurrencyPanelController: the "WELCOME BACK" panel. The offline payout fills it and
// pushes it (BackgroundSpawnController); this controller runs its offers.
//
// - Double (a watched video): the panel closes and the payout is paid once more. When the extra
//   offer is allowed — at least 12 hours since the displayed world's extra-double time and the
//   first world's experience above 424 — the panel comes back as "DOUBLE IT AGAIN?", else
//   "doubled_panel" opens.
// - Double again (a watched video): the extra-double time becomes now, twice the payout is paid
//   (four times in all, as the offer says) and "doubled_panel" opens.
// - Declining the extra offer shows the doubled amount kept by the payout ("newValhack",
//   "formatCharhack") and opens "doubled_panel"; the close button only closes.
//
// Each offer pays at most once per announcement: the state published with the panel
// ("doubleOffline" or "extraDoubleOffline") names the one offer open; a grant, or closing the
// panel, uses it up, so showing the panel again offers nothing until the next announcement. Every
// grant is saved before the panel closes.

#include <array>
#include <cstdint>
#include <string_view>

#include "framework/ui/i_ui_controller.h"
#include "game/rewards/rewarded_offer.h"

class AdsManager;
class BackgroundSpawnController;
class DataProvider;
class GameDataContext;
class IPanelViews;
class World;

class AccumulatedCurrencyPanelController final : public IUIController {
 public:
  static constexpr std::string_view ViewId = "accumulated_currency_panel";
  static constexpr std::string_view DoubledViewId = "doubled_panel";
  static constexpr std::string_view DoubleOfferState = "doubleOffline";
  static constexpr std::string_view ExtraDoubleOfferState = "extraDoubleOffline";
  static constexpr std::int32_t ExtraDoubleMinExperience = 424;  // the first world's, exclusive
  static constexpr std::int64_t ExtraDoubleWaitTicks = 12LL * 3600 * 10'000'000;

  // `worlds` by WorldType; everything must outlive the controller.
  AccumulatedCurrencyPanelController(IPanelViews& views, AdsManager& ads, GameDataContext& context,
                                     DataProvider& provider, std::array<World*, 2> worlds);

  void OnViewAppear() override;
  void OnViewDisappear() override {}

  void OnRewardedDoubleOffline();
  void OnGiveRewardDoubleOffline();
  void OnRewardedExtraDoubleOffline();
  void OnGiveRewardExtraDoubleOffline();
  void OnExtraPanelClose();
  void OnPanelClose();

  // Whether the extra-double offer may follow a doubling.
  static bool CanOfferExtraDouble(std::int32_t firstWorldExperience, std::int64_t extraDoubleTicks,
                                  std::int64_t nowLocalTicks);

 private:
  enum class Offer { None, Double, ExtraDouble };
  BackgroundSpawnController* ActiveOffline() const;
  void UseUpOffer();

  IPanelViews& views;
  GameDataContext& context;
  DataProvider& provider;
  std::array<World*, 2> worlds;
  RewardedOffer video;
  Offer open = Offer::None;
};
