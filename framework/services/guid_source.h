#pragma once
// Random identifiers in the standard 36-character text form: lower-case hexadecimal digits in
// groups of 8-4-4-4-12 joined by "-", with the version-4 and variant bits set.
//
// A seeded GuidSource repeats its sequence exactly, which is what tests use; the application seeds
// one from the operating system. It draws from a Random of its own, so handing out identifiers
// (listener references, the install id) never moves the game's seeded sequence.

#include <cstdint>
#include <functional>
#include <string>

#include "platform/time/random.h"

// Anything that hands out a fresh identifier on each call.
using IdentifierSource = std::function<std::string()>;

class GuidSource {
 public:
  explicit GuidSource(std::uint64_t seed) : random(seed) {}
  static GuidSource FromRandomDevice();

  std::string operator()();

 private:
  platform::Random random;
};
