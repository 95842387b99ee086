#pragma once
// How the line files report a file-system failure: a filesystem_error with the path and the
// system's reason (errno when the stream left one, else an input/output error).

#include <cerrno>
#include <filesystem>
#include <string>
#include <system_error>

[[noreturn]] inline void ThrowLocalFileError(const std::string& what, const std::filesystem::path& path,
                                             int savedErrno) {
  const std::error_code reason = savedErrno != 0 ? std::error_code(savedErrno, std::generic_category())
                                                 : std::make_error_code(std::errc::io_error);
  throw std::filesystem::filesystem_error(what, path, reason);
}
