#pragma once
// ErrorPanelController: the panel that says a rewarded video could not be had. Show publishes one
// of its two texts and opens it; no instance is needed for that. The instance only closes it.

#include <string_view>

#include "framework/ui/i_ui_controller.h"

class GameDataContext;
class IPanelViews;

class ErrorPanelController final : public IUIController {
 public:
  static constexpr std::string_view ViewId = "error_panel";
  static constexpr std::string_view _noVideo = "Sorry,there are no videos\navailable.Try again later.";
  static constexpr std::string_view _failedToPlay = "Sorry, something is wrong!\nTry again later.";

  // `isFailed`: a video was there but did not play to its end; else there was none to show.
  static void Show(IPanelViews& navigation, GameDataContext& context, bool isFailed);

  explicit ErrorPanelController(IPanelViews& views);

  void OnViewAppear() override {}
  void OnViewDisappear() override {}
  void OnPanelClose();

 private:
  IPanelViews& views;
};
