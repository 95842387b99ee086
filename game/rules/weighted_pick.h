#pragma once
// WeightedPick: draws one entry of a list with probability proportional to its weight.
//
// The total and the running sum during the walk are computed with the same double arithmetic in
// the same order, so the walk always ends on an entry whose weight is above 0 when the total is
// above 0: a valid table never raises WeightCalculationError. Entries of weight 0 are never drawn.
// A list whose weights are all 0 (or that holds a negative or non-finite weight) is not a
// distribution; drawing from it raises the error, as a table the game cannot draw from at all.

#include <cstddef>
#include <optional>
#include <span>
#include <stdexcept>

#include "platform/time/random.h"

class WeightCalculationError : public std::logic_error {
 public:
  WeightCalculationError() : std::logic_error("Something went wrong with the weight calculations") {}
};

// The entry at `fraction` (in [0, 1)) of the total weight: the first entry whose running sum
// exceeds fraction x total. Nothing for an empty list.
std::optional<std::size_t> WeightedIndexAt(std::span<const float> weights, double fraction);

// The same at a fraction drawn from `random` (one draw, none for an empty list).
std::optional<std::size_t> WeightedPick(std::span<const float> weights, platform::Random& random);
