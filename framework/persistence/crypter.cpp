/*
 * Encrypts and decrypts single text values with OpenSSL's AES in CBC mode, carrying the cipher
 * text as Base64. The constructor turns the hex key into bytes, and their number picks the cipher.
 * Both directions share one context but restart it from the stored key and vector on each call, so
 * the order of calls does not matter. encrypt checks, pads, encrypts and encodes; decrypt undoes
 * those steps in reverse and checks the result along the way. Refused input and failed cipher
 * calls surface as CrypterError.
 */
#include "framework/persistence/crypter.h"

#include <algorithm>
#include <limits>
#include <optional>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "framework/common/base64.h"

namespace {

bool IsBlank(std::string_view text) {
  return text.find_first_not_of(" \t\n\v\f\r") == std::string_view::npos;
}

// The -1 lets fromHexString tell a bad character from the digit 0.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Well-formed UTF-8: no stray continuation bytes, no overlong forms, no surrogates, nothing past
// U+10FFFF.
bool IsUtf8(std::span<const std::uint8_t> bytes) {
  std::size_t i = 0;
  while (i < bytes.size()) {
    const std::uint8_t lead = bytes[i];
    std::size_t length = 0;
    std::uint32_t min = 0;
    std::uint32_t code = 0;
    if (lead < 0x80) {
      ++i;
      continue;
    }
    if ((lead & 0xE0) == 0xC0) {
      length = 2;
      min = 0x80;
      code = lead & 0x1Fu;
    } else if ((lead & 0xF0) == 0xE0) {
      length = 3;
      min = 0x800;
      code = lead & 0x0Fu;
    } else if ((lead & 0xF8) == 0xF0) {
      length = 4;
      min = 0x10000;
      code = lead & 0x07u;
    } else {
      return false;
    }
    // A sequence cut short by the end of the text stops here, before the loop below could read
    // past the buffer.
    if (bytes.size() - i < length) return false;
    for (std::size_t k = 1; k < length; ++k) {
      const std::uint8_t next = bytes[i + k];
      if ((next & 0xC0) != 0x80) return false;
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      code = (code << 6) | (next & 0x3Fu);
    }
    // min is the smallest code point that needs this length, so C0 80, which decodes to 0, falls
    // below 0x80 and is refused as overlong.
    if (code < min || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
    i += length;
  }
  return true;
}

std::span<const std::uint8_t> BytesOf(std::string_view text) {
  return {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()};
}

// Wipes a buffer of plain text when it goes out of scope, however that happens.
struct Wiped {
  std::vector<std::uint8_t> bytes;
  ~Wiped() {
    // An ordinary fill just before the memory is freed could be optimised away; OPENSSL_cleanse is
    // not.
    if (!bytes.empty()) OPENSSL_cleanse(bytes.data(), bytes.size());
  }
};

}  // namespace

void Crypter::ContextDeleter::operator()(evp_cipher_ctx_st* context) const { EVP_CIPHER_CTX_free(context); }

std::vector<std::uint8_t> Crypter::fromHexString(std::string_view i_hexString) {
  if (IsBlank(i_hexString)) return {};
  if (i_hexString.size() % 2 != 0) throw CrypterError("Crypter: a key text needs two hex digits per byte");
  std::vector<std::uint8_t> bytes(i_hexString.size() / 2);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const int high = HexDigit(i_hexString[2 * i]);
    const int low = HexDigit(i_hexString[2 * i + 1]);
    if (high < 0 || low < 0) {
      // The digits read so far are already part of a key, and the vector's own destructor would
      // free them without clearing.
      OPENSSL_cleanse(bytes.data(), bytes.size());
      throw CrypterError("Crypter: a key text holds a character that is not a hex digit");
    }
    bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
  }
  return bytes;
}

Crypter::Crypter(std::string_view i_key, std::span<const std::uint8_t> i_iv)
    : key_(fromHexString(i_key)), iv_(i_iv.begin(), i_iv.end()) {
  // The destructor does not run for an object that never finished construction, so a refusal
  // wipes the copies itself.
  auto refuse = [this](const char* message) {
    if (!key_.empty()) OPENSSL_cleanse(key_.data(), key_.size());
    if (!iv_.empty()) OPENSSL_cleanse(iv_.data(), iv_.size());
    throw CrypterError(message);
  };
  // An empty key has size 0 and lands in the default case. As refuse always throws, cipher_ is set
  // once the switch is passed.
  switch (key_.size()) {
    case 16: cipher_ = EVP_aes_128_cbc(); break;
    case 24: cipher_ = EVP_aes_192_cbc(); break;
    case 32: cipher_ = EVP_aes_256_cbc(); break;
    default: refuse("Crypter: a key must be 16, 24 or 32 bytes (32, 48 or 64 hex digits)");
  }
  if (iv_.size() != BLOCK_SIZE) refuse("Crypter: the initialisation vector must be 16 bytes");
  _aes.reset(EVP_CIPHER_CTX_new());
  if (!_aes) refuse("Crypter: no cipher context is available");
}

