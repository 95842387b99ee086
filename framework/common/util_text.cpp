/*
 * Hands out one reused string buffer and shortens large numbers to their leading digits plus a
 * magnitude suffix.
 */
#include "framework/common/util_text.h"

#include <cmath>

#include <fmt/format.h>

#include "framework/common/string_extensions.h"

std::string& UtilText::EmptyStringBuilder() {
  static std::string builder = [] {
    std::string b;
    b.reserve(kBuilderCapacity);
    return b;
  }();
  builder.clear();
  if (builder.capacity() > kBuilderMaxCapacity) {
    builder.shrink_to_fit();
    builder.reserve(kBuilderCapacity);
  }
  return builder;
}

std::string UtilText::FormatSigDigits(double n, int digits) {
  // The negated comparison also sends NaN, along with negatives, to the default text.
  if (!(n >= 1000) || !std::isfinite(n) || digits < 1) return StringExtensions::ToText(n);
  // Truncating first stops the format from rounding up: 1999.9 gives "1999", not "2000".
  const std::string whole = fmt::format("{:.0f}", std::trunc(n));
  auto group = static_cast<std::size_t>(digits);
  // Points separate groups counted from the right; the leftmost group may be shorter.
  std::size_t head = whole.size() % group == 0 ? group : whole.size() % group;
  if (whole.size() <= group) head = whole.size();
  std::string text = whole.substr(0, head);
  std::size_t firstPoint = std::string::npos;
  for (std::size_t at = head; at < whole.size(); at += group) {
    if (firstPoint == std::string::npos) firstPoint = text.size();
    text += '.';
    text.append(whole, at, group);
  }
  // With 3 digits, 12345 is "12.345" here, its first point at 2, so 4 characters stay; 123456 has
  // it at 3, so 3 stay and no point trails.
  std::size_t keep = group + (firstPoint != std::string::npos && firstPoint != group ? 1 : 0);
  if (text.size() > keep) text.resize(keep);
  const char* suffix = n >= 1e9 ? "B" : n >= 1e6 ? "M" : "K";
  return text + suffix;
}
