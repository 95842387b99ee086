/*
 * Gives the template library a loader for each binding component, so that a template's "type" text
 * can become a live component. The context and root path components supply their own Register,
 * while the bindings share one generic loader that creates the object, reads the common members
 * and then calls the type's LoadMembers if it has one. The same call hands the context manager its
 * finder.
 */
#include "framework/binding/binding_components.h"

#include "framework/binding/active_binding.h"
#include "framework/binding/binding_template.h"
#include "framework/binding/building_image_binding.h"
#include "framework/binding/button_state_binding.h"
#include "framework/binding/context_component.h"
#include "framework/binding/context_manager.h"
#include "framework/binding/image_binding.h"
#include "framework/binding/image_color_binding.h"
#include "framework/binding/image_fill_binding.h"
#include "framework/binding/list_component_binding.h"
#include "framework/binding/list_item_component_binding.h"
#include "framework/binding/particle_active_binding.h"
#include "framework/binding/progress_binding.h"
#include "framework/binding/rect_position_binding.h"
#include "framework/binding/rich_text_binding.h"
#include "framework/binding/root_path_component.h"
#include "framework/binding/scale_progress_binding.h"
#include "framework/binding/scene_object_toggle_binding.h"
#include "framework/binding/sprite_binding.h"
#include "framework/binding/state_binding.h"
#include "framework/binding/text_binding.h"
#include "framework/binding/toggle_binding.h"

void RegisterBindingComponents(platform::TemplateLibrary& templates) {
  ContextComponent::Register(templates);
  ContextComponent::InstallFinder(ContextManager::Inst());
  RootPathComponent::Register(templates);
  using binding_template::RegisterBinding;
  // The key is T::TypeName, so including a binding's header is not enough: without a line here
  // this function adds no loader for it. T must be default-constructible.
  RegisterBinding<TextBinding>(templates);
  RegisterBinding<RichTextBinding>(templates);
  RegisterBinding<ImageBinding>(templates);
  RegisterBinding<BuildingImageBinding>(templates);
  RegisterBinding<SpriteBinding>(templates);
  RegisterBinding<ImageColorBinding>(templates);
  RegisterBinding<ImageFillBinding>(templates);
  RegisterBinding<ProgressBinding>(templates);
  RegisterBinding<ToggleBinding>(templates);
  // This type has LoadMembers, so its loader also reads "states"; ActiveBinding has none and gets
  // just "path" and "indexPath".
  RegisterBinding<ButtonStateBinding>(templates);
  RegisterBinding<ParticleActiveBinding>(templates);
  RegisterBinding<SceneObjectToggleBinding>(templates);
  RegisterBinding<StateBinding>(templates);
  RegisterBinding<ScaleProgressBinding>(templates);
  RegisterBinding<RectPositionBinding>(templates);
  RegisterBinding<ActiveBinding>(templates);
  RegisterBinding<ListItemComponentBinding>(templates);
  RegisterBinding<ListComponentBinding>(templates);
}
