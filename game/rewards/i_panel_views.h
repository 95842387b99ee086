#pragma once
// IPanelViews: what a reward panel asks of the screen's view stack — open and close its own view
// by id, whether it is open, and whether the back key may close it. NavigationPanelViews is the
// scene's; tests record.

#include <string_view>

class IUIController;

class IPanelViews {
 public:
  virtual ~IPanelViews() = default;

  // The view's controller is told OnViewAppear / OnViewDisappear by the stack.
  virtual void Register(IUIController& controller, std::string_view viewId) = 0;
  virtual void Push(std::string_view viewId) = 0;
  // Takes the view off the stack (its controller hears OnViewDisappear); nothing when not open.
  // `immediate` hides it at once instead of after its out animation (a panel shown again at once).
  virtual void Close(std::string_view viewId, bool immediate = false) = 0;
  virtual bool IsOpen(std::string_view viewId) const = 0;
  // Whether the back key (and a tap outside) may close the view.
  virtual void SetClosable(std::string_view viewId, bool closable) = 0;
};
