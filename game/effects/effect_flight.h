#pragma once
// EffectFlight: pooled effects that fly somewhere on the screen — the world's coins to the
// currency icon after a bonus, a note to a party house, the experience star to its bar — and the
// pulse of the thing they reach.
//
// A flying copy moves to its destination and hides a while after it arrives, which returns it to
// its pool; its own AutoDisable is only the backstop. Every request goes through the pool, so a
// missing pool or target shows nothing and breaks nothing.

#include <functional>
#include <string_view>

#include "game/grid/world_type.h"
#include "platform/core/vector.h"
#include "platform/scene/object_ref.h"

namespace platform {
class SceneObject;
}

class EffectFlight {
 public:
  static constexpr const char* GoldFX = "goldFX";    // the first world's coins
  static constexpr const char* BucksFX = "bucksFX";  // the second world's
  static constexpr const char* NoteFX = "noteFX";
  static constexpr float FlySeconds = 1.0f;
  static constexpr float HoldSeconds = 1.0f;
  static constexpr float PulseScale = 2.0f;
  static constexpr float PulseHalfSeconds = 0.15f;

  // Where copies come from: the registered pools unless a caller (a test) gives its own.
  using Requester = std::function<platform::ObjectRef(std::string_view)>;
  static platform::ObjectRef FromPools(std::string_view effectId);

  EffectFlight() = delete;

  // Moves a shown copy from where it is to `to` over `flySeconds` (easing as the tweens do by
  // default) and hides it `holdSeconds` after it arrives. An earlier flight of the copy is dropped.
  static void Fly(platform::ObjectRef effect, platform::Vector3 to, float flySeconds, float holdSeconds);
  // Requests `effectId`, places it at `from` with a uniform `scale` and flies it to `to` for
  // FlySeconds, holding HoldSeconds. An empty handle when no pool serves the id.
  static platform::ObjectRef FlyTo(std::string_view effectId, platform::Vector3 from, platform::Vector3 to, float scale,
                                   const Requester& request = FromPools);
  // The world's coins from `from` to the currency icon (SceneTags::CURRENCY_ICON), which pulses when
  // they arrive; nothing without an icon.
  static platform::ObjectRef FlyCoinsToCurrencyIcon(WorldType world, platform::Vector3 from, float scale,
                                                    const Requester& request = FromPools);
  // A note from `from` to `to` (a party house).
  static platform::ObjectRef FlyNote(platform::Vector3 from, platform::Vector3 to, float scale,
                                     const Requester& request = FromPools);
  // After `delaySeconds`, the object tagged `tag` (if any) drops its running tweens — a pulse still
  // running starts over from the rest size — and grows from scale 1 to PulseScale and back
  // (easeOutCubic, then easeInCubic).
  static void PulseAfter(std::string_view tag, float delaySeconds);
  // Where a flight aimed at `target` should end, at depth `z`: a screen widget (the HUD's currency
  // icon, the experience bar) is reached where the world camera shows its centre on screen; any
  // other object at its own position.
  static platform::Vector3 DestinationOf(const platform::SceneObject& target, float z);
};
