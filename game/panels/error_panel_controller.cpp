/*
 * Opens and closes the rewarded video error panel by its view id, under which the constructor
 * registers the instance.
 */
#include "game/panels/error_panel_controller.h"

#include <string>

#include "game/ui/i_panel_views.h"
#include "game/ui/game_data_context.h"
#include "game/ui/game_data_keys.h"

void ErrorPanelController::Show(IPanelViews& navigation, GameDataContext& context, bool isFailed) {
  // Published before the push, so the text is in place when the panel opens.
  context.SetValue(GameDataKeys::UI_POPUP_REWARDED_ERROR_TEXT, std::string(isFailed ? _failedToPlay : _noVideo));
  navigation.Push(ViewId);
}

ErrorPanelController::ErrorPanelController(IPanelViews& views_) : views(views_) { views.Register(*this, ViewId); }

void ErrorPanelController::OnPanelClose() { views.Close(ViewId); }
