/*
 * Checks the value type that contexts store: equality, conversion between kinds and display text.
 * Equality is strict about the kind, while conversion is lenient between numbers, flags and texts
 * and throws one of three errors otherwise: overflow for a number out of range, format for text
 * that doesn't parse, invalid cast for kinds that don't mix. Null converts to the target's
 * default. Tables of cases drive most tests, and the case's text or type is printed on a mismatch.
 */
#include "framework/binding/data_value.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace {

// Has both equality and ToString, so as a record it compares by content and shows its own text.
struct GridPoint {
  int x = 0;
  int y = 0;
  bool operator==(const GridPoint&) const = default;
  std::string ToString() const { return "(" + std::to_string(x) + ", " + std::to_string(y) + ")"; }
};

// Has neither equality nor ToString, which forces the fallbacks: comparison by identity and the
// type name as display text.
struct NoEquality {
  int payload = 0;
};

enum class Family { None = 0, Park = 4 };

// Makes a new object on each call, so two sprites with the same path are still different
// references.
platform::SpriteRef MakeSprite(const std::string& path) {
  auto sprite = std::make_shared<platform::Sprite>();
  sprite->path = path;
  return sprite;
}

struct EqualityCase {
  std::string what;
  DataValue a;
  DataValue b;
  bool equal;
};

// The same number in two kinds is unequal, as with 5 and its 64-bit form. Unlike the built-in
// floating-point comparison, NaN equals NaN here, while zero and minus zero stay equal.
TEST(DataValue, EqualityIsByValueWithinOneKindAndNeverAcrossKinds) {
  const auto tile = MakeSprite("Sprites/tile");
  // Copies of this value refer to the same record, which is why they compare equal although the
  // type has no equality of its own.
  const DataValue record = DataValue::FromRecord(NoEquality{1});
  const EqualityCase cases[] = {
      {"null and null", DataValue(), DataValue(nullptr), true},
      {"equal whole numbers", 5, 5, true},
      {"whole number and its 64-bit twin", 5, std::int64_t{5}, false},
      {"float and double of one value", 1.0f, 1.0, false},
      {"equal texts", "abc", std::string("abc"), true},
      {"texts differing in case", "abc", "ABC", false},
      {"NaN and NaN", std::nan(""), std::nan(""), true},
      {"zero and minus zero", 0.0, -0.0, true},
      {"flag and whole number", true, 1, false},
      {"one sprite object", tile, tile, true},
      {"two loads of one picture", MakeSprite("Sprites/tile"), MakeSprite("Sprites/tile"), false},
      {"equal colours", platform::Color32{3, 202, 46, 255}, platform::Color32{3, 202, 46, 255}, true},
      {"colours differing in alpha", platform::Color32{3, 202, 46, 255}, platform::Color32{3, 202, 46, 0}, false},
      {"equal records", DataValue::FromRecord(GridPoint{1, 2}), DataValue::FromRecord(GridPoint{1, 2}), true},
      {"different records", DataValue::FromRecord(GridPoint{1, 2}), DataValue::FromRecord(GridPoint{2, 1}), false},
      {"records without equality compare by identity", DataValue::FromRecord(NoEquality{1}),
       DataValue::FromRecord(NoEquality{1}), false},
      {"a copy of a record without equality", record, record, true},
      {"equal enumerators", DataValue::FromEnum(Family::Park, "Park"), DataValue::FromEnum(Family::Park, "Park"), true},
      {"enumerator and its number", DataValue::FromEnum(Family::Park, "Park"), 4, false},
  };
  for (const EqualityCase& c : cases) EXPECT_EQ(c.a == c.b, c.equal) << c.what;
}

