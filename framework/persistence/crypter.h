#pragma once
// Crypter: the cipher of the encrypted line files. Each value is encrypted on its own: its UTF-8
// bytes, padded after ISO 10126 (random filler bytes, the last byte the number of padding bytes,
// 1 to 16), go through AES in CBC mode starting again from the initialisation vector, and the
// cipher text is written as standard Base64 with "=" padding on one line.
//
// What the format protects and what it does not: without the key the text cannot be read, but
// nothing proves that a line is the one that was written. There is no message authentication, so
// a changed line is caught only when it breaks the Base64, the block length, the padding count or
// the UTF-8 of the result; otherwise it decrypts to other text. And as every value starts again
// from the same vector, two values whose first 16 bytes agree begin with the same cipher block.
// The format stays as it is because files written in it must stay readable.
//
// The key and the vector are the caller's (from a setting): none is built into this code. Neither
// they nor any plain text are logged or put into an error message.
//
// Not shared between threads: one object is used by one thread at a time.

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "framework/persistence/crypter_error.h"

struct evp_cipher_ctx_st;
struct evp_cipher_st;

class Crypter {
 public:
  // `i_key`: hexadecimal text, two digits per byte in either letter case, so 32, 48 or 64 digits
  // make a 128-, 192- or 256-bit key. `i_iv`: 16 bytes. Throws CrypterError for a key text with
  // an odd number of characters or a character that is not a hex digit, for a key of any other
  // length (an empty or blank text gives an empty key, which is one), and for a vector of any
  // other length.
  Crypter(std::string_view i_key, std::span<const std::uint8_t> i_iv);
  // Wipes the key and vector from memory.
  ~Crypter();
  Crypter(Crypter&& other) noexcept;
  Crypter& operator=(Crypter&&) = delete;
  Crypter(const Crypter&) = delete;
  Crypter& operator=(const Crypter&) = delete;

  // The Base64 text of the encrypted value; "" for an empty or blank value (ASCII white space
  // only). The filler bytes are fresh random bytes each time, so one value encrypts differently
  // on every call. Throws CrypterError for a value that is not UTF-8 text (it could not be read
  // back) and when no random bytes can be had.
  std::string encrypt(std::string_view i_value);
  // The text of a value made by encrypt; "" for an empty or blank value. Throws CrypterError for
  // a value that is not Base64, is not a whole number of 16-byte blocks, ends in a padding count
  // outside 1..16, or decrypts to bytes that are not UTF-8. A wrong key or vector gives one of
  // those errors or, rarely, unreadable text.
  std::string decrypt(std::string_view i_value);

  // The bytes of a hex text, two digits per byte in either letter case; nothing for an empty or
  // blank text. Throws CrypterError for an odd number of characters or a non-hex character.
  static std::vector<std::uint8_t> fromHexString(std::string_view i_hexString);

  static constexpr std::size_t BLOCK_SIZE = 16;

 private:
  struct ContextDeleter {
    void operator()(evp_cipher_ctx_st* context) const;
  };

  std::unique_ptr<evp_cipher_ctx_st, ContextDeleter> _aes;
  const evp_cipher_st* cipher_ = nullptr;
  std::vector<std::uint8_t> key_;
  std::vector<std::uint8_t> iv_;
};
