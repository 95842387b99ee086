#pragma once
// OrvTuple<T1, T2>: an immutable pair compared by value, usable as a hash key.
//
// "Null" items are empty std::optional values or null pointers: a null item equals only a null
// item and hashes as 0.

#include <bit>
#include <concepts>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "framework/common/string_extensions.h"

namespace orv_tuple_detail {

// A 32-bit hash of one item, in the form the pair's hash combines.
template <typename T>
std::int32_t ItemHash(const T& item) {
  if constexpr (requires { { item.GetHashCode() } -> std::convertible_to<std::int32_t>; }) {
    return item.GetHashCode();
  } else if constexpr (std::same_as<T, bool>) {
    return item ? 1 : 0;
  } else if constexpr (std::is_integral_v<T> && sizeof(T) <= 4) {
    return static_cast<std::int32_t>(item);
  } else if constexpr (std::is_integral_v<T>) {
    auto bits = static_cast<std::uint64_t>(item);
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits ^ (bits >> 32)));
  } else if constexpr (std::is_enum_v<T>) {
    return ItemHash(static_cast<std::underlying_type_t<T>>(item));
  } else if constexpr (std::same_as<T, double>) {
    if (item == 0.0) return 0;  // +0 and -0 are equal, so they hash alike
    return ItemHash(std::bit_cast<std::int64_t>(item));
  } else if constexpr (std::same_as<T, float>) {
    if (item == 0.0f) return 0;
    return std::bit_cast<std::int32_t>(item);
  } else if constexpr (requires { item.has_value(); *item; }) {
    return item.has_value() ? ItemHash(*item) : 0;
  } else if constexpr (std::is_pointer_v<T> || requires { item == nullptr; item.get(); }) {
    return ItemHash(reinterpret_cast<std::uintptr_t>(std::to_address(item)));
  } else {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(std::hash<T>{}(item)));
  }
}

}  // namespace orv_tuple_detail

template <typename T1, typename T2>
class OrvTuple {
 public:
  OrvTuple(T1 item1, T2 item2) : _item1(std::move(item1)), _item2(std::move(item2)) {}

  const T1& Item1() const { return _item1; }
  const T2& Item2() const { return _item2; }

  template <typename F>
    requires std::invocable<F&, const T1&, const T2&>
  void Unpack(F&& unpackerDelegate) const {
    std::invoke(unpackerDelegate, _item1, _item2);
  }

  bool Equals(const OrvTuple& other) const { return _item1 == other._item1 && _item2 == other._item2; }
  friend bool operator==(const OrvTuple& a, const OrvTuple& b) { return a.Equals(b); }
  // A null pair equals only a null pair.
  static bool Equals(const OrvTuple* a, const OrvTuple* b) { return a && b ? a->Equals(*b) : a == b; }

  // 8993 + 23 × hash(item1) + hash(item2), wrapping at 32 bits.
  std::int32_t GetHashCode() const {
    std::uint32_t h = 8993u + 23u * static_cast<std::uint32_t>(orv_tuple_detail::ItemHash(_item1)) +
                      static_cast<std::uint32_t>(orv_tuple_detail::ItemHash(_item2));
    return static_cast<std::int32_t>(h);
  }

  std::string ToString() const { return StringExtensions::Fmt("Tuple({0}, {1})", _item1, _item2); }

 private:
  T1 _item1;
  T2 _item2;
};

template <typename T1, typename T2>
struct std::hash<OrvTuple<T1, T2>> {
  std::size_t operator()(const OrvTuple<T1, T2>& t) const { return static_cast<std::uint32_t>(t.GetHashCode()); }
};
