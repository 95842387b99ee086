#include "framework/persistence/encrypted_local_reader.h"

#include <utility>

// The Crypter is made in the argument list of the delegated constructor, so a bad key throws
// before the base class creates the file.
EncryptedLocalReader::EncryptedLocalReader(std::filesystem::path i_fileName, std::string_view i_key,
                                           std::span<const std::uint8_t> i_iv)
    : EncryptedLocalReader(Crypter(i_key, i_iv), std::move(i_fileName)) {}

EncryptedLocalReader::EncryptedLocalReader(Crypter crypter, std::filesystem::path fileName)
    : LocalFileReader(std::move(fileName)), _crypter(std::move(crypter)) {}

std::optional<std::string> EncryptedLocalReader::ReadLine() {
  std::optional<std::string> line = LocalFileReader::ReadLine();
  if (!line) return std::nullopt;
  return _crypter.decrypt(*line);
}
