/*
 * Writes an amount as short text: AmountText answers zero itself and passes the rest to
 * ScaledText, while RateText also replaces an empty result with "0".
 */
#include "game/ui/amount_text.h"

#include "framework/common/util.h"

namespace {

std::string ScaledText(double amount) {
  double scaled = 0;
  const std::string_view suffix = Util::GetFormattedValue(amount, scaled);
  return Util::FormatOptionalDecimals(scaled, 2) + std::string(suffix);
}

}  // namespace

std::string AmountText(double amount) {
  if (amount == 0) return "0";
  return ScaledText(amount);
}

std::string RateText(double amount) {
  std::string text = AmountText(amount);
  if (text.empty()) text = "0";
  return text;
}
