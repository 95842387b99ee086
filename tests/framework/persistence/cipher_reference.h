#pragma once
// A second, independent path to the cipher for the line-file tests: raw AES-CBC with no padding of
// its own, so a test can look inside a line (its padding) or build a line by hand (a bad count).

#include <openssl/evp.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/common/base64.h"

namespace cipher_reference {

// The 128-bit test key as hex text and as bytes, and the vector. Test values only.
inline const std::string kKeyHex = "000102030405060708090a0b0c0d0e0f";
inline const std::vector<std::uint8_t> kKey = {0x00, 0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07,
                                               0x08, 0x09, 0x0a, 0x0b, 0x0c, 0x0d, 0x0e, 0x0f};
inline const std::vector<std::uint8_t> kIv = {0xf0, 0xe1, 0xd2, 0xc3, 0xb4, 0xa5, 0x96, 0x87,
                                              0x78, 0x69, 0x5a, 0x4b, 0x3c, 0x2d, 0x1e, 0x0f};

inline std::vector<std::uint8_t> RawCbc(bool encrypt, const std::vector<std::uint8_t>& input,
                                        const std::vector<std::uint8_t>& key = kKey,
                                        const std::vector<std::uint8_t>& iv = kIv) {
  std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
  const EVP_CIPHER* cipher = key.size() == 32 ? EVP_aes_256_cbc() : key.size() == 24 ? EVP_aes_192_cbc() : EVP_aes_128_cbc();
  std::vector<std::uint8_t> out(input.size());
  int n = 0;
  int m = 0;
  if (EVP_CipherInit_ex(ctx.get(), cipher, nullptr, key.data(), iv.data(), encrypt ? 1 : 0) != 1 ||
      EVP_CIPHER_CTX_set_padding(ctx.get(), 0) != 1 ||
      EVP_CipherUpdate(ctx.get(), out.data(), &n, input.data(), static_cast<int>(input.size())) != 1 ||
      EVP_CipherFinal_ex(ctx.get(), out.data() + n, &m) != 1) {
    throw std::runtime_error("reference cipher failed");
  }
  return out;
}

// The padded plain bytes inside a line.
inline std::vector<std::uint8_t> OpenLine(const std::string& line) {
  return RawCbc(false, Base64::Decode(line).value());
}

// A line holding exactly these plain bytes (whole blocks), padding and all as given.
inline std::string SealBlocks(const std::vector<std::uint8_t>& plainBlocks) {
  return Base64::Encode(RawCbc(true, plainBlocks));
}

inline std::vector<std::uint8_t> Bytes(const std::string& text) { return {text.begin(), text.end()}; }

}  // namespace cipher_reference
