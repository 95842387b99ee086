#pragma once
// RootPathComponent: a path prefix for every binding below it. A binding's absolute path is its
// own path prefixed by the root path of each ancestor carrying one, nearest first:
// "price" under "shop.building_item.3" is "shop.building_item.3.price".
//
// Template form (registered as "RootPathComponent"): { "type": "RootPathComponent", "rootPath": "ui.popup" }

#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/component.h"

namespace platform {
class TemplateLibrary;
}  // namespace platform

class ComponentBinding;

class RootPathComponent : public platform::Component {
 public:
  static constexpr std::string_view TypeName = "RootPathComponent";
  static void Register(platform::TemplateLibrary& templates);

  const std::string& RootPath() const { return rootPath; }
  void SetRootPath(std::string path) { rootPath = std::move(path); }

  void Start() override;
  // Re-resolves the path of every binding below, inactive ones included.
  void RefreshChildPaths();

  // The active bindings below, as found when it started.
  const std::vector<ComponentBinding*>& Components() const { return components; }

 private:
  std::string rootPath;
  std::vector<ComponentBinding*> components;
};
