/*
 * Shows messages in one shared info panel and runs an optional handler when it closes. Show
 * publishes the texts, stores the handler and pushes the view if needed; OnPanelClose closes the
 * view and then runs what was stored. Create must come before Instance returns anything but null.
 */
#include "game/panels/info_panel_controller.h"

#include <utility>

#include "game/ui/i_panel_views.h"
#include "game/ui/game_data_context.h"

InfoPanelController& InfoPanelController::Create(IPanelViews& views, GameDataContext& context) {
  instance.reset();  // the old one unregisters nothing: the stack keeps one controller per id
  instance = std::make_unique<InfoPanelController>(views, context);
  return *instance;
}

InfoPanelController* InfoPanelController::Instance() { return instance.get(); }

void InfoPanelController::Destroy() { instance.reset(); }

InfoPanelController::InfoPanelController(IPanelViews& views_, GameDataContext& context_)
    : views(views_), context(context_) {
  views.Register(*this, ViewId);
}

InfoPanelController::~InfoPanelController() = default;

// There is one slot: a new handler replaces a pending one, which then never runs, and an empty one
// clears it.
void InfoPanelController::AddCloseEventHandler(CloseEventHandler handler) {
  _closeButtonEventHandler = std::move(handler);
}

void InfoPanelController::OnPanelClose() {
  views.Close(ViewId);
  // Taken out first: the handler may show the next message and leave a new handler pending.
  CloseEventHandler pending = std::exchange(_closeButtonEventHandler, nullptr);
  if (pending) pending();
}

void InfoPanelController::Show(const Message& message, CloseEventHandler onClose) {
  Show(message.title, message.text, message.picture, std::move(onClose));
}

void InfoPanelController::Show(std::string_view title, std::string_view text, std::string_view picture,
                               CloseEventHandler onClose) {
  context.SetInfoPopup(std::string(title), std::string(text), std::string(picture));
  AddCloseEventHandler(std::move(onClose));
  // Showing B while A is open swaps the text and handler in place, so closing runs B's handler
  // only.
  if (!views.IsOpen(ViewId)) views.Push(ViewId);
}
