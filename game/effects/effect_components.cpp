/*
 * Hands one template library to each effect component's own Register, which adds a loader to it; a
 * further effect component needs its own line here.
 */
#include "game/effects/effect_components.h"

#include "game/effects/auto_disable.h"
#include "game/effects/floating_scene_object.h"
#include "game/effects/fx_text_setter.h"
#include "game/effects/rotate.h"
#include "game/effects/uv_animation.h"

void RegisterEffectComponents(platform::TemplateLibrary& templates) {
  AutoDisable::Register(templates);
  FxTextSetter::Register(templates);
  FloatingSceneObject::Register(templates);
  Rotate::Register(templates);
  UVAnimation::Register(templates);
}
