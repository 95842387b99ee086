/*
 * Packs text into a Base64 string holding a length and a gzip stream, unpacks it again, and checks
 * text against ASCII character classes. CompressGZIP writes the length in front of the output of
 * Gzip, and DecompressGZIP uses that length to size its buffer before it inflates, then checks it
 * against what the stream really held.
 */
#include "framework/common/string_utils.h"

#include <cstdint>
#include <limits>
#include <regex>
#include <stdexcept>
#include <vector>

#include <zlib.h>

#include "framework/common/base64.h"

namespace {

// zlib's windowBits for a gzip wrapper around the deflate stream (15-bit window + 16).
constexpr int kGzipWindowBits = 15 + 16;
// Deflate cannot expand data by more than about 1032:1, so a length beyond this for the payload
// at hand is damage, not data, and is refused before anything is allocated for it.
constexpr std::uint64_t kMaxInflateRatio = 1032;

std::vector<std::uint8_t> Gzip(std::string_view bytes) {
  z_stream stream{};
  if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, kGzipWindowBits, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    throw std::runtime_error("StringUtils: gzip is not available");
  }
  // deflateBound gives the worst-case size, so a single deflate call with Z_FINISH can complete
  // the stream.
  std::vector<std::uint8_t> out(deflateBound(&stream, static_cast<uLong>(bytes.size())));
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  stream.avail_in = static_cast<uInt>(bytes.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  int result = deflate(&stream, Z_FINISH);
  // Cuts the worst-case buffer down to the bytes written. The result is tested only after
  // deflateEnd, so zlib's state is also freed when compression failed.
  out.resize(stream.total_out);
  deflateEnd(&stream);
  if (result != Z_STREAM_END) throw std::runtime_error("StringUtils: gzip compression failed");
  return out;
}

bool Matches(std::string_view text, const std::regex& pattern) {
  return std::regex_match(text.begin(), text.end(), pattern);
}

}  // namespace

std::string StringUtils::CompressGZIP(std::string_view text) {
  // DecompressGZIP refuses lengths above the same limit, so longer text could not be read back.
  if (text.size() > static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max())) {
    throw std::invalid_argument("StringUtils: text too long for a 32-bit length");
  }
  std::vector<std::uint8_t> gz = Gzip(text);
  std::vector<std::uint8_t> framed(4 + gz.size());
  auto length = static_cast<std::uint32_t>(text.size());
  // Lowest byte first: a length of 300 is stored as 44, 1, 0, 0.
  for (int i = 0; i < 4; ++i) framed[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(length >> (8 * i));
  std::copy(gz.begin(), gz.end(), framed.begin() + 4);
  return Base64::Encode(framed);
}

std::string StringUtils::DecompressGZIP(std::string_view compressedText) {
  std::optional<std::vector<std::uint8_t>> framed = Base64::Decode(compressedText);
  if (!framed) throw std::invalid_argument("StringUtils: compressed text is not Base64");
  if (framed->size() < 4) throw std::invalid_argument("StringUtils: compressed text has no length");
  std::uint32_t length = 0;
  for (int i = 0; i < 4; ++i) length |= std::uint32_t{(*framed)[static_cast<std::size_t>(i)]} << (8 * i);
  // With 20 bytes of payload, for example, a stated length above 20640 is refused.
  if (length > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max()) ||
      length > (framed->size() - 4) * kMaxInflateRatio) {
    throw std::invalid_argument("StringUtils: compressed text has an impossible length");
  }

  std::string text(length, '\0');
  z_stream stream{};
  if (inflateInit2(&stream, kGzipWindowBits) != Z_OK) throw std::runtime_error("StringUtils: gzip is not available");
  stream.next_in = framed->data() + 4;
  stream.avail_in = static_cast<uInt>(framed->size() - 4);
  stream.next_out = reinterpret_cast<Bytef*>(text.data());
  stream.avail_out = static_cast<uInt>(text.size());
  // Inflate until the stated length is filled or the stream ends. Bytes past the length are not
  // part of the text, but the stream is still read to its end so its checksum is verified.
  int result = Z_OK;
  while (stream.avail_out > 0 && result == Z_OK) result = inflate(&stream, Z_NO_FLUSH);
  // This must be taken before the scratch loop reuses avail_out for its own buffer.
  std::size_t produced = text.size() - stream.avail_out;
  unsigned char scratch[4096];
  // Z_BUF_ERROR only means that no progress was possible. With the output full and input left, a
  // fresh buffer lets inflate go on; otherwise the input is cut short and the loop ends.
  while (result == Z_OK || (result == Z_BUF_ERROR && stream.avail_out == 0 && stream.avail_in > 0)) {
    stream.next_out = scratch;
    stream.avail_out = sizeof scratch;
    result = inflate(&stream, Z_NO_FLUSH);
  }
  inflateEnd(&stream);
  // A truncated stream is reported here as damaged, before the length is compared.
  if (result != Z_STREAM_END) throw std::invalid_argument("StringUtils: compressed text has a damaged gzip stream");
  if (produced < text.size()) throw std::invalid_argument("StringUtils: compressed text is shorter than its length");
  return text;
}

bool StringUtils::IsAlpha(std::string_view i_input) {
  // The pattern is static, so it is compiled on the first call and reused afterwards.
  static const std::regex pattern("[a-zA-Z]+");
  return Matches(i_input, pattern);
}

bool StringUtils::IsAlphaNumeric(std::string_view i_input) {
  static const std::regex pattern("[a-zA-Z0-9]+");
  return Matches(i_input, pattern);
}

bool StringUtils::IsAlphaNumericWithUnderscore(std::string_view i_input) {
  static const std::regex pattern("[a-zA-Z0-9_]+");
  return Matches(i_input, pattern);
}
