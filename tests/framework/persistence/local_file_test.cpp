/*
 * Pins down the line format and file handling of LocalFileReader and LocalFileWriter on real files
 * in a temporary folder. Store and Stored bypass both classes to set up and inspect exact bytes,
 * so reader and writer can be tested apart as well as in a round trip. A line feed ends a line, an
 * empty optional marks the end of the file, and an empty string is an ordinary line. Opening a
 * reader keeps existing content, while opening a writer discards it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/persistence/local_file_reader.h"
#include "framework/persistence/local_file_writer.h"
#include "support/temp_dir.h"

namespace {

class LocalFileTest : public ::testing::Test {
 protected:
  std::filesystem::path File(const std::string& name = "lines.txt") const { return dir / name; }

  void Store(const std::string& bytes, const std::string& name = "lines.txt") const {
    // The stream is a temporary, so it is flushed and closed at the end of this statement, before
    // a reader opens the file.
    std::ofstream(File(name), std::ios::binary | std::ios::trunc) << bytes;
  }
  std::string Stored(const std::string& name = "lines.txt") const {
    std::ifstream in(File(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  // The loop tests whether the optional holds a value, not whether the text is empty, so blank
  // lines do not end it.
  std::vector<std::string> ReadAll(LocalFileReader& reader) const {
    std::vector<std::string> lines;
    while (std::optional<std::string> line = reader.ReadLine()) lines.push_back(*line);
    return lines;
  }

  testing_support::TempDir dir;
};

TEST_F(LocalFileTest, LinesRoundTripIncludingEmptyOnesAndUnicode) {
  // Empty lines stand first and last because those are the easiest to lose: the final one is just
  // a second line feed at the end of the file.
  const std::vector<std::string> lines = {"",   "first", "", "Gr\u00fc\u00dfe \u6771\u4eac \U0001F680",
                                          "  spaced  ", "tab\there", ""};
  {
    // The inner scope closes the writer before the reader opens the file.
    LocalFileWriter writer(File());
    for (const std::string& line : lines) writer.WriteLine(line);
  }
  LocalFileReader reader(File());
  EXPECT_EQ(ReadAll(reader), lines);
  EXPECT_EQ(reader.ReadLine(), std::nullopt);
}

TEST_F(LocalFileTest, EveryLineEndsInOneLineFeed) {
  {
    LocalFileWriter writer(File());
    writer.WriteLine("x");
    writer.WriteLine("");
  }
  EXPECT_EQ(Stored(), "x\n\n");
}

TEST_F(LocalFileTest, LineEndingsAreReadAsTheFileHasThem) {
  struct Case {
    const char* stored;
    std::vector<std::string> lines;
  };
  // A line feed terminates a line and does not separate two, so "a\n" is one line, while "a\nb" is
  // two with the last unterminated. A carriage return is dropped directly before a line feed and
  // kept elsewhere, as in "x\ry".
  const Case cases[] = {
      {"", {}},
      {"\n", {""}},
      {"a\n", {"a"}},
      {"a\nb", {"a", "b"}},
      {"a\r\nb\r\n", {"a", "b"}},
      {"x\ry\n", {"x\ry"}},
      {"\n\nlast", {"", "", "last"}},
  };
  for (const Case& c : cases) {
    Store(c.stored);
    LocalFileReader reader(File());
    EXPECT_EQ(ReadAll(reader), c.lines) << '"' << c.stored << '"';
  }
}

TEST_F(LocalFileTest, ReadToEndGivesTheRestAsStoredThenNothing) {
  Store("a\nb\r\nc");
  LocalFileReader reader(File());
  EXPECT_EQ(reader.ReadLine(), "a");
  // Unlike ReadLine, this keeps the carriage return. Once everything is consumed the result is an
  // empty optional, not an empty string.
  EXPECT_EQ(reader.ReadToEnd(), "b\r\nc");
  EXPECT_EQ(reader.ReadToEnd(), std::nullopt);
  EXPECT_EQ(reader.ReadLine(), std::nullopt);
}

TEST_F(LocalFileTest, ReaderOnAMissingFileCreatesItEmpty) {
  LocalFileReader reader(File("new.txt"));
  EXPECT_TRUE(std::filesystem::is_regular_file(File("new.txt")));
  EXPECT_EQ(reader.ReadLine(), std::nullopt);
  EXPECT_EQ(reader.ReadToEnd(), std::nullopt);
}

TEST_F(LocalFileTest, ReaderLeavesAnExistingFileAsItIs) {
  Store("kept\n");
  { LocalFileReader reader(File()); }
  EXPECT_EQ(Stored(), "kept\n");
}

TEST_F(LocalFileTest, WriterEmptiesAnExistingFile) {
  Store("old one\nold two\n");
  { LocalFileWriter writer(File()); }
  EXPECT_EQ(Stored(), "");
}

TEST_F(LocalFileTest, EveryWriteReachesTheFileAtOnce) {
  LocalFileWriter writer(File());
  writer.WriteLine("one");
  // The writer is still open here, so the line is visible only if WriteLine passes it on without
  // waiting for Close.
  LocalFileReader reader(File());
  EXPECT_EQ(reader.ReadLine(), "one");
}

TEST_F(LocalFileTest, FileSystemFailuresThrowWithThePath) {
  const std::filesystem::path missingFolder = dir / "missing" / "lines.txt";
  std::filesystem::create_directories(dir / "folder");
  // One path lacks its parent folder, the other names a folder. Some systems let a folder be
  // opened for reading, so the reader cannot rely on the open call alone to refuse it.
  for (const std::filesystem::path& path : {missingFolder, dir / "folder"}) {
    try {
      LocalFileReader reader(path);
      // Reached only if the constructor did not throw; without it a missing exception would pass
      // unnoticed.
      ADD_FAILURE() << "reader opened " << path;
    } catch (const std::filesystem::filesystem_error& error) {
      EXPECT_EQ(error.path1(), path);
    }
    try {
      LocalFileWriter writer(path);
      ADD_FAILURE() << "writer opened " << path;
    } catch (const std::filesystem::filesystem_error& error) {
      EXPECT_EQ(error.path1(), path);
    }
  }
  EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST_F(LocalFileTest, ClosedReaderReadsNothingAndClosedWriterRefusesToWrite) {
  Store("a\nb\n");
  LocalFileReader reader(File());
  reader.Close();
  // Closing twice is allowed. Afterwards the unread lines are out of reach and the reader behaves
  // as at the end of the file.
  reader.Close();
  EXPECT_EQ(reader.ReadLine(), std::nullopt);
  EXPECT_EQ(reader.ReadToEnd(), std::nullopt);

  LocalFileWriter writer(File("out.txt"));
  writer.WriteLine("kept");
  writer.Close();
  writer.Close();
  // Writing after Close is a misuse by the caller, so it raises logic_error, not a file system
  // error, and the earlier line stays intact.
  EXPECT_THROW(writer.WriteLine("lost"), std::logic_error);
  EXPECT_EQ(Stored("out.txt"), "kept\n");
}

}  // namespace
