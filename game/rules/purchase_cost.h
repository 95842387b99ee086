#pragma once
// PurchaseCost: the shop price of a building after earlier purchases, in single precision.
//
// The price compounds: each earlier purchase adds `percentIncrease` percent of the price so far.
// "residential_1", the first building bought, has its own curve: its configured base before the
// first purchase, 1730 for the second, and 1500 compounded once per purchase from the third on.
//
// The arithmetic is safe for any count: a price that would overflow stops at the largest finite
// float (of its sign), and the loop ends early once the price can no longer change (a fixed point,
// or a two-step cycle whose end is decided by the remaining count), so a huge count read from a
// stored record costs no more than the steps that still move the price.

#include <cstdint>
#include <string_view>

inline constexpr std::string_view ResidentialOneId = "residential_1";
inline constexpr float ResidentialOneSecondPrice = 1730.0f;
inline constexpr float ResidentialOneCurveStart = 1500.0f;

// `price` compounded `count` times by `percentIncrease` percent; `price` itself for a count of 0
// or less.
float CompoundPrice(float price, float percentIncrease, std::int64_t count);

// The price of building `buildingId` with base price `basePrice` after `purchaseCount` purchases.
float PurchaseCost(std::string_view buildingId, float basePrice, float percentIncrease, std::int64_t purchaseCount);
