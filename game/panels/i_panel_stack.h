#pragma once
// IPanelStack: what the general-purpose panels ask of the screen's view stack — register their
// controller under a view id, open and close a view by id, and whether a view is open.
// NavigationPanelStack is the scene's; tests record.

#include <string_view>

class IUIController;

class IPanelStack {
 public:
  virtual ~IPanelStack() = default;

  // The stack tells the controller OnViewAppear / OnViewDisappear for that view id.
  virtual void Register(IUIController& controller, std::string_view viewId) = 0;
  // `transitionOutTop` asks the view on top to animate out (the stack may ignore it).
  virtual void Push(std::string_view viewId, bool transitionOutTop = false) = 0;
  // Takes the view off the stack (its controller hears OnViewDisappear); nothing when not open.
  // `immediate` hides it at once instead of after its out animation.
  virtual void Close(std::string_view viewId, bool immediate = false) = 0;
  virtual bool IsOpen(std::string_view viewId) const = 0;
};
