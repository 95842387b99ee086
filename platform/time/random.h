#pragma once
// The one random generator of the game. Every draw the game makes (crate cells, spawn weights,
// mystery rolls, ...) goes through the Random the application owns (Engine::random), so a run
// started from the same seed with the same inputs replays exactly; that is what lets tests and the
// headless driver check whole sessions. The only other instances belong to GuidSource, whose
// identifiers (listener references, the install id) must not move that sequence. Nothing keeps a
// generator of another kind.
//
// The generator is a 32-bit PCG (64-bit state, permuted output), and every mapping from its
// output to a range is done here rather than by the standard distributions, whose results differ
// between standard libraries. Not for cryptography.

#include <cstdint>
#include <string>

namespace platform {

class Random {
 public:
  static constexpr std::uint64_t kDefaultSeed = 0x51c0ffee5eedULL;

  explicit Random(std::uint64_t seed = kDefaultSeed) { Seed(seed); }

  // Restarts the sequence; the same seed always gives the same draws.
  void Seed(std::uint64_t seed);
  // A seed from the operating system, for play sessions that need not replay.
  static std::uint64_t EntropySeed();

  std::uint32_t NextUInt32();

  // Uniform in [min, maxExclusive); `min` when the range is empty (maxExclusive <= min).
  int Range(int min, int maxExclusive);
  // Uniform in [min, maxInclusive] (either bound may be the larger).
  float Range(float min, float maxInclusive);
  // Uniform in [0, 1).
  float Value();

  // A random identifier in the 36-character form "xxxxxxxx-xxxx-4xxx-yxxx-xxxxxxxxxxxx": lower-case
  // hexadecimal, version 4 with y one of 8, 9, a, b, as a random UUID is laid out.
  std::string Identifier();

 private:
  std::uint64_t state_ = 0;
};

}  // namespace platform
