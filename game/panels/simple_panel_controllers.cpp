/*
 * Registers each panel under its own view id on construction and closes it by that same id.
 * Registration passes a reference to the controller itself, so it belongs to one object at a fixed
 * address.
 */
#include "game/panels/simple_panel_controllers.h"

#include "game/ui/i_panel_views.h"

NewBuildingPanelController::NewBuildingPanelController(IPanelViews& views_) : views(views_) {
  views.Register(*this, ViewId);
}

void NewBuildingPanelController::OnPanelClose() { views.Close(ViewId); }

EventPanelController::EventPanelController(IPanelViews& views_) : views(views_) { views.Register(*this, ViewId); }

// Close, cancel and prize do the same thing; the prize button grants nothing here.
void EventPanelController::OnPanelClose() { views.Close(ViewId); }
void EventPanelController::OnPanelCancel() { views.Close(ViewId); }
void EventPanelController::OnPrizeButtonPressed() { views.Close(ViewId); }

EventErrorPanelController::EventErrorPanelController(IPanelViews& views_) : views(views_) {
  views.Register(*this, ViewId);
}

void EventErrorPanelController::OnPanelClose() { views.Close(ViewId); }
