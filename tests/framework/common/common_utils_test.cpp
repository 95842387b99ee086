/*
 * Checks the conversion between enum values and their names in both directions, using Language as
 * the sample enum.
 */
#include "framework/common/common_utils.h"

#include <gtest/gtest.h>

#include "framework/common/language.h"

namespace {

TEST(CommonUtils, EnumToStringGivesTheNameOptionallyLowerCased) {
  EXPECT_EQ(CommonUtils::EnumToString(Language::PT_BR), "PT_BR");
  EXPECT_EQ(CommonUtils::EnumToString(Language::PT_BR, true), "pt_br");
  // A value without a name falls back to its number.
  EXPECT_EQ(CommonUtils::EnumToString(static_cast<Language>(12)), "12");
}

TEST(CommonUtils, ParseEnumIgnoresCaseAndRefusesUnknownNames) {
  EXPECT_EQ(CommonUtils::ParseEnum<Language>("tr"), Language::TR);
  EXPECT_EQ(CommonUtils::ParseEnum<Language>("Pt_Br"), Language::PT_BR);
  // A lower-cased name parses back to the same value, so both directions agree.
  EXPECT_EQ(CommonUtils::ParseEnum<Language>(CommonUtils::EnumToString(Language::NONE, true)), Language::NONE);
  // Unknown and empty names throw, so callers must handle bad input.
  EXPECT_THROW(CommonUtils::ParseEnum<Language>("klingon"), std::invalid_argument);
  EXPECT_THROW(CommonUtils::ParseEnum<Language>(""), std::invalid_argument);
}

}  // namespace
