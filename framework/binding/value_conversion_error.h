#pragma once
// The ways reading a binding value as another type can fail. InvalidCastError: the kinds do not
// convert at all (a colour read as a number). ValueFormatError: a text that is not a number or a
// flag. ValueOverflowError: a number outside the target's range. All three are ValueConversionErrors,
// so a caller that only wants "did it convert" catches the base.

#include <stdexcept>

class ValueConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class InvalidCastError : public ValueConversionError {
 public:
  using ValueConversionError::ValueConversionError;
};

class ValueFormatError : public ValueConversionError {
 public:
  using ValueConversionError::ValueConversionError;
};

class ValueOverflowError : public ValueConversionError {
 public:
  using ValueConversionError::ValueConversionError;
};
