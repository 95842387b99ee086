#pragma once
// EncryptedLocalWriter: a LocalFileWriter that writes each line encrypted by a Crypter, as one
// Base64 line (the format is described there). An empty or blank line is written as an empty line.
//
// The key is checked before the file is touched, so a bad key never empties an existing file.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

#include "framework/persistence/crypter.h"
#include "framework/persistence/local_file_writer.h"

class EncryptedLocalWriter : public LocalFileWriter {
 public:
  // `i_key` and `i_iv` as for Crypter (which throws CrypterError for them); the file as for
  // LocalFileWriter.
  EncryptedLocalWriter(std::filesystem::path i_fileName, std::string_view i_key, std::span<const std::uint8_t> i_iv);

  // Throws CrypterError for a line that is not UTF-8 text; nothing is written then.
  void WriteLine(std::string_view i_line) override;

 private:
  EncryptedLocalWriter(Crypter crypter, std::filesystem::path fileName);

  Crypter _crypter;
};
