#pragma once
// NavigationTapReceiver: hands the pointer actions to the game's navigation controller, with
// whether the pointer is over the interface, so the controller needs no input types of its own.

#include <string>

#include "framework/common/util_scene.h"
#include "game/gameplay/i_action_receiver.h"
#include "game/ui/quenby_navigation_controller.h"
#include "platform/scene/component.h"

class NavigationTapReceiver final : public IActionReceiver {
 public:
  explicit NavigationTapReceiver(QuenbyNavigationController& navigation) : navigation_(&navigation) {}

  bool OnActionTrigger(const std::string& actionID, const platform::Camera* current) override {
    QuenbyNavigationController* nav = navigation_.Get();
    return nav != nullptr && nav->OnActionTrigger(actionID, current != nullptr && UtilScene::IsUIObject(*current));
  }
  bool OnActionEnd(const std::string& actionID, const platform::Camera* current) override {
    QuenbyNavigationController* nav = navigation_.Get();
    return nav != nullptr && nav->OnActionEnd(actionID, current != nullptr && UtilScene::IsUIObject(*current));
  }

 private:
  platform::ComponentRef<QuenbyNavigationController> navigation_;
};
