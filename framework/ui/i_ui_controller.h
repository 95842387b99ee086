#pragma once
// IUIController: the object that serves one view id. The navigation controller tells it when its
// view is pushed (OnViewAppear, before the view shows) and closed (OnViewDisappear, before it
// starts hiding). Popping a view tells nobody.

class IUIController {
 public:
  virtual ~IUIController() = default;
  virtual void OnViewAppear() = 0;
  virtual void OnViewDisappear() = 0;
};
