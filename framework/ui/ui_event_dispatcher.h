#pragma once
// UIEventDispatcher: the base of every view. It finds the scene's navigation controller once, when
// it is created, and reaches the scene's UI event system through it.

#include <string_view>

#include "framework/binding/data_value.h"
#include "platform/scene/component.h"

class UINavigationController;
class UIEventSystem;

class UIEventDispatcher : public platform::Component {
 public:
  void Awake() override;
  // Looks the scene's navigation controller up (inactive objects included); null when none.
  virtual void ResolveNavigationController();
  // Does nothing here; views that announce events override it.
  virtual void SendUIEvent(std::string_view eventName, DataValue senderObj, DataValue payload);

  // The controller found when created, or null (none, or destroyed since).
  UINavigationController* NavController() const;
  // The controller's event system, or null without a controller.
  UIEventSystem* EventSystem() const;
  template <class T>
  T* GetNavController() const {
    return dynamic_cast<T*>(NavController());
  }

 protected:
  platform::ComponentRef<UINavigationController> uiNavigationController;
};
