#pragma once
// IPanelViews: what a panel's controller asks of the screen's view stack — register itself under
// its view id, open and close a view by id, whether it is open, and whether the back key may close it. NavigationPanelViews is the
// scene's; tests record.

#include <string_view>

class IUIController;

class IPanelViews {
 public:
  virtual ~IPanelViews() = default;

  // The view's controller is told OnViewAppear / OnViewDisappear by the stack.
  virtual void Register(IUIController& controller, std::string_view viewId) = 0;
  // `transitionOutTop` asks the view on top to animate out (the stack may ignore it).
  virtual void Push(std::string_view viewId, bool transitionOutTop = false) = 0;
  // Takes the view off the stack (its controller hears OnViewDisappear); nothing when not open.
  // `immediate` hides it at once instead of after its out animation (a panel shown again at once).
  virtual void Close(std::string_view viewId, bool immediate = false) = 0;
  virtual bool IsOpen(std::string_view viewId) const = 0;
  // Whether the back key (and a tap outside) may close the view.
  virtual void SetClosable(std::string_view viewId, bool closable) = 0;
};
