#pragma once

#include <cstdio>
#include <cstdlib>

namespace sparefold::fuzz {

// A property every input must keep. A broken one aborts, so that libFuzzer keeps the input as a
// finding and the replay of the regressions fails, in every build (assert() is gone under NDEBUG).
inline void check(bool holds, const char* property) {
  if (holds) return;
  std::fprintf(stderr, "fuzz property broken: %s\n", property);
  std::abort();
}

}  // namespace sparefold::fuzz
