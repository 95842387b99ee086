#pragma once
// RecordingPanelStack: an IPanelViews for tests. It keeps the stack of open view ids, tells the
// registered controllers OnViewAppear / OnViewDisappear as the scene's stack does, and records
// every push and close in order ("+id", "-id").

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "framework/ui/i_ui_controller.h"
#include "game/ui/i_panel_views.h"

class RecordingPanelStack final : public IPanelViews {
 public:
  void Register(IUIController& controller, std::string_view viewId) override {
    controllers.emplace(std::string(viewId), &controller);
  }
  void Push(std::string_view viewId, bool /*transitionOutTop*/ = false) override {
    log.push_back("+" + std::string(viewId));
    if (IUIController* c = ControllerOf(viewId)) c->OnViewAppear();
    open.emplace_back(viewId);
  }
  void Close(std::string_view viewId, bool /*immediate*/ = false) override {
    const auto at = std::find(open.begin(), open.end(), viewId);
    if (at == open.end()) return;
    log.push_back("-" + std::string(viewId));
    open.erase(at);
    if (IUIController* c = ControllerOf(viewId)) c->OnViewDisappear();
  }
  bool IsOpen(std::string_view viewId) const override {
    return std::find(open.begin(), open.end(), viewId) != open.end();
  }
  void SetClosable(std::string_view viewId, bool value) override { closable[std::string(viewId)] = value; }

  std::map<std::string, bool> closable;

  std::vector<std::string> open;
  std::vector<std::string> log;

 private:
  IUIController* ControllerOf(std::string_view viewId) const {
    const auto found = controllers.find(std::string(viewId));
    return found == controllers.end() ? nullptr : found->second;
  }
  std::map<std::string, IUIController*> controllers;
};
