/*
 * Offers to double the offline earnings for watching a rewarded video. Appearing turns the
 * published state into the open offer, a button press requests the video, and the video's callback
 * pays out through the active world's spawn controller. Payouts and both ways of closing go
 * through UseUpOffer, which clears the open offer, so one showing pays at most once. A payout is
 * saved before the doubled panel is pushed.
 */
#include "game/rewards/accumulated_currency_panel_controller.h"

#include <string>

#include "game/data/data_provider.h"
#include "game/data/persisted_keys.h"
#include "game/economy/background_spawn_controller.h"
#include "game/ui/i_panel_views.h"
#include "game/rewards/reward_saving.h"
#include "game/ui/game_data_context.h"
#include "game/ui/game_data_keys.h"
#include "game/worlds/world.h"
#include "platform/app/engine.h"

AccumulatedCurrencyPanelController::AccumulatedCurrencyPanelController(IPanelViews& views_, AdsManager& ads,
                                                                       GameDataContext& context_,
                                                                       DataProvider& provider_,
                                                                       std::array<World*, 2> worlds_)
    : views(views_), context(context_), provider(provider_), worlds(worlds_), video(ads) {
  views.Register(*this, ViewId);
}

void AccumulatedCurrencyPanelController::OnViewAppear() {
  context.SetRewardedButtonState("watchRewarded");
  const DataValue state = context.GetValue(GameDataKeys::UI_DOUBLE_OFFLINE_REWARDED_BUTTON_REWARDED_STATE);
  const std::string* text = state.TryGet<std::string>();
  // The offer is fixed for this showing; a value that is not a string, or an unknown state, leaves
  // both reward buttons without effect.
  open = text == nullptr                  ? Offer::None
         : *text == DoubleOfferState      ? Offer::Double
         : *text == ExtraDoubleOfferState ? Offer::ExtraDouble
                                          : Offer::None;
}

// Both conditions must hold, and their limits differ: a wait of exactly ExtraDoubleWaitTicks is
// enough, while experience of exactly ExtraDoubleMinExperience is not. Both times must be local
// ticks, as their difference is compared.
bool AccumulatedCurrencyPanelController::CanOfferExtraDouble(std::int32_t firstWorldExperience,
                                                             std::int64_t extraDoubleTicks,
                                                             std::int64_t nowLocalTicks) {
  return nowLocalTicks - extraDoubleTicks >= ExtraDoubleWaitTicks && firstWorldExperience > ExtraDoubleMinExperience;
}

// Null when the active world is not set or its spawn controller is gone, so callers must check.
// The active world's value serves directly as an index into the two-entry array.
BackgroundSpawnController* AccumulatedCurrencyPanelController::ActiveOffline() const {
  World* world = worlds[static_cast<std::size_t>(World::ActiveWorld())];
  return world != nullptr ? world->BackgroundSpawnController.Get() : nullptr;
}

void AccumulatedCurrencyPanelController::UseUpOffer() {
  open = Offer::None;
  video.Cancel();
  // The next announcement publishes its own offer; until then a showing of the panel offers none.
  context.SetValue(GameDataKeys::UI_DOUBLE_OFFLINE_REWARDED_BUTTON_REWARDED_STATE, DataValue(std::string()));
}

void AccumulatedCurrencyPanelController::OnRewardedDoubleOffline() {
  if (open != Offer::Double) return;
  // Nothing is paid on the press itself; the grant waits for the video's callback.
  video.Request([this] { OnGiveRewardDoubleOffline(); });
}

void AccumulatedCurrencyPanelController::OnGiveRewardDoubleOffline() {
  // Checked again because the offer may have been used up or replaced between the request and this
  // callback.
  if (open != Offer::Double) return;
  // Used up before anything is paid, so a second callback stops at the check above. It also has to
  // precede the grant, which may publish a new offer that this would otherwise wipe out.
  UseUpOffer();
  context.SetRewardedButtonState("watchRewarded");
  // Closed before the grant, so that finding the panel open afterwards means the grant has brought
  // it up again.
  views.Close(ViewId, true);
  BackgroundSpawnController* offline = ActiveOffline();
  if (offline == nullptr) return;
  const PlayerData& record = provider.GetPlayerData();
  const bool extra = CanOfferExtraDouble(record.GetExperience(WorldType::First),
                                         record.GetExtraDoubleGoldTime(World::ActiveWorld()),
                                         platform::Engine::Current().clock.LocalNowTicks());
  // Saved before the panel can be shown again or closed.
  offline->GiveDoubleOfflineGainRewarded(extra);
  SaveGrantNow(provider);
  // If the panel is back, the doubled panel is not pushed on top of it.
  if (!views.IsOpen(ViewId)) views.Push(DoubledViewId);
}

void AccumulatedCurrencyPanelController::OnRewardedExtraDoubleOffline() {
  // Accepts only the extra offer, so a press meant for the other kind of showing requests no
  // video.
  if (open != Offer::ExtraDouble) return;
  video.Request([this] { OnGiveRewardExtraDoubleOffline(); });
}

void AccumulatedCurrencyPanelController::OnGiveRewardExtraDoubleOffline() {
  if (open != Offer::ExtraDouble) return;
  UseUpOffer();
  context.SetRewardedButtonState("watchRewarded");
  views.Close(ViewId, true);
  // Restarts the waiting time that CanOfferExtraDouble measures for this world. It is set before
  // SaveGrantNow, so the new start time is in the record when the grant is saved.
  provider.GetPlayerData().SetExtraDoubleGoldTime(World::ActiveWorld(),
                                                  platform::Engine::Current().clock.LocalNowTicks());
  if (BackgroundSpawnController* offline = ActiveOffline()) offline->GiveExtraDoubleOfflineGainRewarded();
  SaveGrantNow(provider);
  views.Push(DoubledViewId);
}

// Turning down the extra offer still leads to the doubled panel, showing the amount stored
// earlier. Digits "12" and suffix "K" would appear as "12K", both parts in the same colour; a
// missing key adds an empty string.
void AccumulatedCurrencyPanelController::OnExtraPanelClose() {
  UseUpOffer();
  const platform::PreferencesStore& prefs = platform::Engine::Current().Preferences();
  const std::string amount = prefs.GetString(PersistedKeys::OFFLINE_DOUBLED_AMOUNT_DIGITS, "");
  const std::string suffix = prefs.GetString(PersistedKeys::OFFLINE_DOUBLED_AMOUNT_SUFFIX, "");
  context.SetValue(GameDataKeys::UI_POPUP_ACCUMULATED_DESCRIPTION_DOUBLE_AMOUNT,
                   DataValue("<color=#FF8700FF>" + amount + "</color><color=#FF8700FF>" + suffix + "</color>"));
  views.Close(ViewId);
  views.Push(DoubledViewId);
}

// Leaving gives up the offer, so a video callback arriving later fails its offer check and pays
// nothing.
void AccumulatedCurrencyPanelController::OnPanelClose() {
  UseUpOffer();
  views.Close(ViewId);
}