Crypter::~Crypter() {
  if (!key_.empty()) OPENSSL_cleanse(key_.data(), key_.size());
  if (!iv_.empty()) OPENSSL_cleanse(iv_.data(), iv_.size());
}

// Moving the vectors hands over their buffers, so no second copy of the key is made. The source is
// left without a context and can no longer encrypt or decrypt.
Crypter::Crypter(Crypter&& other) noexcept
    : _aes(std::move(other._aes)), cipher_(other.cipher_), key_(std::move(other.key_)), iv_(std::move(other.iv_)) {}

std::string Crypter::encrypt(std::string_view i_value) {
  if (IsBlank(i_value)) return "";
  if (!IsUtf8(BytesOf(i_value))) throw CrypterError("Crypter: the value is not UTF-8 text");
  // OpenSSL takes lengths as int; two blocks of headroom keep the padded size within that range.
  if (i_value.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) - 2 * BLOCK_SIZE) {
    throw CrypterError("Crypter: the value is too long");
  }

  // ISO 10126: always 1 to 16 padding bytes, so even a whole number of blocks gains one block.
  const std::size_t padding = BLOCK_SIZE - i_value.size() % BLOCK_SIZE;
  // A 20-byte value gets 16 - 4 = 12 padding bytes and fills 32.
  Wiped plain{std::vector<std::uint8_t>(i_value.size() + padding)};
  std::copy(i_value.begin(), i_value.end(), plain.bytes.begin());
  // The last padding byte is the count, so a padding of 1 has no filler and needs no random bytes.
  if (padding > 1 && RAND_bytes(plain.bytes.data() + i_value.size(), static_cast<int>(padding - 1)) != 1) {
    throw CrypterError("Crypter: no random bytes are available");
  }
  plain.bytes.back() = static_cast<std::uint8_t>(padding);

  std::vector<std::uint8_t> cipherText(plain.bytes.size());
  int written = 0;
  int finalWritten = 0;
  // OpenSSL's own padding is turned off because the buffer is already padded; left on, it would
  // add a further block that cipherText has no room for.
  const bool ok = EVP_EncryptInit_ex(_aes.get(), cipher_, nullptr, key_.data(), iv_.data()) == 1 &&
                  EVP_CIPHER_CTX_set_padding(_aes.get(), 0) == 1 &&
                  EVP_EncryptUpdate(_aes.get(), cipherText.data(), &written, plain.bytes.data(),
                                    static_cast<int>(plain.bytes.size())) == 1 &&
                  EVP_EncryptFinal_ex(_aes.get(), cipherText.data() + written, &finalWritten) == 1;
  // With whole blocks and no padding by OpenSSL, the output must be exactly as long as the input.
  if (!ok || static_cast<std::size_t>(written + finalWritten) != cipherText.size()) {
    throw CrypterError("Crypter: encryption failed");
  }
  return Base64::Encode(cipherText);
}

std::string Crypter::decrypt(std::string_view i_value) {
  if (IsBlank(i_value)) return "";
  std::optional<std::vector<std::uint8_t>> cipherText = Base64::Decode(i_value);
  if (!cipherText) throw CrypterError("Crypter: the line is not Base64 text");
  // Refusing an empty result here also ensures that there is a last byte to read as the padding
  // count.
  if (cipherText->empty() || cipherText->size() % BLOCK_SIZE != 0) {
    throw CrypterError("Crypter: the line is not a whole number of cipher blocks");
  }
  if (cipherText->size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    throw CrypterError("Crypter: the line is too long");
  }

  Wiped plain{std::vector<std::uint8_t>(cipherText->size())};
  int written = 0;
  int finalWritten = 0;
  // OpenSSL's padding check expects each filler byte to equal the count, so it would refuse random
  // filler; it stays off and the count is checked below.
  const bool ok = EVP_DecryptInit_ex(_aes.get(), cipher_, nullptr, key_.data(), iv_.data()) == 1 &&
                  EVP_CIPHER_CTX_set_padding(_aes.get(), 0) == 1 &&
                  EVP_DecryptUpdate(_aes.get(), plain.bytes.data(), &written, cipherText->data(),
                                    static_cast<int>(cipherText->size())) == 1 &&
                  EVP_DecryptFinal_ex(_aes.get(), plain.bytes.data() + written, &finalWritten) == 1;
  if (!ok || static_cast<std::size_t>(written + finalWritten) != plain.bytes.size()) {
    throw CrypterError("Crypter: decryption failed");
  }

  // Only the count is checked: the filler is random by design, so it says nothing.
  const std::size_t padding = plain.bytes.back();
  if (padding < 1 || padding > BLOCK_SIZE) throw CrypterError("Crypter: the line ends in a bad padding count");
  // The buffer holds at least one block and the count is at most 16, so the subtraction cannot
  // wrap. A 32-byte result ending in 12 leaves 20 bytes of text.
  const std::span<const std::uint8_t> text(plain.bytes.data(), plain.bytes.size() - padding);
  if (!IsUtf8(text)) throw CrypterError("Crypter: the line does not decrypt to UTF-8 text");
  // The text is copied out before plain is wiped on return.
  return std::string(reinterpret_cast<const char*>(text.data()), text.size());
}
