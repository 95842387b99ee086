#pragma once
// MD5Tool: the MD5 digest of a text, for identifiers and checksums (never for security).

#include <string>
#include <string_view>

class MD5Tool {
 public:
  // The digest of the text's UTF-8 bytes as 32 lower-case hexadecimal digits.
  static std::string CalculateMD5Hash(std::string_view input);
};
