#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>

namespace sparefold::testing {

// Random draws that are the same for the same seed on every machine and standard library: the raw
// output of std::mt19937_64, which the standard fixes bit for bit, mapped to ranges here rather
// than by the standard distributions, whose results differ between library implementations. The
// mapping takes the remainder; for the ranges tests and benchmarks draw from (all below 2^48)
// its bias stays under 2^-16, far too small to matter to them.
class Draws {
 public:
  explicit Draws(std::uint64_t seed) : engine_(seed) {}

  std::uint64_t raw() { return engine_(); }
  // 0 … bound − 1, for a positive bound.
  std::uint64_t below(std::uint64_t bound) { return engine_() % bound; }
  // low … high, both included.
  std::int64_t between(std::int64_t low, std::int64_t high) {
    return low + static_cast<std::int64_t>(below(static_cast<std::uint64_t>(high - low) + 1));
  }
  // True `chance` times in a hundred.
  bool percent(std::uint64_t chance) { return below(100) < chance; }
  template <class T, std::size_t N>
  const T& pick(const std::array<T, N>& choices) {
    return choices[below(N)];
  }

 private:
  std::mt19937_64 engine_;
};

}  // namespace sparefold::testing
