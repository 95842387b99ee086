#include "framework/persistence/encrypted_local_writer.h"

#include <string>
#include <utility>

// The Crypter is made in the argument list of the delegated constructor, so a bad key throws
// before the base class empties the file.
EncryptedLocalWriter::EncryptedLocalWriter(std::filesystem::path i_fileName, std::string_view i_key,
                                           std::span<const std::uint8_t> i_iv)
    : EncryptedLocalWriter(Crypter(i_key, i_iv), std::move(i_fileName)) {}

EncryptedLocalWriter::EncryptedLocalWriter(Crypter crypter, std::filesystem::path fileName)
    : LocalFileWriter(std::move(fileName)), _crypter(std::move(crypter)) {}

void EncryptedLocalWriter::WriteLine(std::string_view i_line) {
  const std::string line = _crypter.encrypt(i_line);
  LocalFileWriter::WriteLine(line);
}
