/*
 * Trades a watched video for a period of faster crates: appearing resets the button and refreshes
 * the slow and fast texts, and the reward hands the booster the period fixed at construction, then
 * closes the panel.
 */
#include "game/rewards/faster_crates_panel_controller.h"

#include "game/economy/faster_crates_controller.h"
#include "game/ui/i_panel_views.h"
#include "game/ui/game_data_context.h"

FasterCratesPanelController::FasterCratesPanelController(IPanelViews& views_, AdsManager& ads,
                                                         GameDataContext& context_, FasterCratesController& booster_,
                                                         float fasterCratesTime_)
    : views(views_), context(context_), booster(booster_), fasterCratesTime(fasterCratesTime_), video(ads) {
  views.Register(*this, ViewId);
}

void FasterCratesPanelController::OnViewAppear() {
  context.SetRewardedButtonState("watchRewarded");
  context.UpdateFasterCratesPopupSlowFastTexts();
}

void FasterCratesPanelController::OnRewarded() {
  video.Request([this] { OnGiveReward(); });
}

void FasterCratesPanelController::OnGiveReward() {
  context.SetRewardedButtonState("watchRewarded");
  booster.GrantRemainingTime(fasterCratesTime);  // stored and flushed before the panel closes
  views.Close(ViewId, true);
}

void FasterCratesPanelController::OnPanelClose() {
  // The request's callback would grant the period and close the view, so it is cancelled before
  // the player's own close.
  video.Cancel();
  views.Close(ViewId, true);
}
