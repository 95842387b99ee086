/*
 * Copies the format from left to right, putting the value in place of each placeholder.
 */
#include "framework/binding/value_format.h"

std::string FormatWithValue(std::string_view format, std::string_view value) {
  constexpr std::string_view placeholder = "{0}";
  std::string out;
  out.reserve(format.size() + value.size());
  std::size_t start = 0;
  for (std::size_t at = format.find(placeholder); at != std::string_view::npos; at = format.find(placeholder, start)) {
    out.append(format.substr(start, at - start));
    out.append(value);
    // The search goes on in the format, not the output, so a value that itself contains "{0}" is
    // not expanded again.
    start = at + placeholder.size();
  }
  out.append(format.substr(start));
  return out;
}
