#pragma once
// IListExtensions: picking from and popping lists. Draws go through the engine's seeded random
// source (or the one given), so runs replay.

#include <cstddef>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/app/engine.h"
#include "platform/time/random.h"

class IListExtensions {
 public:
  // An element at a uniformly drawn index. A one-element list gives its element without drawing;
  // an empty list throws std::out_of_range.
  template <typename T>
  static const T& Random(const std::vector<T>& list, platform::Random& random) {
    if (list.empty()) throw std::out_of_range("List needs at least one entry to call Random()");
    if (list.size() == 1) return list.front();
    return list[static_cast<std::size_t>(random.Range(0, static_cast<int>(list.size())))];
  }
  template <typename T>
  static const T& Random(const std::vector<T>& list) {
    return Random(list, platform::Engine::Current().random);
  }

  // As Random, but T's empty value for an empty list.
  template <typename T>
  static T RandomOrDefault(const std::vector<T>& list, platform::Random& random) {
    return list.empty() ? T{} : Random(list, random);
  }
  template <typename T>
  static T RandomOrDefault(const std::vector<T>& list) {
    return list.empty() ? T{} : Random(list);
  }

  // Removes and returns the last element; an empty list throws std::logic_error.
  template <typename T>
  static T PopLast(std::vector<T>& list) {
    if (list.empty()) throw std::logic_error("PopLast: the list is empty");
    T last = std::move(list.back());
    list.pop_back();
    return last;
  }
};
