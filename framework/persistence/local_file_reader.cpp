/*
 * Reads one file through a stream opened in the constructor, which first makes sure there is a
 * file to open. Both read methods advance the same stream, so ReadToEnd returns what earlier
 * ReadLine calls left. Each operation clears errno first, so that a failure does not report the
 * reason of an older one.
 */
#include "framework/persistence/local_file_reader.h"

#include <iterator>
#include <system_error>
#include <utility>

#include "framework/persistence/local_file_error.h"

LocalFileReader::LocalFileReader(std::filesystem::path i_fileName) : m_fileName(std::move(i_fileName)) {
  std::error_code ec;
  if (std::filesystem::is_directory(m_fileName, ec)) {
    throw std::filesystem::filesystem_error("LocalFileReader: cannot read a folder", m_fileName,
                                            std::make_error_code(std::errc::is_a_directory));
  }
  if (!std::filesystem::exists(m_fileName, ec)) {
    errno = 0;
    // Appending creates the file without touching one that appeared in the meantime.
    std::ofstream create(m_fileName, std::ios::binary | std::ios::app);
    if (!create) ThrowLocalFileError("LocalFileReader: cannot create the file", m_fileName, errno);
  }
  errno = 0;
  m_reader.open(m_fileName, std::ios::binary);
  if (!m_reader.is_open()) ThrowLocalFileError("LocalFileReader: cannot open the file", m_fileName, errno);
}

// Only a broken stream throws. Reaching the end sets other flags and passes through here.
void LocalFileReader::ThrowIfBroken(const char* what) const {
  if (m_reader.bad()) ThrowLocalFileError(what, m_fileName, errno);
}

std::optional<std::string> LocalFileReader::ReadLine() {
  if (!m_reader.is_open()) return std::nullopt;
  errno = 0;
  std::string line;
  // A last line without a terminator still succeeds here; the call after it fails and returns
  // nothing.
  if (!std::getline(m_reader, line)) {
    ThrowIfBroken("LocalFileReader: cannot read the file");
    return std::nullopt;
  }
  // Drops one "\r" only: "a\r\r\n" reads as "a\r".
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

std::optional<std::string> LocalFileReader::ReadToEnd() {
  if (!m_reader.is_open()) return std::nullopt;
  errno = 0;
  // Peeking tells the end of the file apart from remaining text without consuming a character.
  if (m_reader.peek() == std::ifstream::traits_type::eof()) {
    ThrowIfBroken("LocalFileReader: cannot read the file");
    return std::nullopt;
  }
  std::string rest{std::istreambuf_iterator<char>(m_reader), std::istreambuf_iterator<char>()};
  ThrowIfBroken("LocalFileReader: cannot read the file");
  return rest;
}

void LocalFileReader::Close() {
  if (m_reader.is_open()) m_reader.close();
}
