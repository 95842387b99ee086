#pragma once
// StringUtils: compressed text and simple character-class checks.

#include <string>
#include <string_view>

class StringUtils {
 public:
  // Base64 of [the UTF-8 byte length as a 4-byte little-endian integer] followed by the gzip
  // stream of the bytes.
  static std::string CompressGZIP(std::string_view text);
  // The reverse of CompressGZIP. Throws std::invalid_argument, naming the fault, for text that is
  // not Base64, too short for the length, a damaged gzip stream, or a stream that holds fewer
  // bytes than the length says.
  static std::string DecompressGZIP(std::string_view compressedText);

  // Whole-text matches of "^[a-zA-Z]+$", "^[a-zA-Z0-9]+$" and "^[a-zA-Z0-9_]+$" (ASCII letters
  // only; the empty text never matches, nor does a text ending in a line break).
  static bool IsAlpha(std::string_view i_input);
  static bool IsAlphaNumeric(std::string_view i_input);
  static bool IsAlphaNumericWithUnderscore(std::string_view i_input);
};
