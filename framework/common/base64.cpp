/*
 * Converts through OpenSSL's block functions. Decoding first strips white space and checks length,
 * alphabet and padding itself, since the padding count is needed afterwards to trim the result.
 */
#include "framework/common/base64.h"

#include <openssl/evp.h>

std::string Base64::Encode(std::span<const std::uint8_t> bytes) {
  // EVP_EncodeBlock writes no line breaks, and a NUL after the text.
  std::vector<unsigned char> out(4 * ((bytes.size() + 2) / 3) + 1);
  // The returned length leaves out the final NUL: 4 bytes give 8 characters in a 9-byte buffer.
  int written = EVP_EncodeBlock(out.data(), bytes.data(), static_cast<int>(bytes.size()));
  return std::string(reinterpret_cast<const char*>(out.data()), static_cast<std::size_t>(written));
}

std::string Base64::Encode(std::string_view bytes) {
  return Encode(std::span(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()));
}

std::optional<std::vector<std::uint8_t>> Base64::Decode(std::string_view text) {
  auto inAlphabet = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
  };
  std::string clean;
  clean.reserve(text.size());
  for (char c : text) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') continue;
    clean.push_back(c);
  }
  // Tested after white space is gone, so "TQ = =" counts as 4 characters.
  if (clean.size() % 4 != 0) return std::nullopt;
  std::size_t padding = 0;
  for (std::size_t i = 0; i < clean.size(); ++i) {
    char c = clean[i];
    if (c == '=') {
      // Only the last one or two characters may be padding.
      if (i + 2 < clean.size()) return std::nullopt;
      // Once this is above zero, a later alphabet character fails, so "TQ=A" is refused.
      ++padding;
    } else if (!inAlphabet(c) || padding > 0) {
      return std::nullopt;
    }
  }
  // Sized for whole blocks: "TQ==" decodes to 3 bytes, and taking off 2 for padding leaves 1.
  std::vector<std::uint8_t> bytes(3 * (clean.size() / 4));
  // Empty or all-blank text is valid and gives zero bytes, not a failure.
  if (clean.empty()) return bytes;
  int decoded = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(clean.data()),
                                static_cast<int>(clean.size()));
  if (decoded < 0) return std::nullopt;
  // EVP_DecodeBlock counts the padding as zero bytes.
  bytes.resize(static_cast<std::size_t>(decoded) - padding);
  return bytes;
}
