#pragma once
// CoinEffect: what one payout's coin effect shows: the amount text (white) and whether double
// production is on.

#include <string>

struct CoinEffect {
  std::string text;
  bool doubleProduction = false;
};
