#pragma once
// The game's one random generator; seeded from the command line for repeatable runs.
#include <cstdint>

namespace engine {

class Random {
 public:
  /// The state the generator starts in before any InitState.
  static constexpr std::uint64_t kStartSeed = 20261223;
  static void InitState(std::uint64_t seed);
  /// A whole number from min (inclusive) to maxExclusive (exclusive); min when the range is empty.
  static int Range(int min, int maxExclusive);
  /// A real number from min to max, both inclusive.
  static float Range(float min, float max);
  /// A real number from 0 to 1 inclusive.
  static float value();
};

}  // namespace engine
