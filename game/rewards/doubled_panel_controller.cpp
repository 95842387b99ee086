/*
 * Closes the doubling confirmation, then doubles the earned total in the context; each call to
 * OnPanelClose doubles it again.
 */
#include "game/rewards/doubled_panel_controller.h"

#include "game/ui/i_panel_views.h"
#include "game/ui/game_data_context.h"

DoubledPanelController::DoubledPanelController(IPanelViews& views_, GameDataContext& context_)
    : views(views_), context(context_) {
  views.Register(*this, ViewId);
}

void DoubledPanelController::OnPanelClose() {
  views.Close(ViewId);
  context.SetTotalEarnedCoin(2.0 * context.GetTotalEarnedCoin());
}
