#pragma once
// Template loaders for every widget type (see platform/ui/README.md for the keys of each).

namespace platform {

class TemplateLibrary;

void RegisterWidgetLoaders(TemplateLibrary& templates);

}  // namespace platform
