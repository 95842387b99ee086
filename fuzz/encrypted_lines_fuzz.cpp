// The encrypted line reader over a file of any content: every line either decrypts to text that
// encrypts and decrypts back to itself, or throws CrypterError; the reader always reaches the end.
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "framework/persistence/crypter.h"
#include "framework/persistence/crypter_error.h"
#include "framework/persistence/encrypted_local_reader.h"
#include "fuzz_check.h"

namespace {
constexpr const char* kKey = "000102030405060708090a0b0c0d0e0f";
constexpr std::array<std::uint8_t, 16> kIv{16, 15, 14, 13, 12, 11, 10, 9, 8, 7, 6, 5, 4, 3, 2, 1};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz_support::QuietLog();
  static const std::filesystem::path file =
      std::filesystem::temp_directory_path() / ("quenby-fuzz-lines-" + std::to_string(getpid()));
  {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  EncryptedLocalReader reader(file, kKey, kIv);
  Crypter crypter(kKey, kIv);
  for (std::size_t lines = 0;; ++lines) {
    FUZZ_CHECK(lines <= size + 1, "the reader does not reach the end of the file");
    try {
      const std::optional<std::string> line = reader.ReadLine();
      if (!line) break;
      if (line->find_first_not_of(" \t\n\v\f\r") == std::string::npos) continue;
      FUZZ_CHECK(crypter.decrypt(crypter.encrypt(*line)) == *line, "a decrypted line does not encrypt back");
    } catch (const CrypterError&) {
    }
  }
  return 0;
}
