#include "game/ui/quenby_navigation_controller.h"

#include <memory>

#include "platform/core/log.h"
#include "platform/scene/template_library.h"

void QuenbyNavigationController::Register(platform::TemplateLibrary& templates) {
  templates.Register(std::string(TypeName), [](const nlohmann::json&, platform::SceneObject&, platform::TemplateContext&) {
    return std::unique_ptr<platform::Component>(std::make_unique<QuenbyNavigationController>());
  });
}

void QuenbyNavigationController::OnStart() {
  for (const std::string& id : MissingViews()) {
    platform::LogWarning("QuenbyNavigationController: the scene has no view \"" + id + "\"");
  }
}

std::vector<std::string> QuenbyNavigationController::MissingViews() const {
  std::vector<std::string> missing;
  for (std::string_view id : ViewTable) {
    if (!IsViewRegistered(id)) missing.emplace_back(id);
  }
  return missing;
}
