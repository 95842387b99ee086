#include "game/entities/frozen_house_component.h"

#include <algorithm>

#include "platform/app/engine.h"

float FrozenHouseComponent::Process(std::int64_t nowLocalTicks) const {
  if (BeginTime == 0 || EndTime == 0) return 0.0f;
  if (EndTime <= BeginTime) return nowLocalTicks >= EndTime ? 1.0f : 0.0f;
  // Ticks are 100 ns; the ratio is the same in seconds, but the span is taken in double so that
  // long freezes keep their precision.
  const double elapsed = static_cast<double>(nowLocalTicks - BeginTime);
  const double span = static_cast<double>(EndTime - BeginTime);
  return static_cast<float>(std::clamp(elapsed / span, 0.0, 1.0));
}

float FrozenHouseComponent::Process() const { return Process(platform::Engine::Current().clock.LocalNowTicks()); }

FrozenHouseState FrozenHouseComponent::State(std::int64_t nowLocalTicks) const {
  if (CoolDownTime == 0) return FrozenHouseState::None;
  if (nowLocalTicks >= CoolDownTime && nowLocalTicks < BeginTime) return FrozenHouseState::CoolDown;
  const float process = Process(nowLocalTicks);
  if (process > 0.0f && process < 1.0f) return FrozenHouseState::Freezing;
  if (process >= 1.0f) return FrozenHouseState::Frozen;
  return FrozenHouseState::None;
}

FrozenHouseState FrozenHouseComponent::State() const {
  return State(platform::Engine::Current().clock.LocalNowTicks());
}
