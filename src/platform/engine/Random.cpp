#include "platform/engine/Random.h"

#include <random>

namespace engine {
namespace {
std::mt19937_64& Generator() {
  static std::mt19937_64 generator(Random::kStartSeed);
  return generator;
}
}  // namespace

void Random::InitState(std::uint64_t seed) { Generator().seed(seed); }

int Random::Range(int min, int maxExclusive) {
  if (maxExclusive <= min) return min;
  // Rejection sampling keeps every value equally likely and the sequence the same on every
  // standard library, which std::uniform_int_distribution does not promise.
  const std::uint64_t span = static_cast<std::uint64_t>(static_cast<std::int64_t>(maxExclusive) - min);
  const std::uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  std::uint64_t draw;
  do draw = Generator()();
  while (draw >= limit);
  return static_cast<int>(min + static_cast<std::int64_t>(draw % span));
}

float Random::Range(float min, float max) { return min + (max - min) * value(); }

float Random::value() {
  return static_cast<float>(static_cast<double>(Generator()() >> 11) / static_cast<double>((1ULL << 53) - 1));
}

}  // namespace engine
