/*
 * Tracks views through raw pointers in three lists: registered, stacked and animating. Pushing
 * activates a view, stacks it and marks it as animating; the completion callback given to the
 * transition controller clears that mark. Closing unstacks the view straight away but leaves its
 * object active until the out animation completes, so a view can be animating without being
 * stacked. The lists own nothing, so a view has to unregister before it is destroyed.
 */
#include "framework/ui/ui_navigation_controller.h"

#include <algorithm>
#include <memory>
#include <string>

#include "framework/ui/ui_event_system.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_object.h"
#include "platform/scene/template_library.h"

namespace {

template <class T>
bool Contains(const std::vector<T*>& list, const T* item) {
  return std::find(list.begin(), list.end(), item) != list.end();
}

// Removes at most one entry and ignores a missing one: [A, B, A] without A becomes [B, A].
template <class T>
void EraseFirst(std::vector<T*>& list, const T* item) {
  if (auto found = std::find(list.begin(), list.end(), item); found != list.end()) list.erase(found);
}

// Ids are compared at the time of the call, so a view whose id changed is found under the new one.
// With duplicate ids the earliest entry wins.
UIView* FirstWithId(const std::vector<UIView*>& views, std::string_view viewId) {
  for (UIView* view : views) {
    if (view->viewId == viewId) return view;
  }
  return nullptr;
}

}  // namespace

void UINavigationController::Register(platform::TemplateLibrary& templates) {
  templates.Register(std::string(TypeName), [](const nlohmann::json&, platform::SceneObject&, platform::TemplateContext&) {
    return std::unique_ptr<platform::Component>(std::make_unique<UINavigationController>());
  });
}

void UINavigationController::Awake() { transitionController->Init(); }

void UINavigationController::OnDestroy() {
  allViews.clear();
  navigationViews.clear();
  inTransition.clear();
  uiControllers.clear();
  controllerOrder.clear();
}

void UINavigationController::RegisterView(UIView& view) {
  if (Contains(allViews, &view)) return;
  allViews.push_back(&view);
  if (!view.alwaysShow) view.Object().SetActive(false);
}

// Every occurrence has to go, since a view can be stacked more than once and a leftover pointer
// would dangle: [A, B, A] becomes [B].
void UINavigationController::UnregisterView(UIView& view) {
  std::erase(allViews, &view);
  std::erase(navigationViews, &view);
  std::erase(inTransition, &view);
}

void UINavigationController::RegisterController(IUIController* controller, std::string_view viewId) {
  if (controller == nullptr) return;
  // The first controller for an id stays; a later one under the same id enters neither container.
  // The vector keeps registration order, which decides the match when controllers are fetched by
  // type.
  if (uiControllers.try_emplace(std::string(viewId), controller).second) controllerOrder.push_back(controller);
}

IUIController* UINavigationController::GetController(std::string_view viewId) const {
  const auto found = uiControllers.find(viewId);
  return found == uiControllers.end() ? nullptr : found->second;
}

void UINavigationController::PushView(std::string_view viewId, bool /*transitionOutTop*/) {
  // By id the previous top always stays as it is, whatever the caller asked.
  if (UIView* view = GetRegisteredViewById(viewId)) PushView(*view, false);
}

void UINavigationController::PushView(UIView& screen, bool transitionOutTop) {
  // The previous top must be read before the new view is appended, or the new view itself would be
  // animated out.
  if (UIView* previous = CurrentView(); previous != nullptr && transitionOutTop) {
    AddViewInTransition(*previous);
    transitionController->TransitionOutView(*previous, [this](UIView& v) { OnTransitionOutComplete(v); });
  }
  // The controller hears of the view while its object has not yet been activated by this push, so
  // it can prepare the content first.
  if (IUIController* controller = GetController(screen.viewId)) controller->OnViewAppear();
  screen.Object().SetActive(true);
  navigationViews.push_back(&screen);
  // Marked before the animation starts, so the completion always finds an entry to remove.
  AddViewInTransition(screen);
  transitionController->TransitionInView(screen, [this](UIView& v) { OnTransitionInComplete(v); });
}

void UINavigationController::CloseView(std::string_view viewId, bool immediate) {
  UIView* view = GetViewInStack(viewId);
  if (view == nullptr || view->alwaysShow) return;
  if (IUIController* controller = GetController(view->viewId)) controller->OnViewDisappear();
  if (immediate) {
    // Cancelling first keeps a running animation's completion from firing later on a view that is
    // already hidden; the out completion is then run directly.
    transitionController->Cancel(*view);
    OnTransitionOutComplete(*view);
  } else {
    AddViewInTransition(*view);
    transitionController->TransitionOutView(*view, [this](UIView& v) { OnTransitionOutComplete(v); });
  }
  EraseFirst(navigationViews, view);
}

void UINavigationController::CloseCurrentView() {
  if (UIView* current = CurrentView()) CloseView(current->viewId, false);
}

void UINavigationController::CloseAllViews() {
  // Works on a copy because closing calls controllers, which could change the registered list
  // during the loop. Views that are not stacked pass through CloseView without effect.
  const std::vector<UIView*> views = allViews;
  for (auto it = views.rbegin(); it != views.rend(); ++it) CloseView((*it)->viewId, false);
}

void UINavigationController::PopView() {
  UIView* current = CurrentView();
  if (current == nullptr || current->alwaysShow) return;
  AddViewInTransition(*current);
  transitionController->TransitionOutView(*current, [this](UIView& v) { OnTransitionOutComplete(v); });
  // Only after this does CurrentView() give the view beneath: from [A, B], B animates out and A
  // animates in.
  navigationViews.pop_back();
  if (UIView* next = CurrentView()) {
    AddViewInTransition(*next);
    transitionController->TransitionInView(*next, [this](UIView& v) { OnTransitionInComplete(v); });
  }
}

void UINavigationController::RemoveViewFromStack(std::string_view viewId) {
  if (UIView* view = GetViewInStack(viewId)) EraseFirst(navigationViews, view);
}

void UINavigationController::OnTransitionInComplete(UIView& view) { EraseFirst(inTransition, &view); }

void UINavigationController::OnTransitionOutComplete(UIView& view) {
  view.Object().SetActive(false);
  EraseFirst(inTransition, &view);
}

// One entry per view is enough, because a completion removes just one. If a view is pushed again
// while closing, the cancelled completion never runs; a second entry would then keep
// IsInTransition() true for good.
void UINavigationController::AddViewInTransition(UIView& view) {
  if (!Contains(inTransition, &view)) inTransition.push_back(&view);
}

BackKeyResult UINavigationController::HandleBackKey() {
  UIView* current = CurrentView();
  if (current == nullptr) return BackKeyResult::NoView;
  if (!current->IsClosable || !current->CanClose()) return BackKeyResult::Ignored;
  CloseView(current->viewId, false);
  return BackKeyResult::Closed;
}

UIView* UINavigationController::GetViewInStack(std::string_view viewId) const {
  return FirstWithId(navigationViews, viewId);
}

UIView* UINavigationController::GetRegisteredViewById(std::string_view viewId) const {
  return FirstWithId(allViews, viewId);
}

bool UINavigationController::IsViewRegistered(const UIView* view) const { return Contains(allViews, view); }

UIEventSystem* UINavigationController::EventSystem() {
  // Looked up again as long as the reference is empty, so an event system created after a failed
  // search is still found.
  if (!uiEventSystem) {
    uiEventSystem = platform::ComponentRef<UIEventSystem>(Object().GetScene().FindObjectOfType<UIEventSystem>(true));
  }
  return uiEventSystem.Get();
}