// A missing text or sprite collapses to null, but an empty text is a real value of kind String.
TEST(DataValue, MissingTextsAndSpritesAreNull) {
  const char* noText = nullptr;
  EXPECT_TRUE(DataValue(noText).IsNull());
  EXPECT_TRUE(DataValue(platform::SpriteRef{}).IsNull());
  EXPECT_FALSE(DataValue("").IsNull());
  EXPECT_EQ(DataValue("").GetKind(), DataValue::Kind::String);
}

// Pairs a source value with the result expected in T; the tables for rounding and for number texts
// share it.
template <class T>
struct ConversionCase {
  DataValue from;
  T expected;
};

TEST(DataValue, NumbersConvertBetweenEachOther) {
  EXPECT_EQ(DataValue(1).ConvertTo<float>(), 1.0f);
  EXPECT_EQ(DataValue(std::int64_t{1} << 40).ConvertTo<double>(), 1099511627776.0);
  EXPECT_EQ(DataValue(7).ConvertTo<std::int64_t>(), 7);
  EXPECT_EQ(DataValue(1.5).ConvertTo<float>(), 1.5f);
  EXPECT_EQ(DataValue(true).ConvertTo<std::int32_t>(), 1);
  // A flag is true for any nonzero number. Rounding 0.25 to a whole number first would wrongly
  // give false.
  EXPECT_TRUE(DataValue(0.25f).ConvertTo<bool>());
  EXPECT_FALSE(DataValue(0).ConvertTo<bool>());
  // Fractions round to the nearest whole number, halves to the even one.
  const ConversionCase<std::int32_t> rounding[] = {{2.5, 2}, {3.5, 4}, {-2.5, -2}, {2.4f, 2}, {2.6, 3}};
  for (const auto& c : rounding) EXPECT_EQ(c.from.ConvertTo<std::int32_t>(), c.expected) << c.from.ToDisplayText();
}

TEST(DataValue, NumbersOutOfTheTargetRangeOverflow) {
  EXPECT_THROW(DataValue(3e9).ConvertTo<std::int32_t>(), ValueOverflowError);
  EXPECT_THROW(DataValue(std::int64_t{1} << 31).ConvertTo<std::int32_t>(), ValueOverflowError);
  EXPECT_THROW(DataValue(std::nan("")).ConvertTo<std::int64_t>(), ValueOverflowError);
  EXPECT_THROW(DataValue(9.3e18).ConvertTo<std::int64_t>(), ValueOverflowError);
  EXPECT_EQ(DataValue(-2147483648.0).ConvertTo<std::int32_t>(), std::numeric_limits<std::int32_t>::min());
  // Narrowing a double to a float does not fail: it becomes infinity.
  EXPECT_EQ(DataValue(1e300).ConvertTo<float>(), std::numeric_limits<float>::infinity());
}

