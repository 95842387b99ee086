#pragma once
// UINavigationController: the scene's views, the stack of those shown, one controller per view id
// and the views still animating.
//
// Rules:
// - RegisterView appends a view once (by object) and hides it unless alwaysShow.
// - PushView shows the view and appends it, also when it is already stacked (it is then stacked
//   twice), tells its controller OnViewAppear and animates it in. Pushing by id never animates the
//   previous top out, whatever the caller asks.
// - CloseView takes the first stacked view with the id off the stack at once, tells its controller
//   OnViewDisappear and hides it when its out animation ends (at once when immediate). alwaysShow
//   views are never closed or popped.
// - PopView animates the top out and the new top in; no controller is told.
// - While any animation runs, IsInTransition() is true (taps that would close a panel wait).
//
// Template form (registered as "UINavigationController"): { "type": "UINavigationController" }

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ui/i_ui_controller.h"
#include "framework/ui/transition_controller.h"
#include "framework/ui/ui_event_system.h"
#include "framework/ui/ui_view.h"
#include "platform/scene/component.h"

namespace platform {
class TemplateLibrary;
}  // namespace platform

// What the back key did (HandleBackKey).
enum class BackKeyResult {
  NoView,   // nothing is shown: the caller does what the key does without panels
  Closed,   // the top view was closable and is closing
  Ignored,  // the top view refuses to close; the key does nothing
};

class UINavigationController : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "UINavigationController";
  static void Register(platform::TemplateLibrary& templates);

  // Views register in their own Awake; the controller must exist by then, so it is made first.
  int CreationOrder() const override { return -100; }
  void Awake() override;

  virtual void CloseCurrentView();
  virtual void CloseView(std::string_view viewId, bool immediate);
  virtual UIView* GetRegisteredViewById(std::string_view viewId) const;
  virtual bool IsInTransition() const { return !inTransition.empty(); }
  virtual bool IsViewRegistered(const UIView* view) const;
  virtual bool IsViewRegistered(std::string_view viewId) const { return GetRegisteredViewById(viewId) != nullptr; }
  // Left to the game, which calls it once its services are ready.
  virtual void OnStart() {}
  virtual void OnTransitionInComplete(UIView& view);
  virtual void OnTransitionOutComplete(UIView& view);
  virtual void PopView();
  virtual void PushView(std::string_view viewId, bool transitionOutTop);
  virtual void PushView(UIView& screen, bool transitionOutTop);
  virtual void RegisterController(IUIController* controller, std::string_view viewId);
  virtual void RegisterView(UIView& view);

  void CloseAllViews();
  void RemoveViewFromStack(std::string_view viewId);
  void AddViewInTransition(UIView& view);
  // Drops every trace of a view that is going away (its own OnDestroy calls this).
  void UnregisterView(UIView& view);

  // The back key: closes the top view when it is closable (IsClosable and CanClose()).
  BackKeyResult HandleBackKey();

  UIView* CurrentView() const { return navigationViews.empty() ? nullptr : navigationViews.back(); }
  UIView* top() const { return CurrentView(); }
  bool IsShowingPanel() const { return !navigationViews.empty(); }
  bool IsViewInStack(std::string_view viewId) const { return GetViewInStack(viewId) != nullptr; }
  UIView* GetViewInStack(std::string_view viewId) const;
  template <class T>
  T* GetRegisteredView(std::string_view viewId) const {
    return dynamic_cast<T*>(GetRegisteredViewById(viewId));
  }
  IUIController* GetController(std::string_view viewId) const;
  template <class T>
  T* GetController() const {
    for (IUIController* controller : controllerOrder) {
      if (auto* typed = dynamic_cast<T*>(controller)) return typed;
    }
    return nullptr;
  }

  const std::vector<UIView*>& AllViews() const { return allViews; }
  const std::vector<UIView*>& Stack() const { return navigationViews; }
  const std::vector<UIView*>& ViewsInTransition() const { return inTransition; }
  TransitionController& Transitions() { return *transitionController; }

  // The scene's UI event system, looked up on first use (inactive objects included).
  UIEventSystem* EventSystem();

  void OnDestroy() override;

 private:
  std::vector<UIView*> allViews;
  std::vector<UIView*> navigationViews;
  std::map<std::string, IUIController*, std::less<>> uiControllers;
  std::vector<IUIController*> controllerOrder;
  std::vector<UIView*> inTransition;
  std::unique_ptr<TransitionController> transitionController = std::make_unique<TransitionController>();
  platform::ComponentRef<UIEventSystem> uiEventSystem;
};
