/*
 * Checks that encoding and decoding are exact inverses on known vectors and on all byte values,
 * and that decoding skips white space but returns an empty optional for malformed text.
 */
#include "framework/common/base64.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }

// RFC 4648 section 10.
TEST(Base64, KnownVectorsBothWays) {
  const std::pair<const char*, const char*> cases[] = {
      {"", ""},         {"f", "Zg=="},         {"fo", "Zm8="},         {"foo", "Zm9v"},
      {"foob", "Zm9vYg=="}, {"fooba", "Zm9vYmE="}, {"foobar", "Zm9vYmFy"},
  };
  for (auto [plain, encoded] : cases) {
    // The explicit string_view selects the text form of Encode, which also takes a span of bytes.
    EXPECT_EQ(Base64::Encode(std::string_view(plain)), encoded);
    EXPECT_EQ(Base64::Decode(encoded), Bytes(plain)) << encoded;
  }
}

TEST(Base64, EveryByteValueRoundTripsOnOneLine) {
  std::vector<std::uint8_t> all;
  for (int round = 0; round < 3; ++round) {
    for (int b = 0; b < 256; ++b) all.push_back(static_cast<std::uint8_t>(b));
  }
  // The lengths 768, 767 and 766 leave 0, 2 and 1 bytes in the last group of three, which covers
  // no padding, one "=" and two.
  for (std::size_t cut : {all.size(), all.size() - 1, all.size() - 2}) {
    std::span<const std::uint8_t> part(all.data(), cut);
    std::string text = Base64::Encode(part);
    EXPECT_EQ(text.find('\n'), std::string::npos);
    auto back = Base64::Decode(text);
    ASSERT_TRUE(back);
    EXPECT_TRUE(std::equal(back->begin(), back->end(), part.begin(), part.end()));
  }
}

TEST(Base64, WhiteSpaceIsSkipped) { EXPECT_EQ(Base64::Decode(" Zm9v\r\nYmFy\n"), Bytes("foobar")); }

TEST(Base64, MalformedTextGivesNothing) {
  // These include a cut group, a character outside the alphabet, padding in the middle and data
  // after padding.
  for (const char* bad : {"Zm9", "Zm9v!", "Z=9v", "Zg==Zg==", "Zm9vY===", "===="}) {
    EXPECT_FALSE(Base64::Decode(bad)) << bad;
  }
}

}  // namespace
