#pragma once
// Uniform random numbers for game rules (codes drawn at a level entry, offsets). One generator
// per engine context, so a test can seed it and replay the same draws.

#include <cstdint>
#include <random>

namespace engine {

class Random {
 public:
  /// Seeded from the system's entropy source.
  Random();
  explicit Random(uint32_t seed) : m_Generator(seed) {}

  void Seed(uint32_t seed) { m_Generator.seed(seed); }
  /// A whole number drawn uniformly from `minInclusive` .. `maxInclusive` (the bounds are
  /// swapped when given the wrong way round).
  int Range(int minInclusive, int maxInclusive);

 private:
  std::mt19937 m_Generator;
};

}  // namespace engine
