#pragma once
// UIEventData: what a UI event carries — who sent it and a value. Both are binding values, so a
// listener reads them as the type it expects with the usual conversions.

#include <fmt/format.h>

#include "framework/binding/data_value.h"
#include "framework/binding/value_conversion_error.h"

struct UIEventData {
  DataValue sender;
  DataValue value;

  // The sender (value) as T: unchanged when it is a T, T's default for null, else the standard
  // conversion; kinds that do not convert throw InvalidCastError
  // "Can't cast value '<value>' of event to type '<T>'".
  template <class T>
  T GetSender() const {
    return Read<T>(sender);
  }
  template <class T>
  T GetValue() const {
    return Read<T>(value);
  }

 private:
  template <class T>
  static T Read(const DataValue& held) {
    if constexpr (std::same_as<T, DataValue>) {
      return held;
    } else {
      if (const T* exact = held.TryGet<T>()) return *exact;
      try {
        return held.ConvertTo<T>();
      } catch (const InvalidCastError&) {
        throw InvalidCastError(
            fmt::format("Can't cast value '{}' of event to type '{}'", held.ToDisplayText(), DataTypeName<T>()));
      }
    }
  }
};
