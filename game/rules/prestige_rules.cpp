/*
 * Turns real levels into the prestige offer, its factor and its display text, holding no state.
 */
#include "game/rules/prestige_rules.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

namespace prestige_rules {

bool IsAvailable(int firstWorldRealLevel, int secondWorldRealLevel) {
  return firstWorldRealLevel >= PrestigeLevel || secondWorldRealLevel >= PrestigeLevel;
}

double BonusFactor(int firstWorldRealLevel) {
  // Level 30 gives a = 15 and a factor of 1.20.
  const int a = std::clamp(firstWorldRealLevel - 15, 0, 40);
  return 1.0 + (static_cast<double>(a) + 5.0) / 100.0;
}

// Whole hundreds drop out: 1.45 gives 45, and 2.1 gives 10.
double BonusPercent(double bonus) { return std::fmod(bonus * 100.0, 100.0); }

std::string FormatPercent(double bonus) { return fmt::format("{:.2f}", BonusPercent(bonus)); }

}  // namespace prestige_rules
