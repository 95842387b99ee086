#pragma once
// BottomPanelView: the bottom bar's scene side. Put on the "bottom_panel_view" object at start-up,
// it runs its controller's per-frame pointer rule.

#include "game/panels/bottom_panel_controller.h"
#include "platform/scene/component.h"

class BottomPanelView : public platform::Component {
 public:
  void SetController(BottomPanelController* controller_) { controller = controller_; }
  void Update() override {
    if (controller != nullptr) controller->Tick();
  }

 private:
  BottomPanelController* controller = nullptr;
};
