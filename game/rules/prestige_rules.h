#pragma once
// Prestige rules: when a restart of both worlds is offered and what it pays. Pure functions.
//
// Offered once either world reaches real level PrestigeLevel. The bonus multiplier grows by
// 1 + (a + 5) / 100 with a = clamp(first world's real level - 15, 0, 40): x1.05 at level 15 or
// below, x1.10 at 20, x1.45 at 55 or above; successive prestiges multiply. Panels show a bonus as
// the percentage fmod(bonus x 100, 100) with two decimals (a multiplier of 1.1 shows "10.00").

#include <string>

namespace prestige_rules {

inline constexpr int PrestigeLevel = 20;

bool IsAvailable(int firstWorldRealLevel, int secondWorldRealLevel);
// The factor a prestige at this real level of the first world multiplies the bonus by.
double BonusFactor(int firstWorldRealLevel);
// fmod(bonus x 100, 100).
double BonusPercent(double bonus);
// BonusPercent with two decimals ("10.00").
std::string FormatPercent(double bonus);

}  // namespace prestige_rules
