/*
 * Converts a leftover diamond balance into first-world gold in one pass: Ready reads the balance,
 * CoinsFor prices it, the gold is credited, and the diamonds are zeroed and saved before the popup
 * text is set and the panel pushed. The flag lives in memory only, so in a later run it is the
 * zeroed balance that prevents a second payout.
 */
#include "game/rewards/diamond_panel_controller.h"

#include <cmath>
#include <string>

#include "framework/persistence/i_persistency_service.h"
#include "game/data/data_provider.h"
#include "game/ui/i_panel_views.h"
#include "game/rewards/reward_saving.h"
#include "game/rules/production_rules.h"
#include "framework/common/util.h"
#include "game/ui/game_data_context.h"

DiamondPanelController::DiamondPanelController(IPanelViews& views_, GameDataContext& context_, DataProvider& provider_)
    : views(views_), context(context_), provider(provider_) {
  views.Register(*this, ViewId);
}

std::int64_t DiamondPanelController::CoinsFor(double diamonds, double goldPerSecond) {
  const double over = diamonds - InitialHardCurrencyValue;
  // The negated comparison also turns a NaN balance into 0, which a plain "over <= 0" test would
  // let through.
  if (!(over > 0.0) || !std::isfinite(goldPerSecond)) return 0;
  // For example, 30 diamonds leave 10 over, worth about 11.867; at a rate of 100 that is 1186.67,
  // cut to 1186.
  const double worth = static_cast<double>(static_cast<float>(over) * DiamondPrice);
  return production_rules::WholeGold(std::trunc(worth * goldPerSecond));
}

void DiamondPanelController::Ready(double currentGoldPerSecond) {
  if (_isOpenedBefore) return;
  _isOpenedBefore = true;
  const double diamonds = provider.GetPlayerHardCurrency();
  const std::int64_t coins = CoinsFor(diamonds, currentGoldPerSecond);
  // Added to the gold already there, never in place of it.
  if (coins > 0) {
    provider.SetPlayerSoftCurrency(provider.GetPlayerSoftCurrency(WorldType::First) + static_cast<double>(coins),
                                   WorldType::First);
  }
  // The gold is credited above, so this one save follows both changes; a balance already at 0
  // needs no write.
  if (diamonds != 0.0) {
    provider.SetPlayerHardCurrency(0.0);
    SaveGrantNow(provider);
  }
  if (coins <= 0) return;
  context.SetDiamondPopupDescription("Diamonds are being removed.\nYou had <color=#1560e8>" + Util::FormatOptionalDecimals(diamonds, 15) +
                                     "</color> diamonds.\nYou have been rewarded with\n<color=#c95200>" +
                                     std::to_string(coins) + "</color> coins. Happy spending!");
  views.Push(ViewId);
}

void DiamondPanelController::OnPanelClose() { views.Close(ViewId); }
