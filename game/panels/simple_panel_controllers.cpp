#include "game/panels/simple_panel_controllers.h"

#include "game/panels/i_panel_stack.h"

NewBuildingPanelController::NewBuildingPanelController(IPanelStack& views_) : views(views_) {
  views.Register(*this, ViewId);
}

void NewBuildingPanelController::OnPanelClose() { views.Close(ViewId); }

EventPanelController::EventPanelController(IPanelStack& views_) : views(views_) { views.Register(*this, ViewId); }

void EventPanelController::OnPanelClose() { views.Close(ViewId); }
void EventPanelController::OnPanelCancel() { views.Close(ViewId); }
void EventPanelController::OnPrizeButtonPressed() { views.Close(ViewId); }

EventErrorPanelController::EventErrorPanelController(IPanelStack& views_) : views(views_) {
  views.Register(*this, ViewId);
}

void EventErrorPanelController::OnPanelClose() { views.Close(ViewId); }
