#pragma once
// ArrayExtensions: shuffling in place with the engine's seeded random source (or the one given).

#include <cstddef>
#include <span>
#include <utility>

#include "platform/app/engine.h"
#include "platform/time/random.h"

class ArrayExtensions {
 public:
  // Fisher–Yates from the last index down to 1, each partner drawn from 0 to the current index.
  template <typename T>
  static void Shuffle(std::span<T> array, platform::Random& random) {
    for (std::size_t i = array.size(); i-- > 1;) {
      auto j = static_cast<std::size_t>(random.Range(0, static_cast<int>(i) + 1));
      std::swap(array[i], array[j]);
    }
  }
  template <typename T>
  static void Shuffle(std::span<T> array) {
    Shuffle(array, platform::Engine::Current().random);
  }
};
