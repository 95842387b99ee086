#pragma once
// CrypterError: a key or initialisation vector the cipher cannot use, or an encrypted line that
// cannot be read back (not Base64, not whole cipher blocks, a bad padding count, not UTF-8 text).
// Its message never holds the key, the vector or any plain text.

#include <stdexcept>

class CrypterError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};
