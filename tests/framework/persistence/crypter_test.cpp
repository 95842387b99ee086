/*
 * Tests a class that turns one text record into one Base64 line of AES-CBC data and back. A record
 * is padded to whole 16-byte blocks with random filler whose last byte holds the padding length,
 * then encrypted from the same start vector for each value. The helpers from cipher_reference work
 * without padding of their own, so tests can open a line to see the filler or seal blocks that
 * encrypt would not produce. Unusable keys, damaged lines and invalid UTF-8 must end in
 * CrypterError, while damage that still decrypts must at least not yield the record.
 */
#include "framework/persistence/crypter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "framework/common/base64.h"
#include "framework/persistence/cipher_reference.h"

namespace {

using cipher_reference::Bytes;
using cipher_reference::kIv;
using cipher_reference::kKeyHex;
using cipher_reference::OpenLine;
using cipher_reference::SealBlocks;

Crypter MakeCrypter() { return Crypter(kKeyHex, kIv); }

// Every length class of the padding: short, one below a block, a whole block, one above, several.
const std::vector<std::string> kRecords = {
    "a",
    "hello world",
    std::string(15, 'x'),
    std::string(16, 'y'),
    std::string(17, 'z'),
    std::string(32, 'q'),
    "Gr\u00fc\u00dfe aus \u6771\u4eac \U0001F680",
    "two\nlines and a\ttab",
    "  keeps its outer spaces  ",
    std::string(1000, 'w'),
};

TEST(Crypter, RecordsRoundTripThroughEncryption) {
  Crypter crypter = MakeCrypter();
  for (const std::string& record : kRecords) {
    const std::string line = crypter.encrypt(record);
    // A line break inside the output would split one record over two lines of a file.
    EXPECT_EQ(line.find('\n'), std::string::npos) << record;
    EXPECT_EQ(crypter.decrypt(line), record);
  }
}

TEST(Crypter, PaddingIsRandomFillerEndingInTheCountOfPaddingBytes) {
  struct Case {
    std::size_t length;
    std::size_t padding;
  };
  // The padding is 16 less the remainder of the length by 16, so it runs from 1 to 16 and is never
  // 0. A record of 16 bytes gets a whole extra block, as otherwise its last text byte would be
  // read as the count.
  const Case cases[] = {{1, 15}, {15, 1}, {16, 16}, {17, 15}, {31, 1}, {32, 16}};
  Crypter crypter = MakeCrypter();
  for (const Case& c : cases) {
    const std::string record(c.length, 'r');
    const std::vector<std::uint8_t> inside = OpenLine(crypter.encrypt(record));
    // Also guarantees that the bytes are there for the back() and the range taken below.
    ASSERT_EQ(inside.size(), c.length + c.padding) << c.length;
    EXPECT_EQ(inside.back(), c.padding) << c.length;
    EXPECT_EQ(std::string(inside.begin(), inside.begin() + static_cast<long>(c.length)), record);
  }
}

// The single letter leaves 15 bytes of padding: 14 random ones and the count 15. They share a
// block with the text, so the whole encrypted block changes each time.
TEST(Crypter, SameRecordEncryptsDifferentlyEachTimeAndBothDecrypt) {
  Crypter crypter = MakeCrypter();
  const std::string first = crypter.encrypt("a");
  const std::string second = crypter.encrypt("a");
  EXPECT_NE(first, second);
  EXPECT_EQ(crypter.decrypt(first), "a");
  EXPECT_EQ(crypter.decrypt(second), "a");
  // Only the filler differs: same text, same count.
  EXPECT_NE(OpenLine(first), OpenLine(second));
  EXPECT_EQ(OpenLine(first)[0], 'a');
  EXPECT_EQ(OpenLine(second).back(), 15);
}

TEST(Crypter, ChainingStartsAgainFromTheVectorForEveryValue) {
  Crypter crypter = MakeCrypter();
  // Exactly 16 bytes, so the first block holds the shared text alone, with no filler to make it
  // differ.
  const std::string sharedStart = "sixteen bytes ok";
  const auto first = Base64::Decode(crypter.encrypt(sharedStart + " then one ending")).value();
  const auto second = Base64::Decode(crypter.encrypt(sharedStart + " and another")).value();
  const std::vector<std::uint8_t> firstBlock(first.begin(), first.begin() + 16);
  // The second call must not continue from the last block of the first call; if it did, these
  // blocks would differ.
  EXPECT_EQ(firstBlock, std::vector<std::uint8_t>(second.begin(), second.begin() + 16));
  EXPECT_EQ(firstBlock, cipher_reference::RawCbc(true, Bytes(sharedStart)));
}

// Blank values do not survive a round trip: a record made of spaces becomes empty text, unlike one
// with spaces around other characters.
TEST(Crypter, EmptyOrBlankValuesBecomeEmptyText) {
  Crypter crypter = MakeCrypter();
  for (const char* blank : {"", " ", " \t\r\n "}) {
    EXPECT_EQ(crypter.encrypt(blank), "") << '"' << blank << '"';
    EXPECT_EQ(crypter.decrypt(blank), "") << '"' << blank << '"';
  }
}

TEST(Crypter, KeyTextInEitherLetterCaseIsTheSameKey) {
  Crypter lower("00112233445566778899aabbccddeeff", kIv);
  Crypter upper("00112233445566778899AABBCCDDEEFF", kIv);
  EXPECT_EQ(upper.decrypt(lower.encrypt("case")), "case");
}

TEST(Crypter, KeysOf128And192And256BitsEncryptWithTheirOwnLength) {
  for (std::size_t bytes : {16u, 24u, 32u}) {
    std::string hex;
    std::vector<std::uint8_t> key;
    for (std::size_t i = 0; i < bytes; ++i) {
      hex += "a5";
      key.push_back(0xa5);
    }
    Crypter crypter(hex, kIv);
    const std::string line = crypter.encrypt("keyed");
    EXPECT_EQ(crypter.decrypt(line), "keyed") << bytes;
    // The reference picks the AES variant from the key size, so a crypter that used just the first
    // 16 bytes of a longer key would fail here even though its own round trip works.
    const auto inside = cipher_reference::RawCbc(false, Base64::Decode(line).value(), key);
    EXPECT_EQ(std::string(inside.begin(), inside.begin() + 5), "keyed") << bytes;
  }
}

TEST(Crypter, UnusableKeyOrVectorIsRefusedWithoutNamingTheKey) {
  struct Case {
    const char* what;
    std::string key;
    std::vector<std::uint8_t> iv;
  };
  // Each row breaks one rule. The key with the inner space still has 32 characters, so a check of
  // the length alone would let it pass, and the 20-byte key is proper hex but not an AES key size.
  const Case cases[] = {
      {"odd number of digits", "0123456789abcdef0123456789abcde", kIv},
      {"not hex", "0123456789abcdef0123456789abcdeg", kIv},
      {"inner space", "0123456789abcdef 123456789abcdef", kIv},
      {"empty key", "", kIv},
      {"blank key", "    ", kIv},
      {"15 bytes", std::string(30, '1'), kIv},
      {"17 bytes", std::string(34, '1'), kIv},
      {"20 bytes", std::string(40, '1'), kIv},
      {"no vector", kKeyHex, {}},
      {"short vector", kKeyHex, std::vector<std::uint8_t>(15, 1)},
      {"long vector", kKeyHex, std::vector<std::uint8_t>(17, 1)},
  };
  for (const Case& c : cases) {
    try {
      Crypter crypter(c.key, c.iv);
      // Reached only if the constructor did not throw.
      ADD_FAILURE() << c.what << " was accepted";
    } catch (const CrypterError& error) {
      const std::string message = error.what();
      // Empty text is found in any message, so the search would fail for the empty key; the blank
      // key of four spaces is left out as well.
      if (c.key.size() > 4) {
        EXPECT_EQ(message.find(c.key), std::string::npos) << c.what;
      }
    }
  }
}

TEST(Crypter, HexTextTurnsIntoBytesPairByPair) {
  EXPECT_EQ(Crypter::fromHexString("00ff10Aa7f"), (std::vector<std::uint8_t>{0x00, 0xff, 0x10, 0xaa, 0x7f}));
  EXPECT_TRUE(Crypter::fromHexString("").empty());
  EXPECT_TRUE(Crypter::fromHexString(" \t ").empty());
  EXPECT_THROW(Crypter::fromHexString("0"), CrypterError);
  EXPECT_THROW(Crypter::fromHexString("0g"), CrypterError);
  // Has the right length for one byte, but a sign is not a hex digit, even though common number
  // parsers accept one.
  EXPECT_THROW(Crypter::fromHexString("-1"), CrypterError);
}

TEST(Crypter, DamagedLinesFailWithAnError) {
  Crypter crypter = MakeCrypter();
  // 20 bytes of text and 12 of padding: two blocks.
  const std::string record = "twenty bytes of text";
  const std::string line = crypter.encrypt(record);
  const std::vector<std::uint8_t> cipherBytes = Base64::Decode(line).value();
  ASSERT_EQ(cipherBytes.size(), 32u);

  std::vector<std::uint8_t> countFlipped = cipherBytes;
  // The count was 12, or 0x0c, and becomes 0x8c, which is 140 and larger than a block.
  countFlipped[15] ^= 0x80;  // in CBC this flips the same bit of the count byte in the next block
  // What is left decrypts to the first 16 bytes of the text. The last of these is a space, value
  // 32, which is no valid padding count.
  const std::vector<std::uint8_t> firstBlockOnly(cipherBytes.begin(), cipherBytes.begin() + 16);
  std::vector<std::uint8_t> wrongCount(16, 'p');

  struct Case {
    const char* what;
    std::string damaged;
  };
  std::vector<Case> cases = {
      {"padding count flipped", Base64::Encode(countFlipped)},
      {"last character cut", line.substr(0, line.size() - 1)},
      {"last four characters cut", line.substr(0, line.size() - 4)},
      {"cut after the first block", Base64::Encode(firstBlockOnly)},
      {"three bytes too many", line.substr(0, line.size() - 1) + "AAAAA"},
      {"not the Base64 alphabet", "!!!!"},
      {"padding in the middle", "AA==AAAA"},
      {"only padding", "===="},
  };
  // Just below the valid range of 1 to 16, just above it, and the largest a byte can hold.
  for (int count : {0, 17, 255}) {
    wrongCount.back() = static_cast<std::uint8_t>(count);
    cases.push_back({"hand-made padding count", SealBlocks(wrongCount)});
  }
  for (const Case& c : cases) {
    EXPECT_THROW(crypter.decrypt(c.damaged), CrypterError) << c.what;
  }
}

// In CBC a changed byte garbles the whole block it sits in, and both records have some text in
// each of their blocks. Decryption may still succeed when the count happens to look valid, so
// either an error or different text is accepted. The line carries no checksum that would make an
// error certain.
TEST(Crypter, AnyFlippedByteGivesAnErrorOrOtherTextNeverTheRecord) {
  Crypter crypter = MakeCrypter();
  for (const std::string& record : {std::string("a"), std::string("a record of three blocks, near enough!")}) {
    const std::vector<std::uint8_t> cipherBytes = Base64::Decode(crypter.encrypt(record)).value();
    for (std::size_t i = 0; i < cipherBytes.size(); ++i) {
      for (std::uint8_t mask : {0x01, 0x80}) {
        std::vector<std::uint8_t> damaged = cipherBytes;
        damaged[i] ^= mask;
        try {
          EXPECT_NE(crypter.decrypt(Base64::Encode(damaged)), record) << "byte " << i;
        } catch (const CrypterError&) {
        }
      }
    }
  }
}

TEST(Crypter, WrongKeyOrVectorGivesAnErrorOrOtherText) {
  Crypter writer = MakeCrypter();
  Crypter otherKey("ffeeddccbbaa99887766554433221100", kIv);
  // In CBC the start vector affects the first block alone, so this reader gets later blocks of a
  // long record right and just the beginning wrong.
  Crypter otherVector(kKeyHex, std::vector<std::uint8_t>(16, 0));
  for (const std::string& record : kRecords) {
    const std::string line = writer.encrypt(record);
    for (Crypter* reader : {&otherKey, &otherVector}) {
      try {
        EXPECT_NE(reader->decrypt(line), record);
      } catch (const CrypterError&) {
      }
    }
  }
}

TEST(Crypter, TextThatIsNotUtf8IsRefusedBothWays) {
  Crypter crypter = MakeCrypter();
  // A byte that UTF-8 never uses, a sequence cut short, an encoded surrogate, and a slash written
  // in more bytes than needed.
  for (const std::string& bad : {std::string("\xff"), std::string("caf\xc3"), std::string("\xed\xa0\x80"),
                                std::string("\xc0\xaf")}) {
    EXPECT_THROW(crypter.encrypt(bad), CrypterError);
    // Since encrypt refuses such text, the block is built by hand: the text, zeros as filler and a
    // correct count, 12 for the four-byte case. With the padding valid, the text itself is what
    // decrypt has to reject.
    std::vector<std::uint8_t> block = Bytes(bad);
    block.resize(16, 0);
    block.back() = static_cast<std::uint8_t>(16 - bad.size());
    EXPECT_THROW(crypter.decrypt(SealBlocks(block)), CrypterError);
  }
}

}  // namespace
