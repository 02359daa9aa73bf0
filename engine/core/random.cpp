/*
 * Draws whole numbers from one generator whose state moves on with each draw, so call order
 * matters.
 */
#include "engine/core/random.h"

#include <utility>

namespace engine {

Random::Random() : m_Generator(std::random_device{}()) {}

int Random::Range(int minInclusive, int maxInclusive) {
  // std::uniform_int_distribution is undefined when its lower bound exceeds its upper.
  if (maxInclusive < minInclusive) std::swap(minInclusive, maxInclusive);
  return std::uniform_int_distribution<int>(minInclusive, maxInclusive)(m_Generator);
}

}  // namespace engine
