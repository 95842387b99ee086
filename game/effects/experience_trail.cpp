/*
 * Sends a pooled star to the experience bar and pulses the icon, leaving both motions to
 * EffectFlight. One `flightSeconds` value sets the flight, the hold after it and the delay of the
 * pulse, which keeps the pulse on the arrival.
 */
#include "game/effects/experience_trail.h"

#include <fmt/format.h>

#include "game/data/scene_tags.h"
#include "game/effects/fx_text_setter.h"
#include "game/entities/pooled_objects.h"
#include "platform/app/engine.h"
#include "platform/scene/scene_object.h"

void ExperienceTrail::Play(platform::Vector3 from, float flightSeconds, int experience) {
  platform::Engine& engine = platform::Engine::Current();
  platform::SceneObject* pivot = engine.GetScene().FindWithTag(SceneTags::EXPERIENCE_BAR_PIVOT);
  if (pivot == nullptr) return;
  if (platform::SceneObject* trail = PooledObjects::Request(EffectId).Get()) {
    trail->SetPosition(from);
    if (auto* text = trail->GetComponent<FxTextSetter>(); text && experience > 0) text->SetText(fmt::format("+{0}", experience));
    // Passing from.z keeps the star at its starting depth when the pivot is a screen widget.
    EffectFlight::Fly(trail->Ref(), EffectFlight::DestinationOf(*pivot, from.z), flightSeconds, flightSeconds);
  }
  EffectFlight::PulseAfter(SceneTags::EXPERIENCE_ICON, flightSeconds);
}
