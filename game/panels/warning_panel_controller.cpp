#include "game/panels/warning_panel_controller.h"

#include <string>
#include <utility>

#include "game/ui/i_panel_views.h"
#include "game/ui/game_data_context.h"
#include "game/ui/game_data_keys.h"

WarningPanelController& WarningPanelController::CrateInstance(IPanelViews& views, GameDataContext& context) {
  instance.reset();
  instance = std::make_unique<WarningPanelController>(views, context);
  return *instance;
}

WarningPanelController* WarningPanelController::Instance() { return instance.get(); }

void WarningPanelController::Destroy() { instance.reset(); }

WarningPanelController::WarningPanelController(IPanelViews& views_, GameDataContext& context_)
    : views(views_), context(context_) {
  views.Register(*this, ViewId);
}

void WarningPanelController::Show(std::string_view title, std::string_view description, std::string_view accepetText,
                                  Action accept_, Action cancel_) {
  context.SetValue(GameDataKeys::UI_POPUP_WARNING_TITLE, std::string(title));
  context.SetValue(GameDataKeys::UI_POPUP_WARNING_DESCRIPTION, std::string(description));
  context.SetValue(GameDataKeys::UI_POPUP_WARNING_ACCEPT, std::string(accepetText));
  accept = std::move(accept_);
  cancel = std::move(cancel_);
  shown = true;
  views.Push(ViewId, true);
}

void WarningPanelController::OnAccept() { Answer(accept); }

void WarningPanelController::OnCancel() { Answer(cancel); }

void WarningPanelController::Answer(Action action) {
  // A press while no confirmation is shown (a second tap during the out animation) answers nothing.
  if (!shown) return;
  shown = false;
  // Closed before the action runs (the action is a copy, kept past the close that drops both): an
  // action that asks the next question then opens a clean panel that stays open.
  views.Close(ViewId, true);
  if (action) action();
}

void WarningPanelController::OnViewDisappear() {
  shown = false;
  accept = nullptr;
  cancel = nullptr;
}
