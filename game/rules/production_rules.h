#pragma once
// Production rules: what one building pays while the game runs and what the first world earns
// while it is away. Pure functions of their arguments, shared by the running game
// (SoftCurrencyGenerationController, GoldPerMinuteController) and offline accumulation
// (BackgroundSpawnController), so the two can never disagree about a building's worth.
//
// Money is double precision; the offline share and time counts are single precision, as the
// stored times are.
//
// Time away and the device clock. The time away is measured on the device's local wall clock,
// which the player can set, so every rule below bounds it:
// - A clock moved backwards (now before the stored quit moment) counts as 0 s away: nothing is
//   paid, no crate drops, and the double-production booster keeps its stored time.
// - A clock moved forwards counts at most maxOfflineTime; so does a genuine long absence. A
//   non-positive or non-finite maxOfflineTime (a damaged configuration) counts nothing.
// - A missing or damaged quit moment counts as 0 s away.
// - Within one run of the process the real (monotonic) time since the pause bounds it too, so
//   rounds of moving the clock forwards and back again pay no more than the real time away.
// - The frozen-house spans, which use the stored moments directly, are clamped to the same
//   [0, maxOfflineTime] window, so they cannot pay for more than the absence allowed.
// - A production period that is not a positive finite number pays nothing offline (it would be
//   a division by zero).
// - Gold amounts are truncated toward zero only after being clamped into the range a saved
//   balance can hold; NaN truncates to 0.
// Every offline rule is closed-form: its cost does not depend on the time away.

#include <cstdint>
#include <optional>

#include "game/rules/soft_currency_gen_factory.h"
#include "game/grid/world_type.h"

namespace production_rules {

// Share of the buildings' production paid for the time away (single precision 0.1).
inline constexpr float OfflineShare = 0.1f;
// Absences of at most this many seconds pay no gold.
inline constexpr float MinimumTimeAway = 120.0f;
// Largest gold amount handed out at once: the largest double that converts to a 64-bit whole
// number (2^63 - 1024), so truncation stays defined.
inline constexpr double MaxGoldAmount = 9223372036854774784.0;

// table[level] of the world's production table: softCurrencyGen for First,
// softCurrencyGenSecondWorld for Second, 0 for any other world or a level the table lacks (the
// data provider refuses such a table at start, so this only guards against a damaged one).
double TableValue(const SoftCurrencyGenFactory& table, WorldType world, int level);

// The payout of one building: prestige bonus x party factor (2 while having fun) x table value.
double Payout(double prestigeBonus, bool havingFun, double tableValue);

// What one live payout adds: doubled in the first world while its double production runs.
double LivePayout(double payout, WorldType world, bool doubleProduction);

// The gold rate of one building in gold per minute; 0 for a period that is not positive.
double GoldPerMinute(double payout, float period);

// Seconds away from the stored local quit moment to now, clamped to [0, maxOfflineTime] (see the
// header comment); nothing stored counts 0. With `realSeconds` (the real time that passed, when
// it is known) the result is at most that: a clock moved forwards while away pays no more than
// the real absence.
float TimeAway(std::optional<std::int64_t> quitLocalTicks, std::int64_t nowLocalTicks, float maxOfflineTime,
               std::optional<double> realSeconds = std::nullopt);

// One building's share of the offline gold before OfflineShare is applied.
struct OfflineBuilding {
  double payout = 0.0;  // Payout(...) with the building's live party factor
  float period = 0.0f;  // seconds between two payouts
  bool havingFun = false;
  bool frozen = false;
  // The frozen-house term (FrozenOfflineEarning) of a frozen building, already computed with the
  // building's offline raw amount (OfflineRaw).
  double frozenEarning = 0.0;
};
// The per-period amount paid offline: the party doubling is taken out, a frozen house counts twice.
double OfflineRaw(double payout, bool havingFun, bool frozen);
// raw x whole periods away, plus the boosted seconds (the first world's booster time left,
// min(timeAway, boosterRemaining)) without truncation, plus the party difference (0 in the game),
// with a frozen house's periods replaced by its frozen term.
double OfflineBuildingEarning(const OfflineBuilding& building, float timeAway, WorldType world,
                              float boosterRemaining, float partyDiff = 0.0f);

// A frozen house's offline term from its freeze end, the quit moment and now (local ticks): the
// whole periods frozen between quitting and the end at raw, those after the end at half of raw;
// a freeze that ended before quitting pays the whole absence at raw. Both spans are clamped to
// [0, maxOfflineTime].
double FrozenOfflineEarning(std::int64_t endTicks, std::int64_t quitTicks, std::int64_t nowTicks, float period,
                            double raw, float maxOfflineTime);

// The gold paid for the buildings' summed earnings: total x OfflineShare (0 when away for
// MinimumTimeAway or less).
double OfflineAmount(double totalEarning, float timeAway);

// The whole gold of an amount: clamped to [-MaxGoldAmount, MaxGoldAmount], truncated toward zero;
// NaN gives 0.
std::int64_t WholeGold(double amount);

// Crates that drop while away: whole intervals away, but never more than `room` (the crates the
// grid still takes). An interval that is not positive fills the room at once.
int OfflineCrateCount(float timeAway, float interval, int room);

}  // namespace production_rules
