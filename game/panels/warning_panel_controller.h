#pragma once
// WarningPanelController: the yes/no confirmation. Show publishes the title, the question and the
// accept button's label, keeps the two actions and opens the panel. Accept closes the panel at once
// and runs the accept action; Cancel the same with the cancel action. When the panel goes
// away both actions are dropped, so every Show starts clean and a later confirmation never runs an
// earlier one's action.
//
// One instance at a time: CrateInstance makes it (replacing any earlier one), Instance returns it.

#include <functional>
#include <memory>
#include <string_view>

#include "framework/ui/i_ui_controller.h"

class GameDataContext;
class IPanelViews;

class WarningPanelController final : public IUIController {
 public:
  using Action = std::function<void()>;
  static constexpr std::string_view ViewId = "warning_panel";

  static WarningPanelController& CrateInstance(IPanelViews& views, GameDataContext& context);
  static WarningPanelController* Instance();
  static void Destroy();

  WarningPanelController(IPanelViews& views, GameDataContext& context);

  void OnViewAppear() override {}
  void OnViewDisappear() override;

  void Show(std::string_view title, std::string_view description, std::string_view accepetText, Action accept,
            Action cancel);
  // The panel's two buttons.
  void OnAccept();
  void OnCancel();

  bool HasActions() const { return static_cast<bool>(accept) || static_cast<bool>(cancel); }

 private:
  void Answer(Action action);

  IPanelViews& views;
  GameDataContext& context;
  Action accept;
  Action cancel;
  bool shown = false;

  static inline std::unique_ptr<WarningPanelController> instance;
};
