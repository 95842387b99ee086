#pragma once
// The panels that only show and close:
//
// NewBuildingPanelController ("new_building_panel"): a building found for the first time; the
//   finder publishes its picture and name and pushes the panel. HasDiscover is true while it is
//   shown (the tutorial waits for it).
// EventPanelController ("event_panel"): the winter event. Close, cancel and prize close it; the go
//   button does nothing; OnGoWinterLandEvent raises GoWinterLandEvent, which nothing raises today.
// EventErrorPanelController ("event_error_panel"): closes.

#include <string_view>

#include "framework/common/multicast_event.h"
#include "framework/ui/i_ui_controller.h"

class IPanelViews;

class NewBuildingPanelController final : public IUIController {
 public:
  static constexpr std::string_view ViewId = "new_building_panel";

  explicit NewBuildingPanelController(IPanelViews& views);

  void OnViewAppear() override { HasDiscover = true; }
  void OnViewDisappear() override { HasDiscover = false; }
  void OnPanelClose();

  bool HasDiscover = false;

 private:
  IPanelViews& views;
};

class EventPanelController final : public IUIController {
 public:
  static constexpr std::string_view ViewId = "event_panel";

  explicit EventPanelController(IPanelViews& views);

  void OnViewAppear() override {}
  void OnViewDisappear() override {}
  void OnPanelClose();
  void OnPanelCancel();
  void OnPrizeButtonPressed();
  void OnGoButtonPressed() {}
  void OnGoWinterLandEvent() { GoWinterLandEvent.Invoke(); }

  MulticastEvent<> GoWinterLandEvent;

 private:
  IPanelViews& views;
};

class EventErrorPanelController final : public IUIController {
 public:
  static constexpr std::string_view ViewId = "event_error_panel";

  explicit EventErrorPanelController(IPanelViews& views);

  void OnViewAppear() override {}
  void OnViewDisappear() override {}
  void OnPanelClose();

 private:
  IPanelViews& views;
};
