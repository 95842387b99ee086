/*
 * Moves objects across the scene with tweens and uses delayed calls for what follows. The coin and
 * note flights both go through FlyTo, which requests a copy, places and scales it, then passes it
 * to Fly. The class keeps no state: pending work sits in the engine's tweens and delayed calls,
 * whose callbacks carry a handle or a tag and look the object up again when they run.
 */
#include "game/effects/effect_flight.h"

#include <string>

#include "game/data/scene_tags.h"
#include "game/entities/pooled_objects.h"
#include "platform/app/engine.h"
#include "platform/scene/camera.h"
#include "platform/scene/scene_object.h"
#include "platform/tween/tween.h"
#include "platform/ui/rect_transform.h"

platform::ObjectRef EffectFlight::FromPools(std::string_view effectId) { return PooledObjects::Request(effectId); }

platform::ObjectRef EffectFlight::FlyTo(std::string_view effectId, platform::Vector3 from, platform::Vector3 to,
                                        float scale, const Requester& request) {
  platform::ObjectRef effect = request(effectId);
  platform::SceneObject* object = effect.Get();
  if (!object) return {};
  object->SetPosition(from);
  object->SetLocalScale({scale, scale, scale});
  Fly(effect, to, FlySeconds, HoldSeconds);
  return effect;
}

void EffectFlight::Fly(platform::ObjectRef effect, platform::Vector3 to, float flySeconds, float holdSeconds) {
  platform::SceneObject* object = effect.Get();
  if (!object) return;
  platform::Engine& engine = platform::Engine::Current();
  engine.tweens.CancelAll(effect);
  // The hide is queued only when the move completes, so FlyTo's copy stays up for 1 s of flight
  // and 1 s of hold. The callbacks capture the handle, not the pointer, because the object may be
  // gone by then.
  engine.tweens.Start(platform::Tween::MoveTo(*object, to, flySeconds, {.onComplete = [effect, holdSeconds] {
    platform::Engine::Current().delayedCalls.Add(holdSeconds, [effect] {
      if (platform::SceneObject* o = effect.Get()) o->SetActive(false);
    });
  }}));
}

platform::ObjectRef EffectFlight::FlyCoinsToCurrencyIcon(WorldType world, platform::Vector3 from, float scale,
                                                         const Requester& request) {
  platform::SceneObject* icon = platform::Engine::Current().GetScene().FindWithTag(SceneTags::CURRENCY_ICON);
  if (!icon) return {};
  platform::ObjectRef coins = FlyTo(world == WorldType::Second ? BucksFX : GoldFX, from, DestinationOf(*icon, from.z), scale, request);
  // Queued even when no pool supplied the coins; the delay equals the flight time, so the pulse
  // falls on their arrival.
  PulseAfter(SceneTags::CURRENCY_ICON, FlySeconds);
  return coins;
}

platform::ObjectRef EffectFlight::FlyNote(platform::Vector3 from, platform::Vector3 to, float scale,
                                          const Requester& request) {
  return FlyTo(NoteFX, from, to, scale, request);
}

void EffectFlight::PulseAfter(std::string_view tag, float delaySeconds) {
  // The tag is copied into a string because the text behind the view may not outlive the delay.
  platform::Engine::Current().delayedCalls.Add(delaySeconds, [name = std::string(tag)] {
    platform::Engine& engine = platform::Engine::Current();
    platform::SceneObject* target = engine.GetScene().FindWithTag(name);
    if (!target) return;
    engine.tweens.CancelAll(target->Ref());
    // A pulse cut short leaves the scale between 1 and PulseScale. Starting from 1 again, it grows
    // to 2 in 0.15 s and shrinks back in another 0.15 s.
    target->SetLocalScale({1.0f, 1.0f, 1.0f});
    engine.tweens.Start(
        platform::Tween::ScaleTo(*target, PulseScale, PulseHalfSeconds, {.ease = platform::Ease::OutCubic})
            .Then(platform::Tween::ScaleTo(*target, 1.0f, PulseHalfSeconds, {.ease = platform::Ease::InCubic})));
  });
}

// Without a RectTransform or a main camera the target's own position is returned whole, and `z` is
// not used.
platform::Vector3 EffectFlight::DestinationOf(const platform::SceneObject& target, float z) {
  const auto* rect = target.GetComponent<platform::RectTransform>();
  if (rect == nullptr) return target.Position();
  platform::Engine& engine = platform::Engine::Current();
  platform::SceneObject* cameraObject = engine.GetScene().FindWithTag(SceneTags::MAIN_CAMERA);
  const auto* camera = cameraObject ? cameraObject->GetComponent<platform::Camera>() : nullptr;
  if (camera == nullptr) return target.Position();
  platform::Vector3 p = camera->ScreenToWorldPoint(rect->ScreenRect().Center(), engine.screenSize);
  return {p.x, p.y, z};
}
