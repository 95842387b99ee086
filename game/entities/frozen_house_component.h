#pragma once
// FrozenHouseComponent: the freeze cycle of a building. All three times are device-local date-time
// ticks (100 ns since 0001-01-01); 0 means not set.
//
// The add and replace operations set BeginTime and EndTime only: CoolDownTime is set directly by
// the frozen-house rules, and a recycled component keeps the value it last had (a new one starts
// at 0).

#include <cstdint>

#include "game/entities/frozen_house_state.h"
#include "platform/ecs/entity_component.h"

class FrozenHouseComponent : public platform::EntityComponent {
 public:
  std::int64_t CoolDownTime = 0;
  std::int64_t BeginTime = 0;
  std::int64_t EndTime = 0;

  // How far the freeze has come at `nowLocalTicks`, in [0, 1]; 0 while BeginTime or EndTime is
  // unset. A freeze whose end equals its begin is complete from that moment on.
  float Process(std::int64_t nowLocalTicks) const;
  // Reads the engine's device clock.
  float Process() const;

  // None while CoolDownTime is unset. Otherwise CoolDown from CoolDownTime until BeginTime, then
  // Freezing while 0 < Process < 1, Frozen once Process reaches 1, and None in every other case.
  FrozenHouseState State(std::int64_t nowLocalTicks) const;
  FrozenHouseState State() const;
};
