#pragma once
// ObjectArrayExtensions: typed views of loosely typed values (std::any stands for "any object").
// A value converts to T only when it holds exactly a T.

#include <any>
#include <stdexcept>
#include <vector>

class NullReferenceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ObjectArrayExtensions {
 public:
  // The value as a T. An empty value throws NullReferenceError("Can't convert!"); a value of
  // another type throws std::bad_any_cast.
  template <typename T>
  static T ConvertTo(const std::any& obj) {
    if (!obj.has_value()) throw NullReferenceError("Can't convert!");
    return std::any_cast<T>(obj);
  }

  // The values that hold a T, in order; the others are left out.
  template <typename T>
  static std::vector<T> As(const std::vector<std::any>& myArr) {
    std::vector<T> out;
    for (const std::any& value : myArr) {
      if (const T* typed = std::any_cast<T>(&value)) out.push_back(*typed);
    }
    return out;
  }
};
