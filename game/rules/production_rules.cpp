/*
 * Works out what a building earns, both per live payout and over an absence, without touching game
 * state. Payout is the common start: the live functions scale it, while the offline path strips
 * the party factor from it in OfflineRaw. For an absence, TimeAway comes first, then
 * FrozenOfflineEarning for a frozen house, because OfflineBuildingEarning expects that term
 * already filled in. The summed earnings then pass through OfflineAmount and WholeGold.
 */
#include "game/rules/production_rules.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/time/date_time.h"

namespace production_rules {

namespace {
bool IsPositivePeriod(float period) { return std::isfinite(period) && period > 0.0f; }

// Whole periods in `seconds`, in single precision as the stored times are.
float WholePeriods(float seconds, float period) { return std::floor(seconds / period); }

// Seconds between two tick counts, clamped to [0, limit]; limit is already sane.
double ClampedSpan(std::int64_t from, std::int64_t to, double limit) {
  // Differences of valid tick counts fit in int64; a damaged value is caught by the clamp.
  const double seconds = platform::SecondsFromTicks(to) - platform::SecondsFromTicks(from);
  if (!(seconds > 0.0)) return 0.0;
  return std::min(seconds, limit);
}

double SaneLimit(float maxOfflineTime) {
  return std::isfinite(maxOfflineTime) && maxOfflineTime > 0.0f ? static_cast<double>(maxOfflineTime) : 0.0;
}
}  // namespace

double TableValue(const SoftCurrencyGenFactory& table, WorldType world, int level) {
  const std::vector<double>* values = nullptr;
  if (world == WorldType::First) values = &table.softCurrencyGen;
  if (world == WorldType::Second) values = &table.softCurrencyGenSecondWorld;
  if (values == nullptr || level < 0 || static_cast<std::size_t>(level) >= values->size()) return 0.0;
  return (*values)[static_cast<std::size_t>(level)];
}

double Payout(double prestigeBonus, bool havingFun, double tableValue) {
  return prestigeBonus * (havingFun ? 2.0 : 1.0) * tableValue;
}

double LivePayout(double payout, WorldType world, bool doubleProduction) {
  return doubleProduction && world == WorldType::First ? 2.0 * payout : payout;
}

// A payout of 50 every 5 seconds gives 600 per minute.
double GoldPerMinute(double payout, float period) {
  if (!IsPositivePeriod(period)) return 0.0;
  return payout / static_cast<double>(period) * 60.0;
}

float TimeAway(std::optional<std::int64_t> quitLocalTicks, std::int64_t nowLocalTicks, float maxOfflineTime,
               std::optional<double> realSeconds) {
  if (!quitLocalTicks) return 0.0f;
  double away = ClampedSpan(*quitLocalTicks, nowLocalTicks, SaneLimit(maxOfflineTime));
  // The wall clock can only be lowered by the real time: 3600 s on the clock with 40 s really
  // passed counts 40 s.
  if (realSeconds) away = *realSeconds > 0.0 ? std::min(away, *realSeconds) : 0.0;
  return static_cast<float>(away);
}

// A partying building with a payout of 200 has a raw amount of 100, or 200 again if it is also
// frozen.
double OfflineRaw(double payout, bool havingFun, bool frozen) {
  return payout / (havingFun ? 2.0 : 1.0) * (frozen ? 2.0 : 1.0);
}

double OfflineBuildingEarning(const OfflineBuilding& building, float timeAway, WorldType world,
                              float boosterRemaining, float partyDiff) {
  if (!IsPositivePeriod(building.period) || !(timeAway > 0.0f)) return 0.0;
  const double raw = OfflineRaw(building.payout, building.havingFun, building.frozen);
  float n = WholePeriods(timeAway, building.period);
  double a = raw * static_cast<double>(n);
  if (world == WorldType::First && boosterRemaining > 0.0f) {
    // With raw 100, period 7, 150 s away and 35 s of booster left, 21 whole periods pay 2100 and
    // the booster adds 100 x 35 / 7 = 500.
    a += raw * static_cast<double>(std::min(timeAway, boosterRemaining) / building.period);
  }
  // The periods a frozen house gives back are the party periods when it is also partying, else
  // its ordinary ones.
  if (building.havingFun) {
    // This overwrites n, and the frozen step below takes back whatever n holds, so the two steps
    // must keep this order.
    n = WholePeriods(std::max(partyDiff, 0.0f), building.period);
    a += raw * static_cast<double>(n);
  }
  if (building.frozen) a = a - raw * static_cast<double>(n) + building.frozenEarning;
  return a;
}

double FrozenOfflineEarning(std::int64_t endTicks, std::int64_t quitTicks, std::int64_t nowTicks, float period,
                            double raw, float maxOfflineTime) {
  if (!IsPositivePeriod(period)) return 0.0;
  const double limit = SaneLimit(maxOfflineTime);
  const double p = static_cast<double>(period);
  // Quit at 0 s, freeze end at 100 s, now 300 s, period 10 and raw 50: 10 periods pay 500 and the
  // 20 after the end pay 500 at half rate, 1000 in all.
  if (endTicks > quitTicks) {
    double value = std::floor(ClampedSpan(quitTicks, endTicks, limit) / p) * raw;
    if (nowTicks > endTicks) value += std::floor(ClampedSpan(endTicks, nowTicks, limit) / p) * raw * 0.5;
    return value;
  }
  if (endTicks < quitTicks) return std::floor(ClampedSpan(quitTicks, nowTicks, limit) / p) * raw;
  return 0.0;
}

double OfflineAmount(double totalEarning, float timeAway) {
  if (!(timeAway > MinimumTimeAway)) return 0.0;
  return totalEarning * static_cast<double>(OfflineShare);
}

std::int64_t WholeGold(double amount) {
  // NaN needs its own test because std::clamp would pass it through to the cast.
  if (std::isnan(amount)) return 0;
  return static_cast<std::int64_t>(std::clamp(amount, -MaxGoldAmount, MaxGoldAmount));
}

int OfflineCrateCount(float timeAway, float interval, int room) {
  if (room <= 0 || !(timeAway > 0.0f)) return 0;
  if (!(interval > 0.0f) || !std::isfinite(interval)) return room;
  const float intervals = std::floor(timeAway / interval);
  // The comparison is made in float before the cast, so a count too large for an int becomes room
  // instead of overflowing.
  return intervals >= static_cast<float>(room) ? room : static_cast<int>(intervals);
}

}  // namespace production_rules
