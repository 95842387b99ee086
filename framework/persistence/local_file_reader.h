#pragma once
// LocalFileReader: reads a local text file line by line. EncryptedLocalReader decrypts each line.
//
// A line ends at "\n"; a "\r" just before it belongs to the terminator, so files written with
// "\r\n" read the same. The last line needs no terminator. The path is used exactly as the
// caller gives it: a caller that builds it from anything outside its own code confines it to its
// data folder first, since opening a reader creates the file.
//
// File-system failures throw std::filesystem::filesystem_error naming the path. One thread at a
// time; the file is closed by Close or, at the latest, when the reader goes.

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

class LocalFileReader {
 public:
  // Creates an empty file when none exists, then opens it. Throws when the file cannot be created
  // or opened (a missing folder, no permission, a folder in its place).
  explicit LocalFileReader(std::filesystem::path i_fileName);
  virtual ~LocalFileReader() = default;
  LocalFileReader(const LocalFileReader&) = delete;
  LocalFileReader& operator=(const LocalFileReader&) = delete;

  // The next line without its terminator; nothing at the end of the file or once closed.
  virtual std::optional<std::string> ReadLine();
  // The rest of the file exactly as stored, terminators included; nothing at the end of the file
  // or once closed.
  virtual std::optional<std::string> ReadToEnd();
  // Closes the file if it is open.
  void Close();

  const std::filesystem::path& FileName() const { return m_fileName; }

 protected:
  std::filesystem::path m_fileName;
  std::ifstream m_reader;

 private:
  void ThrowIfBroken(const char* what) const;
};
