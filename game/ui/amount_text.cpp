#include "game/ui/amount_text.h"

#include "framework/common/util.h"

std::string AmountText(double amount) {
  if (amount == 0) return "0";
  return AmountTextEmptyAtZero(amount);
}

std::string AmountTextEmptyAtZero(double amount) {
  double scaled = 0;
  const std::string_view suffix = Util::GetFormattedValue(amount, scaled);
  return Util::FormatOptionalDecimals(scaled, 2) + std::string(suffix);
}
