/*
 * Writes lines through one stream that the constructor opens and empties. WriteLine pushes each
 * line out before checking the stream, so its caller learns of a failure at that line and not
 * later.
 */
#include "framework/persistence/local_file_writer.h"

#include <stdexcept>
#include <system_error>
#include <utility>

#include "framework/persistence/local_file_error.h"

LocalFileWriter::LocalFileWriter(std::filesystem::path i_fileName) : m_fileName(std::move(i_fileName)) {
  std::error_code ec;
  if (std::filesystem::is_directory(m_fileName, ec)) {
    throw std::filesystem::filesystem_error("LocalFileWriter: cannot write a folder", m_fileName,
                                            std::make_error_code(std::errc::is_a_directory));
  }
  errno = 0;
  // Binary mode keeps "\n" as one byte on every platform.
  m_writer.open(m_fileName, std::ios::binary | std::ios::trunc);
  if (!m_writer.is_open()) ThrowLocalFileError("LocalFileWriter: cannot open the file", m_fileName, errno);
}

void LocalFileWriter::WriteLine(std::string_view i_line) {
  if (!m_writer.is_open()) throw std::logic_error("LocalFileWriter: the writer is closed");
  errno = 0;
  m_writer.write(i_line.data(), static_cast<std::streamsize>(i_line.size()));
  m_writer.put('\n');
  m_writer.flush();
  // One check covers all three steps above. The error state is not cleared, so later calls throw
  // too.
  if (!m_writer) ThrowLocalFileError("LocalFileWriter: cannot write the file", m_fileName, errno);
}

void LocalFileWriter::Close() {
  if (m_writer.is_open()) m_writer.close();
}
