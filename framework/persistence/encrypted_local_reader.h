#pragma once
// EncryptedLocalReader: a LocalFileReader whose lines are decrypted by a Crypter (the format is
// described there). An empty or blank line reads as "".
//
// The key is checked before the file is touched, so a bad key creates no file. A damaged line
// throws CrypterError from ReadLine; that line is used up and the next ReadLine goes on with the
// one after it. ReadToEnd is the plain reader's: the rest of the file as stored, in Base64.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "framework/persistence/crypter.h"
#include "framework/persistence/local_file_reader.h"

class EncryptedLocalReader : public LocalFileReader {
 public:
  // `i_key` and `i_iv` as for Crypter (which throws CrypterError for them); the file as for
  // LocalFileReader.
  EncryptedLocalReader(std::filesystem::path i_fileName, std::string_view i_key, std::span<const std::uint8_t> i_iv);

  // The next line decrypted; nothing at the end of the file or once closed.
  std::optional<std::string> ReadLine() override;

 private:
  EncryptedLocalReader(Crypter crypter, std::filesystem::path fileName);

  Crypter _crypter;
};
