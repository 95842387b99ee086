/*
 * Checks the MD5 helper against known digests and with input that contains a NUL byte.
 */
#include "framework/common/md5_tool.h"

#include <gtest/gtest.h>

namespace {

struct Md5Case {
  std::string input;
  const char* digest;
};

// The RFC 1321 test suite, plus a digest that starts with a zero byte and non-ASCII text.
TEST(MD5Tool, KnownDigests) {
  // The 80-digit input is longer than one 64-byte MD5 block, so it exercises hashing across
  // blocks. The digest starting with 00 shows that each byte prints as two digits; dropping
  // leading zeros would shorten the text.
  const Md5Case cases[] = {
      {"", "d41d8cd98f00b204e9800998ecf8427e"},
      {"a", "0cc175b9c0f1b6a831c399e269772661"},
      {"abc", "900150983cd24fb0d6963f7d28e17f72"},
      {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
       "57edf4a22be3c955ac49da2e2107b67a"},
      {"363", "00411460f7c92d2124a67ea0f4cb5f85"},
      {"Türkçe", "299adc59f3d9a0a7f04e21d372df8888"},
  };
  for (const Md5Case& c : cases) EXPECT_EQ(MD5Tool::CalculateMD5Hash(c.input), c.digest) << c.input;
}

TEST(MD5Tool, BinaryBytesIncludingNulAreHashed) {
  // The explicit length is needed, since building the string from the literal alone would stop at
  // the NUL and give just "a".
  std::string withNul("a\0b", 3);
  EXPECT_NE(MD5Tool::CalculateMD5Hash(withNul), MD5Tool::CalculateMD5Hash("a"));
  EXPECT_EQ(MD5Tool::CalculateMD5Hash(withNul).size(), 32u);
}

}  // namespace
