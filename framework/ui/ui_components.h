#pragma once
// Template loaders of the navigation components: UINavigationController, UIView and
// UIEventSystem, each under its type name. Run once at start-up, before the scene is built.

namespace platform {
class TemplateLibrary;
}  // namespace platform

void RegisterUIComponents(platform::TemplateLibrary& templates);
