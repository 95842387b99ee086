#include "framework/binding/binding_components.h"

#include "framework/binding/active_binding.h"
#include "framework/binding/binding_template.h"
#include "framework/binding/context_component.h"
#include "framework/binding/context_manager.h"
#include "framework/binding/list_component_binding.h"
#include "framework/binding/list_item_component_binding.h"
#include "framework/binding/particle_active_binding.h"
#include "framework/binding/rect_position_binding.h"
#include "framework/binding/root_path_component.h"
#include "framework/binding/scale_progress_binding.h"
#include "framework/binding/scene_object_toggle_binding.h"
#include "framework/binding/sprite_binding.h"
#include "framework/binding/state_binding.h"

void RegisterBindingComponents(platform::TemplateLibrary& templates) {
  ContextComponent::Register(templates);
  ContextComponent::InstallFinder(ContextManager::Inst());
  RootPathComponent::Register(templates);
  using binding_template::RegisterBinding;
  RegisterBinding<SpriteBinding>(templates);
  RegisterBinding<ParticleActiveBinding>(templates);
  RegisterBinding<SceneObjectToggleBinding>(templates);
  RegisterBinding<StateBinding>(templates);
  RegisterBinding<ScaleProgressBinding>(templates);
  RegisterBinding<RectPositionBinding>(templates);
  RegisterBinding<ActiveBinding>(templates);
  RegisterBinding<ListItemComponentBinding>(templates);
  RegisterBinding<ListComponentBinding>(templates);
}
