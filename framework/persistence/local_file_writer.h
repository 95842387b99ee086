#pragma once
// LocalFileWriter: writes a local text file line by line, each line followed by "\n" and handed
// to the file system at once. EncryptedLocalWriter encrypts each line.
//
// A line that itself holds "\n" reads back as two lines. The path is used exactly as the caller
// gives it: a caller that builds it from anything outside its own code confines it to its data
// folder first, since opening a writer empties the file.
//
// File-system failures throw std::filesystem::filesystem_error naming the path. One thread at a
// time; the file is closed by Close or, at the latest, when the writer goes.

#include <filesystem>
#include <fstream>
#include <string_view>

class LocalFileWriter {
 public:
  // Creates the file, or empties an existing one, and opens it. Throws when it cannot (a missing
  // folder, no permission, a folder in its place).
  explicit LocalFileWriter(std::filesystem::path i_fileName);
  virtual ~LocalFileWriter() = default;
  LocalFileWriter(const LocalFileWriter&) = delete;
  LocalFileWriter& operator=(const LocalFileWriter&) = delete;

  // Writes the line and its terminator. Throws filesystem_error when the write fails, and
  // std::logic_error once the writer is closed.
  virtual void WriteLine(std::string_view i_line);
  // Closes the file if it is open.
  void Close();

  const std::filesystem::path& FileName() const { return m_fileName; }

 protected:
  std::filesystem::path m_fileName;
  std::ofstream m_writer;
};
