/*
 * Strict number parsing and text shortening for script words. The range forms build on the plain
 * ones and write their result only on success.
 */
#include "platform/headless/script_args.h"

#include <charconv>
#include <cmath>

namespace platform {

bool ParseInt(const std::string& text, long long& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // Both tests are needed: "12x" reads as 12 without an error but stops before the end, while a
  // number too large for the type sets ec.
  return ec == std::errc() && ptr == text.data() + text.size();
}

bool ParseDouble(const std::string& text, double& out) {
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // from_chars accepts "inf" and "nan"; a NaN would pass both comparisons in ParseDoubleIn, so it
  // is refused here.
  return ec == std::errc() && ptr == text.data() + text.size() && std::isfinite(out);
}

bool ParseIntIn(const std::string& text, long long low, long long high, long long& out) {
  long long v = 0;
  if (!ParseInt(text, v) || v < low || v > high) return false;
  out = v;
  return true;
}

bool ParseIntIn(const std::string& text, int low, int high, int& out) {
  long long v = 0;
  if (!ParseIntIn(text, static_cast<long long>(low), static_cast<long long>(high), v)) return false;
  out = static_cast<int>(v);
  return true;
}

bool ParseDoubleIn(const std::string& text, double low, double high, double& out) {
  double v = 0;
  if (!ParseDouble(text, v) || v < low || v > high) return false;
  out = v;
  return true;
}

std::string ShortForEcho(const std::string& text, std::size_t limit) {
  if (text.size() <= limit) return text;
  std::size_t cut = limit;
  // Back up over UTF-8 continuation bytes so the cut never splits a character.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  // The dots come on top of the limit: 50 ASCII bytes at limit 40 give 43.
  return text.substr(0, cut) + "...";
}

}  // namespace platform
