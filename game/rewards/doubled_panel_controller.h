#pragma once
// DoubledPanelController: the confirmation after a doubling of the offline payout. Closing it
// doubles the earned amount the context keeps.

#include <string_view>

#include "framework/ui/i_ui_controller.h"

class GameDataContext;
class IPanelViews;

class DoubledPanelController final : public IUIController {
 public:
  static constexpr std::string_view ViewId = "doubled_panel";

  DoubledPanelController(IPanelViews& views, GameDataContext& context);

  void OnViewAppear() override {}
  void OnViewDisappear() override {}
  void OnPanelClose();

 private:
  IPanelViews& views;
  GameDataContext& context;
};
