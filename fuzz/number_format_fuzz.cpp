// The amount formatter: any double (NaN and infinities included) formats without a crash; an
// amount the game can show (above -1e15, below 1e39, where the suffixes end) scales to a finite
// value of at most 1000 and writes as a short label, empty only when it rounds to nothing.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "framework/common/util.h"
#include "fuzz_check.h"
#include "game/ui/amount_text.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::QuietLog();
  if (size < sizeof(double) + 1) return 0;
  double value = 0.0;
  std::memcpy(&value, data, sizeof value);
  const int decimals = data[sizeof value] % 8;
  double scaled = 0.0;
  const std::string_view suffix = Util::GetFormattedValue(value, scaled);
  const std::string text = Util::FormatOptionalDecimals(scaled, decimals);
  const std::string amount = AmountText(value);
  if (!(value > -1e15 && value < 1e39)) return 0;
  FUZZ_CHECK(suffix.size() <= 2, "a suffix longer than the known ones");
  // Single precision may round 999.99... up to 1000 (shown as "1000", by design), never beyond.
  FUZZ_CHECK(std::isfinite(scaled) && scaled <= 1000.0, "a shown amount does not scale to 1000 or less");
  FUZZ_CHECK(text.size() <= 30, "a formatted amount is too long to show");
  // Below the last decimal shown an amount rounds to nothing; "#.##" writes nothing for it.
  const double shown = 0.5 * std::pow(10.0, -decimals);
  FUZZ_CHECK(!text.empty() || std::fabs(scaled) < shown, "a formatted amount is empty");
  FUZZ_CHECK(amount.size() <= 30, "an amount text is too long to show");
  FUZZ_CHECK(!amount.empty() || std::fabs(value) < 0.005, "an amount text is empty");
  return 0;
}
