#include "game/effects/experience_trail.h"

#include "game/data/scene_tags.h"
#include "game/entities/pooled_objects.h"
#include "platform/app/engine.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"

namespace {

void PulseExperienceIcon() {
  platform::Engine& engine = platform::Engine::Current();
  platform::SceneObject* icon = engine.GetScene().FindWithTag(SceneTags::EXPERIENCE_ICON);
  if (icon == nullptr) return;
  // A pulse still running from an earlier trail starts over from the rest size.
  engine.tweens.CancelAll(icon->Ref());
  icon->SetLocalScale({1.0f, 1.0f, 1.0f});
  const float half = ExperienceTrail::IconPulseSeconds;
  engine.tweens.Start(
      platform::Tween::ScaleTo(*icon, ExperienceTrail::IconPulseScale, half, {.ease = platform::Ease::OutCubic})
          .Then(platform::Tween::ScaleTo(*icon, 1.0f, half, {.ease = platform::Ease::InCubic})));
}

}  // namespace

void ExperienceTrail::Play(platform::Vector3 from, float flightSeconds) {
  platform::Engine& engine = platform::Engine::Current();
  platform::SceneObject* pivot = engine.GetScene().FindWithTag(SceneTags::EXPERIENCE_BAR_PIVOT);
  if (pivot == nullptr) return;
  if (platform::SceneObject* trail = PooledObjects::Request(EffectId).Get()) {
    trail->SetPosition(from);
    const platform::ObjectRef trailRef = trail->Ref();
    engine.tweens.Start(platform::Tween::MoveTo(
        *trail, pivot->Position(), flightSeconds, {.onComplete = [trailRef, flightSeconds] {
          platform::Engine::Current().delayedCalls.Add(flightSeconds, [trailRef] {
            if (platform::SceneObject* t = trailRef.Get()) t->SetActive(false);
          });
        }}));
  }
  engine.delayedCalls.Add(flightSeconds, PulseExperienceIcon);
}
