/*
 * Each double is checked before it is stored, and any listeners are called last, so they already
 * see the new state.
 */
#include "game/data/player_new_world_data.h"

#include <fmt/format.h>

#include <cmath>

#include "game/data/record_numbers.h"
#include "platform/core/log.h"

namespace {

bool RefuseNonFinite(double value, std::string_view member, double kept) {
  if (std::isfinite(value)) return false;
  platform::LogError(fmt::format("Player record: refused a non-finite {} for a world; keeping {}", member, kept));
  return true;
}

}  // namespace

void PlayerNewWorldData::SetCurrency(double value) {
  // The finite check comes first because an infinite value would pass the tolerance test as a
  // change.
  if (RefuseNonFinite(value, "Currency", currency) || !DiffersBeyondTolerance(currency, value)) return;
  currency = value;
  ChangedEvent.Invoke("Currency");
}

void PlayerNewWorldData::SetOldPrestigeBonus(double value) {
  if (RefuseNonFinite(value, "OldPrestigeBonus", oldPrestigeBonus)) return;
  oldPrestigeBonus = value;
}

void PlayerNewWorldData::SetPrestigeBonus(double value) {
  if (RefuseNonFinite(value, "PrestigeBonus", prestigeBonus) || !DiffersBeyondTolerance(prestigeBonus, value)) return;
  // Saved before the overwrite: going from 1.0 to 1.5 leaves 1.0 here, and setting 1.5 again
  // returns above, keeping it.
  oldPrestigeBonus = prestigeBonus;
  prestigeBonus = value;
  ChangedEvent.Invoke("PrestigeBonus");
}
