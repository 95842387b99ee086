#pragma once
// Template loaders for "Button" and "Toggle" that replace the widget layer's own for the game's
// templates. The widget layer's loaders set the interactable flag while the component is not yet
// attached to its object, and applying the tint there dereferences the missing object; these
// apply the flag, the on state, the graphics and the group once the whole tree exists. Same keys
// as the widget layer's loaders (platform/ui/README.md). Registered after the widget loaders;
// meant to go once the widget layer's loaders no longer touch the object while loading.

namespace platform {
class TemplateLibrary;
}

void RegisterSelectableLoaders(platform::TemplateLibrary& templates);
