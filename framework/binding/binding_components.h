#pragma once
// Template loaders of the binding components — ContextComponent, RootPathComponent and every
// binding — each under its type name, and the context registry's way of finding the scene's
// context components. Run once at start-up, before the scene is built.

namespace platform {
class TemplateLibrary;
}  // namespace platform

void RegisterBindingComponents(platform::TemplateLibrary& templates);
