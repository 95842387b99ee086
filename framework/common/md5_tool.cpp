/*
 * Computes an MD5 digest through OpenSSL's EVP calls, in the order init, update, final, and prints
 * it as hexadecimal text.
 */
#include "framework/common/md5_tool.h"

#include <memory>
#include <stdexcept>

#include <fmt/format.h>
#include <openssl/evp.h>

std::string MD5Tool::CalculateMD5Hash(std::string_view input) {
  // The deleter frees the context on the throwing path too.
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context(EVP_MD_CTX_new(), &EVP_MD_CTX_free);
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!context || EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) != 1 ||
      EVP_DigestUpdate(context.get(), input.data(), input.size()) != 1 ||
      EVP_DigestFinal_ex(context.get(), digest, &length) != 1) {
    // Only a crypto library without MD5 (a FIPS-only build) gets here.
    throw std::runtime_error("MD5Tool: the MD5 digest is not available");
  }
  // Two digits per byte keep leading zeros: byte 10 prints as "0a".
  return fmt::format("{:02x}", fmt::join(digest, digest + length, ""));
}
