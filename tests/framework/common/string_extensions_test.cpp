/*
 * Pins down a text formatter that works with numbered placeholders. A placeholder names an
 * argument, then optionally a width and a format; the argument is turned into text by its format,
 * or by the default conversion when there is none, and the result is padded last. The tables build
 * their texts while they are initialised and a loop compares them afterwards, so one wrong row
 * does not hide the others. Bad format strings must throw FormatError.
 */
#include "framework/common/string_extensions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <limits>

#include "framework/common/language.h"

namespace {

TEST(StringExtensions, PlaceholdersTakeArgumentsByIndex) {
  EXPECT_EQ(StringExtensions::Fmt("There is no cell registered at x: {0} y: {1} coordinate", 3, -2),
            "There is no cell registered at x: 3 y: -2 coordinate");
  EXPECT_EQ(StringExtensions::Fmt("Grid_Sized_{2}_{0}_{1}", 6, 8, "First"), "Grid_Sized_First_6_8");
  EXPECT_EQ(StringExtensions::Fmt("{0}{0}", "ab"), "abab");
  // Doubled braces stand for one literal brace. In the second half the first two of three braces
  // make the literal and the third opens the placeholder, which gives {1} for the argument 1.
  EXPECT_EQ(StringExtensions::Fmt("{{0}} {{{0}}}", 1), "{0} {1}");
  EXPECT_EQ(StringExtensions::Fmt("plain"), "plain");
}

// The width is a minimum and never cuts: 12345 in a width of 2 keeps its five digits. Formatting
// comes before padding, so 2.25 first becomes 2.3 and then gets three spaces to reach 6.
TEST(StringExtensions, AlignmentPadsLeftForPositiveAndRightForNegative) {
  EXPECT_EQ(StringExtensions::Fmt("[{0,5}]", 42), "[   42]");
  EXPECT_EQ(StringExtensions::Fmt("[{0,-5}]", 42), "[42   ]");
  EXPECT_EQ(StringExtensions::Fmt("[{0,2}]", 12345), "[12345]");
  EXPECT_EQ(StringExtensions::Fmt("[{0,6:F1}]", 2.25), "[   2.3]");
}

// A double shows up to 15 significant digits and a float up to 7: 16777217.0f is stored as
// 16777216 and shows as 1.677722E+07. Doubles turn to exponent form from 1E+15 upwards and below
// 0.0001. An enum value without a name shows its number, and an empty optional shows nothing.
TEST(StringExtensions, DefaultTextOfValues) {
  struct Case {
    std::string text;
    const char* expected;
  };
  const Case cases[] = {
      {StringExtensions::ToText(0.1), "0.1"},
      {StringExtensions::ToText(0.1 + 0.2), "0.3"},  // 15 significant digits
      {StringExtensions::ToText(1.0 / 3), "0.333333333333333"},
      {StringExtensions::ToText(0.1f), "0.1"},
      {StringExtensions::ToText(1.0f / 3), "0.3333333"},
      {StringExtensions::ToText(16777217.0f), "1.677722E+07"},
      {StringExtensions::ToText(1234567.0), "1234567"},
      {StringExtensions::ToText(1e15), "1E+15"},
      {StringExtensions::ToText(123456789012345.0), "123456789012345"},
      {StringExtensions::ToText(0.0001), "0.0001"},
      {StringExtensions::ToText(0.00001), "1E-05"},
      {StringExtensions::ToText(-2.5e-7), "-2.5E-07"},
      {StringExtensions::ToText(-0.0), "0"},
      {StringExtensions::ToText(std::nan("")), "NaN"},
      {StringExtensions::ToText(-std::numeric_limits<double>::infinity()), "-Infinity"},
      {StringExtensions::ToText(true), "True"},
      {StringExtensions::ToText(std::int64_t{-9007199254740993}), "-9007199254740993"},
      {StringExtensions::ToText(Language::PT_BR), "PT_BR"},
      {StringExtensions::ToText(static_cast<Language>(42)), "42"},
      {StringExtensions::ToText(std::byte{7}), "7"},
      {StringExtensions::ToText(std::optional<int>{}), ""},
      {StringExtensions::ToText(std::optional<int>{5}), "5"},
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

// The sign does not count towards the digits of D, so -7 with D3 is -007, and a value that rounds
// to zero loses its sign. F and N without a count give two decimals. X shows a negative int as its
// 32-bit pattern, hence eight digits for -1.
TEST(StringExtensions, NumberFormats) {
  struct Case {
    std::string text;
    const char* expected;
  };
  const Case cases[] = {
      {StringExtensions::Fmt("{0:F0}/{1:F0}", 12.5, 99.4), "13/99"},
      {StringExtensions::Fmt("{0:F2}", 1.005), "1.01"},  // rounded on 15 digits, half away from zero
      {StringExtensions::Fmt("{0:F2}", -0.125), "-0.13"},
      {StringExtensions::Fmt("{0:F2}", -0.001), "0.00"},
      {StringExtensions::Fmt("{0:F}", 3), "3.00"},
      {StringExtensions::Fmt("{0:F1}", 9.96), "10.0"},
      {StringExtensions::Fmt("{0:N0}", 1234567.5), "1,234,568"},
      {StringExtensions::Fmt("{0:N}", -1234.5), "-1,234.50"},
      {StringExtensions::Fmt("{0:D2}:{1:D2}:{2:D2}", 1, 5, 123), "01:05:123"},
      {StringExtensions::Fmt("{0:D3}", -7), "-007"},
      {StringExtensions::Fmt("{0:00}:{1:00}", 5, 59.6), "05:60"},
      {StringExtensions::Fmt("{0:0.00}%", 12.345), "12.35%"},
      {StringExtensions::Fmt("{0:0.00}", 0.5), "0.50"},
      {StringExtensions::Fmt("{0:X}", 255), "FF"},
      {StringExtensions::Fmt("{0:x4}", 255), "00ff"},
      {StringExtensions::Fmt("{0:X}", -1), "FFFFFFFF"},
      {StringExtensions::Fmt("{0:F2}", std::numeric_limits<double>::infinity()), "Infinity"},
      {StringExtensions::Fmt("{0:F2}", "text"), "text"},  // formats do not apply to text
  };
  for (const Case& c : cases) EXPECT_EQ(c.text, c.expected);
}

TEST(StringExtensions, MalformedFormatsAreErrors) {
  // One argument was passed, so index 0 is the last valid one.
  EXPECT_THROW(StringExtensions::Fmt("{1}", 0), FormatError);
  EXPECT_THROW(StringExtensions::Fmt("{0", 0), FormatError);
  EXPECT_THROW(StringExtensions::Fmt("0}", 0), FormatError);
  EXPECT_THROW(StringExtensions::Fmt("{x}", 0), FormatError);
  EXPECT_THROW(StringExtensions::Fmt("{-1}", 0), FormatError);
  // D is for whole numbers, so a fractional value is an error and is not rounded.
  EXPECT_THROW(StringExtensions::Fmt("{0:D2}", 1.5), FormatError);
  EXPECT_THROW(StringExtensions::Fmt("{0:#.##}", 1.5), FormatError);
  EXPECT_THROW(StringExtensions::Fmt("{0:Q}", 1), FormatError);
}

}  // namespace
