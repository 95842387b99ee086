/*
 * Drives EncryptedLocalWriter and EncryptedLocalReader over a real file in a temporary folder and
 * checks both the decrypted records and the stored text. Write sends records through the writer,
 * StoredLines and Stored look at the result without decrypting, and StoreLines puts edited lines
 * back, so a test can damage the file between writing and reading. Writer and reader need the same
 * key and IV. A bad key, a bad record or an undecodable line has to surface as CrypterError.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "framework/persistence/cipher_reference.h"
#include "framework/persistence/encrypted_local_reader.h"
#include "framework/persistence/encrypted_local_writer.h"
#include "framework/persistence/local_file_reader.h"
#include "support/temp_dir.h"

namespace {

using cipher_reference::kIv;
using cipher_reference::kKeyHex;

class EncryptedLocalFileTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return dir / "secret.txt"; }

  // The writer is destroyed on return, so a test can reopen the file straight away. A second call
  // starts the file again from empty.
  void Write(const std::vector<std::string>& records) const {
    EncryptedLocalWriter writer(File(), kKeyHex, kIv);
    for (const std::string& record : records) writer.WriteLine(record);
  }
  std::vector<std::string> StoredLines() const {
    LocalFileReader plain(File());
    std::vector<std::string> lines;
    while (std::optional<std::string> line = plain.ReadLine()) lines.push_back(*line);
    return lines;
  }
  // With lastTerminated false the final line gets no line feed, like a file whose writing stopped
  // midway.
  void StoreLines(const std::vector<std::string>& lines, bool lastTerminated = true) const {
    std::ofstream out(File(), std::ios::binary | std::ios::trunc);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      out << lines[i];
      if (i + 1 < lines.size() || lastTerminated) out << '\n';
    }
  }
  std::string Stored() const {
    std::ifstream in(File(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  testing_support::TempDir dir;
};

TEST_F(EncryptedLocalFileTest, RecordsReadBackInOrder) {
  // The list mixes an empty record, which must not look like the end of the file, multi-byte text,
  // a line feed that would split a record stored as it is, and 100 characters, more than one
  // 16-byte block holds.
  const std::vector<std::string> records = {"first", "", "Gr\u00fc\u00dfe \u6771\u4eac \U0001F680",
                                            "has\na line feed", std::string(100, 'l')};
  Write(records);
  EncryptedLocalReader reader(File(), kKeyHex, kIv);
  for (const std::string& record : records) EXPECT_EQ(reader.ReadLine(), record);
  EXPECT_EQ(reader.ReadLine(), std::nullopt);
}

TEST_F(EncryptedLocalFileTest, FileHoldsOneBase64LinePerRecordAndEmptyLinesForBlankOnes) {
  // Whitespace is not kept: the three blanks are stored as an empty line and come back as an empty
  // string.
  Write({"a", "", "   ", "b"});
  const std::vector<std::string> lines = StoredLines();
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "");
  EXPECT_EQ(lines[2], "");
  EXPECT_EQ(lines[0].size(), 24u);  // one block: 16 bytes in Base64
  EXPECT_EQ(lines[0].find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/="),
            std::string::npos);
  EXPECT_NE(lines[0], "a");

  EncryptedLocalReader reader(File(), kKeyHex, kIv);
  EXPECT_EQ(reader.ReadLine(), "a");
  EXPECT_EQ(reader.ReadLine(), "");
  EXPECT_EQ(reader.ReadLine(), "");
  EXPECT_EQ(reader.ReadLine(), "b");
}

TEST_F(EncryptedLocalFileTest, SameRecordWrittenTwiceGivesTwoDifferentLinesThatBothDecrypt) {
  Write({"a", "a"});
  const std::vector<std::string> lines = StoredLines();
  ASSERT_EQ(lines.size(), 2u);
  // Equal records must not show up as equal lines, so the encryption has to depend on more than
  // the key, the starting IV and the text.
  EXPECT_NE(lines[0], lines[1]);
  EncryptedLocalReader reader(File(), kKeyHex, kIv);
  EXPECT_EQ(reader.ReadLine(), "a");
  EXPECT_EQ(reader.ReadLine(), "a");
}

TEST_F(EncryptedLocalFileTest, ReadToEndGivesTheStoredBase64Lines) {
  Write({"one", "two", "three"});
  const std::vector<std::string> lines = StoredLines();
  EncryptedLocalReader reader(File(), kKeyHex, kIv);
  EXPECT_EQ(reader.ReadLine(), "one");
  // ReadToEnd does not decrypt: after the first record is consumed it returns the other two lines
  // as stored, line feeds included.
  EXPECT_EQ(reader.ReadToEnd(), lines[1] + "\n" + lines[2] + "\n");
  EXPECT_EQ(reader.ReadToEnd(), std::nullopt);
}

TEST_F(EncryptedLocalFileTest, DamagedLineFailsAndReadingGoesOnWithTheNextOne) {
  Write({"before", "damaged", "after"});
  std::vector<std::string> lines = StoredLines();
  // Neither mark belongs to the Base64 alphabet, so the line cannot be decoded; picking between
  // the two guarantees that the character changes.
  lines[1][3] = lines[1][3] == '!' ? '?' : '!';
  StoreLines(lines);

  EncryptedLocalReader reader(File(), kKeyHex, kIv);
  EXPECT_EQ(reader.ReadLine(), "before");
  EXPECT_THROW(reader.ReadLine(), CrypterError);
  // The bad line counts as read although it threw, so this call moves on instead of failing again.
  EXPECT_EQ(reader.ReadLine(), "after");
  EXPECT_EQ(reader.ReadLine(), std::nullopt);
}

TEST_F(EncryptedLocalFileTest, FileCutShortFailsOnItsLastLine) {
  Write({"complete", "cut short by a crash"});
  std::vector<std::string> lines = StoredLines();
  // Padded Base64 has a length divisible by four, so taking six characters off leaves a remainder
  // of two and an incomplete group.
  lines[1].resize(lines[1].size() - 6);
  StoreLines(lines, false);

  EncryptedLocalReader reader(File(), kKeyHex, kIv);
  EXPECT_EQ(reader.ReadLine(), "complete");
  EXPECT_THROW(reader.ReadLine(), CrypterError);
}

TEST_F(EncryptedLocalFileTest, BadKeyLeavesAnExistingFileUntouchedAndCreatesNone) {
  // Opening a writer empties its file, so the key and IV must be checked first or this content
  // would be lost.
  StoreLines({"precious"});
  EXPECT_THROW(EncryptedLocalWriter(File(), "not a key", kIv), CrypterError);
  EXPECT_THROW(EncryptedLocalWriter(File(), kKeyHex, std::vector<std::uint8_t>(8, 0)), CrypterError);
  EXPECT_EQ(Stored(), "precious\n");

  // The same order matters for the reader, which would otherwise create the missing file before
  // refusing the key.
  const std::filesystem::path absent = dir / "absent.txt";
  EXPECT_THROW(EncryptedLocalReader(absent, "", kIv), CrypterError);
  EXPECT_FALSE(std::filesystem::exists(absent));
}

TEST_F(EncryptedLocalFileTest, ReaderOnAMissingFileCreatesItEmpty) {
  EncryptedLocalReader reader(File(), kKeyHex, kIv);
  EXPECT_TRUE(std::filesystem::is_regular_file(File()));
  EXPECT_EQ(reader.ReadLine(), std::nullopt);
}

TEST_F(EncryptedLocalFileTest, WriterOpenedOnAnExistingFileStartsItEmpty) {
  Write({"old", "older"});
  Write({"new"});
  EncryptedLocalReader reader(File(), kKeyHex, kIv);
  EXPECT_EQ(reader.ReadLine(), "new");
  EXPECT_EQ(reader.ReadLine(), std::nullopt);
}

TEST_F(EncryptedLocalFileTest, RecordThatIsNotUtf8IsRefusedAndNothingIsWritten) {
  EncryptedLocalWriter writer(File(), kKeyHex, kIv);
  // The bytes FF and FE never occur in UTF-8. The refusal must leave the writer usable and no
  // partial line behind, so one stored line is expected at the end.
  EXPECT_THROW(writer.WriteLine("\xff\xfe"), CrypterError);
  writer.WriteLine("fine");
  writer.Close();
  EXPECT_EQ(StoredLines().size(), 1u);
}

}  // namespace
