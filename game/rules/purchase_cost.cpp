#include "game/rules/purchase_cost.h"

#include <cmath>
#include <limits>

float CompoundPrice(float price, float percentIncrease, std::int64_t count) {
  const float p = percentIncrease / 100.0f;
  float previous = std::numeric_limits<float>::quiet_NaN();
  for (std::int64_t step = 0; step < count; ++step) {
    const float next = price + p * price;
    if (!std::isfinite(next)) {
      return next > 0.0f ? std::numeric_limits<float>::max() : std::numeric_limits<float>::lowest();
    }
    if (next == price) return price;  // every further step gives the same price
    if (next == previous) {
      // previous -> price -> previous -> ...: after this step the price is `next`, and each of the
      // steps still to come swaps the two.
      const std::int64_t remaining = count - step - 1;
      return remaining % 2 == 0 ? next : price;
    }
    previous = price;
    price = next;
  }
  return price;
}

float PurchaseCost(std::string_view buildingId, float basePrice, float percentIncrease, std::int64_t purchaseCount) {
  if (purchaseCount == 0) return basePrice;
  if (buildingId == ResidentialOneId) {
    if (purchaseCount == 1) return ResidentialOneSecondPrice;
    return CompoundPrice(ResidentialOneCurveStart, percentIncrease, purchaseCount);
  }
  return CompoundPrice(basePrice, percentIncrease, purchaseCount);
}
