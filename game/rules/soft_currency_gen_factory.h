#pragma once
// SoftCurrencyGenFactory: the production-rate table asset ("SoftCurrencyGenFactory"): gold per
// production period of one building, per world, indexed by the building's 0-based level.

#include <vector>

#include "framework/common/json_fields.h"

struct SoftCurrencyGenFactory {
  std::vector<double> softCurrencyGen;             // first world
  std::vector<double> softCurrencyGenSecondWorld;  // second world
};

template <>
struct JsonFields<SoftCurrencyGenFactory> {
  static constexpr auto fields =
      std::make_tuple(JsonField("softCurrencyGen", &SoftCurrencyGenFactory::softCurrencyGen),
                      JsonField("softCurrencyGenSecondWorld", &SoftCurrencyGenFactory::softCurrencyGenSecondWorld));
};
