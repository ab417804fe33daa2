/*
 * Returns the current wait for a refusal and doubles the next, up to longest.
 */
#include "sparefold/app/UnlockDelay.h"

#include <algorithm>

namespace sparefold::app {

std::chrono::seconds UnlockDelay::refused() {
  const std::chrono::seconds wait = next_;
  next_ = std::min(next_ * 2, longest);
  return wait;
}

}  // namespace sparefold::app
