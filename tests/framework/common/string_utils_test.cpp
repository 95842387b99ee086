/*
 * Covers compressing text into a Base64 line and reading it back, plus three character class
 * checks. Inside the Base64 lie four bytes of uncompressed length, low byte first, followed by a
 * gzip stream. Several tests decode a good line, change chosen bytes and encode it again, so the
 * reader meets one kind of damage at a time.
 */
#include "framework/common/string_utils.h"

#include <gtest/gtest.h>

#include "framework/common/base64.h"

namespace {

TEST(StringUtils, CompressedTextIsTheLittleEndianLengthThenAGzipStream) {
  std::string text = "héllo";  // 6 UTF-8 bytes
  std::optional<std::vector<std::uint8_t>> framed = Base64::Decode(StringUtils::CompressGZIP(text));
  ASSERT_TRUE(framed);
  ASSERT_GT(framed->size(), 6u);
  // The length counts bytes and not characters: é takes two bytes in UTF-8, so five letters give
  // 6.
  EXPECT_EQ((std::vector<std::uint8_t>(framed->begin(), framed->begin() + 4)), (std::vector<std::uint8_t>{6, 0, 0, 0}));
  // gzip magic and the deflate method
  EXPECT_EQ((*framed)[4], 0x1f);
  EXPECT_EQ((*framed)[5], 0x8b);
  EXPECT_EQ((*framed)[6], 0x08);
}

TEST(StringUtils, DecompressReversesCompress) {
  std::string binary;
  // 7919 is odd, so the first 256 steps hit each byte value once, zero and invalid UTF-8 among
  // them.
  for (int i = 0; i < 5000; ++i) binary.push_back(static_cast<char>((i * 7919) % 256));
  // The last text passes its length of 10, since building it from the literal alone would stop at
  // the zero byte.
  const std::string texts[] = {"", "a", "Türkçe русский язык Português", std::string(100000, 'x'), binary,
                               std::string("nul\0inside", 10)};
  for (const std::string& t : texts) EXPECT_EQ(StringUtils::DecompressGZIP(StringUtils::CompressGZIP(t)), t);
}

// Made elsewhere with a standard gzip writer: length 5, then gzip("hello").
TEST(StringUtils, DecompressReadsAStreamFromAnotherWriter) {
  EXPECT_EQ(StringUtils::DecompressGZIP("BQAAAB+LCAAAAAAAAv/LSM3JyQcAhqYQNgUAAAA="), "hello");
}

TEST(StringUtils, DamagedCompressedTextIsRefusedWithAReason) {
  std::string good = StringUtils::CompressGZIP("hello hello hello");
  std::vector<std::uint8_t> framed = *Base64::Decode(good);

  std::vector<std::uint8_t> longer = framed;
  longer[0] = 200;  // says more bytes than the stream holds
  std::vector<std::uint8_t> huge = framed;
  // This is the highest byte of the length, so the line now claims more than two billion bytes.
  huge[3] = 0x7f;  // more than any stream this size can hold
  std::vector<std::uint8_t> badBody = framed;
  // The length takes 4 bytes and a plain gzip header 10, so index 16 falls in the compressed data.
  badBody[16] ^= 0xff;
  std::vector<std::uint8_t> badChecksum = framed;
  // A gzip stream ends with a 4-byte checksum and a 4-byte size, so the sixth byte from the end
  // belongs to the checksum.
  badChecksum[framed.size() - 6] ^= 0x01;
  // Drops exactly that 8-byte trailer and leaves the compressed data whole.
  std::vector<std::uint8_t> cutShort(framed.begin(), framed.end() - 8);

  // The encoded "ab" holds two bytes, too few for the length field.
  const std::string cases[] = {"not base64!",          Base64::Encode(std::string_view("ab")),
                               Base64::Encode(longer), Base64::Encode(huge),
                               Base64::Encode(badBody), Base64::Encode(badChecksum),
                               Base64::Encode(cutShort)};
  for (const std::string& c : cases) EXPECT_THROW(StringUtils::DecompressGZIP(c), std::invalid_argument) << c;
}

TEST(StringUtils, ATextShorterThanItsStreamKeepsTheStatedLength) {
  std::vector<std::uint8_t> framed = *Base64::Decode(StringUtils::CompressGZIP("hello"));
  framed[0] = 3;
  EXPECT_EQ(StringUtils::DecompressGZIP(Base64::Encode(framed)), "hel");
}

// The whole text must match, so a trailing newline fails, as do empty text and letters outside
// ASCII such as ç.
TEST(StringUtils, CharacterClassChecks) {
  struct Case {
    const char* input;
    bool alpha, alphaNumeric, withUnderscore;
  };
  const Case cases[] = {
      {"abcXYZ", true, true, true},    {"abc123", false, true, true}, {"abc_123", false, false, true},
      {"", false, false, false},       {"abc def", false, false, false}, {"abc\n", false, false, false},
      {"çay", false, false, false},    {"_", false, false, true},      {"42", false, true, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringUtils::IsAlpha(c.input), c.alpha) << c.input;
    EXPECT_EQ(StringUtils::IsAlphaNumeric(c.input), c.alphaNumeric) << c.input;
    EXPECT_EQ(StringUtils::IsAlphaNumericWithUnderscore(c.input), c.withUnderscore) << c.input;
  }
}

}  // namespace
