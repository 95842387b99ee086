#pragma once
// UtilText: the text helpers of Util — the shared text builder and the significant-digits number
// form.

#include <cstddef>
#include <string>

class UtilText {
 public:
  static constexpr std::size_t kBuilderCapacity = 4096;
  static constexpr std::size_t kBuilderMaxCapacity = 32768;

  // The one shared builder, emptied. Main thread only; whatever a caller built is gone at the next
  // call. A builder that grew past kBuilderMaxCapacity gives its memory back here.
  static std::string& EmptyStringBuilder();

  // Below 1000 the number's default text. From 1000 the whole number's digits with a "." every
  // `digits` digits from the right, cut after `digits` digits (one more when the first "." comes
  // earlier), and "K", "M" (from 10^6) or "B" (from 10^9): with 3 digits, 1234 gives "1.23K",
  // 12345 "12.3K" and 123456 "123K". `digits` below 1 gives the default text.
  static std::string FormatSigDigits(double n, int digits);
};
