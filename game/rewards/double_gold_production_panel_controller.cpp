/*
 * Runs the double-production panel: appearing resets the video button and publishes the displayed
 * world, a watched video adds booster time, and closing cancels the video request before the view
 * goes. The world is read again when the reward arrives, so the time goes to the world active
 * then, not to one remembered from the opening.
 */
#include "game/rewards/double_gold_production_panel_controller.h"

#include <string>

#include "framework/persistence/i_persistency_service.h"
#include "game/data/stackable_service.h"
#include "game/ui/i_panel_views.h"
#include "game/ui/game_data_context.h"
#include "game/ui/game_data_keys.h"
#include "game/worlds/world.h"

DoubleGoldProductionPanelController::DoubleGoldProductionPanelController(IPanelViews& views_, AdsManager& ads,
                                                                         GameDataContext& context_,
                                                                         StackableService& stackable_,
                                                                         IPersistencyService* database_)
    : views(views_), context(context_), stackable(stackable_), database(database_), video(ads) {
  views.Register(*this, ViewId);
}

void DoubleGoldProductionPanelController::OnViewAppear() {
  context.SetRewardedButtonState("watchRewarded");
  // Set on every appearance, so the fill follows a change of world between two openings.
  context.SetValue(GameDataKeys::UI_DOUBLE_GOLD_FILL_STATE,
                   DataValue(std::string(World::ActiveWorld() == WorldType::First ? "First" : "Second")));
}

void DoubleGoldProductionPanelController::OnRewarded() {
  video.Request([this] { OnGiveReward(); });
}

void DoubleGoldProductionPanelController::OnGiveReward() {
  // The panel stays open after a grant, so the button has to return to its offer state for the
  // next video.
  context.SetRewardedButtonState("watchRewarded");
  const WorldType world = World::ActiveWorld();
  stackable.AddStackableTime(RewardSeconds, world);
  // Must follow AddStackableTime, or the flush would miss the new time.
  if (database != nullptr) database->PersistData();
  // The panel shows the new time now rather than at the booster's next second.
  context.UpdateRemainingTimeContext(static_cast<int>(stackable.GetRemainingTime(world)), world);
}

void DoubleGoldProductionPanelController::OnPanelClose() {
  video.Cancel();
  views.Close(ViewId);
}
