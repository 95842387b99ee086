/*
 * Reads the engine's clock, or a given one, as UTC ticks, not seconds.
 */
#include "framework/common/time_utils.h"

#include "platform/app/engine.h"

std::int64_t TimeUtils::GetCurrentDate() { return GetCurrentDate(platform::Engine::Current().clock); }

std::int64_t TimeUtils::GetCurrentDate(const platform::Clock& clock) { return clock.UtcNowTicks(); }
