#pragma once

#include <cstddef>
#include <functional>

namespace sparefold {

// Mixes one field's hash into the hash of the fields before it: the combining step of Boost's
// hash_combine, with the 64-bit golden-ratio constant. The shifts make the result depend on the order
// of the fields, so records that differ only by two swapped fields still hash apart.
constexpr std::size_t mixedHash(std::size_t seed, std::size_t fieldHash) {
  return seed ^ (fieldHash + 0x9E3779B97F4A7C15ULL + (seed << 6) + (seed >> 2));
}

// The hash of a record made of `fields`, each hashed by its own std::hash, in the order given.
template <class... Fields>
[[nodiscard]] std::size_t combinedHash(const Fields&... fields) {
  std::size_t seed = 0;
  ((seed = mixedHash(seed, std::hash<Fields>{}(fields))), ...);
  return seed;
}

}  // namespace sparefold
