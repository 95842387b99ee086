/*
 * Walks the weights in list order until their running sum passes the drawn point, after checking
 * that each weight is usable.
 */
#include "game/rules/weighted_pick.h"

#include <cmath>

std::optional<std::size_t> WeightedIndexAt(std::span<const float> weights, double fraction) {
  if (weights.empty()) return std::nullopt;
  double total = 0.0;
  for (float weight : weights) {
    if (!(weight >= 0.0f) || !std::isfinite(weight)) throw WeightCalculationError();
    total += static_cast<double>(weight);
  }
  if (!(fraction >= 0.0 && fraction < 1.0)) throw WeightCalculationError();
  // Strictly below the total: fraction < 1 and the product keeps far more precision than a
  // float's 24 bits.
  const double r = fraction * total;
  double accumulated = 0.0;
  for (std::size_t i = 0; i < weights.size(); ++i) {
    accumulated += static_cast<double>(weights[i]);
    // Weights 1, 0, 3 at fraction 0.25 give r = 1; the sums 1 and 1 do not exceed it, 4 does, so
    // index 2 is drawn.
    if (r < accumulated) return i;
  }
  // Reached when all weights are 0.
  throw WeightCalculationError();
}

std::optional<std::size_t> WeightedPick(std::span<const float> weights, platform::Random& random) {
  if (weights.empty()) return std::nullopt;
  return WeightedIndexAt(weights, static_cast<double>(random.Value()));
}
