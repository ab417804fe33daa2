#pragma once

#include <chrono>

namespace sparefold::app {

// The wait a wrong passcode costs before the window takes the next one: the first refusal waits a
// second, each further one twice as long up to half a minute, and the right passcode forgets them all.
// Guessing at the window grows slow while a mistyped passcode costs the user almost nothing.
class UnlockDelay {
 public:
  static constexpr std::chrono::seconds first{1};
  static constexpr std::chrono::seconds longest{30};

  // A wrong passcode was given: the wait before the next one is taken.
  [[nodiscard]] std::chrono::seconds refused();
  // The right passcode was given: the next wrong one waits `first` again.
  void opened() { next_ = first; }

 private:
  std::chrono::seconds next_ = first;
};

}  // namespace sparefold::app