// Doubles switch to an exponent at 1E+15 and floats at 1E+07, unless the significant digits need
// the room, as in 1234567890123456. Below 0.0001 the exponent form is used too. The 64-bit case is
// 2^53 + 1, which a double can't hold, so whole numbers must not pass through one. Minus zero
// loses its sign.
TEST(DataValue, NumbersBecomeTheirShortestText) {
  const ConversionCase<std::string> cases[] = {
      {1, "1"},
      {-42, "-42"},
      {std::int64_t{9007199254740993}, "9007199254740993"},
      {1.5, "1.5"},
      {0.1f, "0.1"},  // the float's own shortest form, not the double it widens to
      {0.1, "0.1"},
      {1e14, "100000000000000"},
      {1e15, "1E+15"},
      {1234567890123456.0, "1234567890123456"},
      {0.0001, "0.0001"},
      {0.00001, "1E-05"},
      {1234567.0f, "1234567"},
      {1e7f, "1E+07"},
      {-0.0, "0"},
      {std::numeric_limits<double>::infinity(), "Infinity"},
      {true, "True"},
      {false, "False"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.from.ConvertTo<std::string>(), c.expected) << c.from.TypeName();
}

// Surrounding spaces and a leading plus are accepted, and flags ignore case. Floating-point texts
// beyond the range don't fail: too large becomes infinity and too small becomes zero.
TEST(DataValue, TextsBecomeNumbersAndFlags) {
  EXPECT_EQ(DataValue("42").ConvertTo<std::int32_t>(), 42);
  EXPECT_EQ(DataValue("  -7 ").ConvertTo<std::int32_t>(), -7);
  EXPECT_EQ(DataValue("+7").ConvertTo<std::int64_t>(), 7);
  EXPECT_EQ(DataValue("-9223372036854775808").ConvertTo<std::int64_t>(), std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(DataValue("1.5").ConvertTo<float>(), 1.5f);
  EXPECT_EQ(DataValue(".5").ConvertTo<double>(), 0.5);
  EXPECT_EQ(DataValue("1e3").ConvertTo<double>(), 1000.0);
  EXPECT_EQ(DataValue("1E+15").ConvertTo<double>(), 1e15);
  EXPECT_EQ(DataValue("-Infinity").ConvertTo<double>(), -std::numeric_limits<double>::infinity());
  EXPECT_EQ(DataValue("1e400").ConvertTo<double>(), std::numeric_limits<double>::infinity());
  EXPECT_EQ(DataValue("1e-400").ConvertTo<double>(), 0.0);
  // The exponent alone doesn't decide the range: 306 looks harmless, but 999e306 is 9.99e308,
  // above the largest double of about 1.8e308.
  EXPECT_EQ(DataValue("-999e306").ConvertTo<double>(), -std::numeric_limits<double>::infinity());
  // This is 1e-325, less than half the smallest positive double, so it becomes zero. The next text
  // has a lower exponent, yet its value is about 1.23e-318 and must be kept.
  EXPECT_EQ(DataValue("0.00001e-320").ConvertTo<double>(), 0.0);
  EXPECT_EQ(DataValue("123456e-323").ConvertTo<double>(), 123456e-323);  // tiny, but still in range
  // Fits a double but exceeds the largest float, about 3.4e38.
  EXPECT_EQ(DataValue("1e39").ConvertTo<float>(), std::numeric_limits<float>::infinity());
  EXPECT_TRUE(DataValue(" true ").ConvertTo<bool>());
  EXPECT_FALSE(DataValue("FALSE").ConvertTo<bool>());
}

TEST(DataValue, TextsThatAreNoNumberFailWithAFormatError) {
  const std::function<void()> reads[] = {
      [] { DataValue("abc").ConvertTo<float>(); },          [] { DataValue("").ConvertTo<double>(); },
      [] { DataValue("1.5").ConvertTo<std::int32_t>(); },  // a whole number has no point
      [] { DataValue("12abc").ConvertTo<std::int64_t>(); }, [] { DataValue("1e").ConvertTo<double>(); },
      [] { DataValue("0x10").ConvertTo<double>(); },        [] { DataValue("yes").ConvertTo<bool>(); },
  };
  for (const auto& read : reads) EXPECT_THROW(read(), ValueFormatError);
  // The loop above already required this same read to throw, so the block needs no failure branch
  // and just checks the wording.
  try {
    DataValue("abc").ConvertTo<float>();
  } catch (const ValueFormatError& error) {
    EXPECT_STREQ(error.what(), "The input string 'abc' was not in a correct format.");
  }
}

// Whole numbers have no infinity to fall back on, so texts out of range throw, unlike the
// floating-point ones. The second text is 2^63, one above the 64-bit maximum.
TEST(DataValue, WholeNumberTextsOutOfRangeOverflow) {
  EXPECT_THROW(DataValue("99999999999").ConvertTo<std::int32_t>(), ValueOverflowError);
  EXPECT_THROW(DataValue("9223372036854775808").ConvertTo<std::int64_t>(), ValueOverflowError);
}

// Having a display text doesn't make a value convertible to a string: colours and records are
// refused. A text holding a sprite path isn't turned into a sprite either.
TEST(DataValue, KindsThatDoNotConvertFailWithAnInvalidCast) {
  const std::function<void()> reads[] = {
      [] {
        DataValue(platform::Color32{1, 2, 3, 4}).ConvertTo<std::string>();
      },
      [] {
        DataValue(platform::Color32{1, 2, 3, 4}).ConvertTo<float>();
      },
      [] { DataValue("abc").ConvertTo<platform::Color32>(); },
      [] { DataValue("Sprites/tile").ConvertTo<platform::SpriteRef>(); },
      [] { DataValue(5).ConvertTo<GridPoint>(); },
      [] {
        DataValue::FromRecord(GridPoint{1, 2}).ConvertTo<std::string>();
      },
      [] {
        DataValue::FromRecord(GridPoint{1, 2}).ConvertTo<std::int32_t>();
      },
  };
  for (const auto& read : reads) EXPECT_THROW(read(), InvalidCastError);
  try {
    DataValue("abc").ConvertTo<platform::Color32>();
  } catch (const InvalidCastError& error) {
    EXPECT_STREQ(error.what(), "Invalid cast from 'string' to 'Color32'.");
  }
}

TEST(DataValue, EnumeratorsConvertLikeTheirNumberAndShowTheirName) {
  const DataValue park = DataValue::FromEnum(Family::Park, "Park");
  EXPECT_EQ(park.ConvertTo<std::int32_t>(), 4);
  EXPECT_EQ(park.ConvertTo<std::string>(), "Park");
  EXPECT_EQ(park.ConvertTo<Family>(), Family::Park);
  // The expected name includes the enclosing scope, so moving the enum out of the anonymous
  // namespace changes it.
  EXPECT_EQ(park.TypeName(), "(anonymous namespace)::Family");
}

// TryGet answers a wrong type with a null pointer, where ConvertTo would throw.
TEST(DataValue, RecordsComeBackAsThemselves) {
  const DataValue point = DataValue::FromRecord(GridPoint{3, 4});
  ASSERT_NE(point.TryGet<GridPoint>(), nullptr);
  EXPECT_EQ(point.ConvertTo<GridPoint>(), (GridPoint{3, 4}));
  EXPECT_EQ(point.TryGet<NoEquality>(), nullptr);
  EXPECT_EQ(point.ToDisplayText(), "(3, 4)");
}

// Null gives the value-initialised target, records included: GridPoint becomes (0, 0) and a colour
// gets zero in all four channels.
TEST(DataValue, NullConvertsToEveryDefault) {
  const DataValue null;
  EXPECT_EQ(null.ConvertTo<std::int32_t>(), 0);
  EXPECT_EQ(null.ConvertTo<float>(), 0.0f);
  EXPECT_FALSE(null.ConvertTo<bool>());
  EXPECT_EQ(null.ConvertTo<std::string>(), "");
  EXPECT_EQ(null.ConvertTo<platform::SpriteRef>(), nullptr);
  EXPECT_EQ(null.ConvertTo<platform::Color32>(), (platform::Color32{0, 0, 0, 0}));
  EXPECT_EQ(null.ConvertTo<GridPoint>(), GridPoint{});
}

// Unlike conversion to a string, this works for colours, sprites and records too, so error
// messages can quote whatever value they were given. A record without ToString shows its type
// name.
TEST(DataValue, DisplayTextsNeverFail) {
  EXPECT_EQ(DataValue().ToDisplayText(), "");
  EXPECT_EQ(DataValue(platform::Color32{3, 202, 46, 255}).ToDisplayText(), "RGBA(3, 202, 46, 255)");
  EXPECT_EQ(DataValue(MakeSprite("Sprites/tile")).ToDisplayText(), "Sprite(Sprites/tile)");
  EXPECT_EQ(DataValue::FromRecord(NoEquality{}).ToDisplayText(), "(anonymous namespace)::NoEquality");
}

}  // namespace
