#pragma once

#include <absl/time/clock.h>

#include "sparefold/calendar/Instant.h"

namespace sparefold::widgets {

// The program's time: the session's clock, or one set to start at a given instant (--now) that runs
// on from there at the real clock's pace, so that a followed answer can be taken across a midnight
// that is a second away.
class ProgramClock {
 public:
  ProgramClock() = default;
  // A clock that reads `start` now.
  [[nodiscard]] static ProgramClock startingAt(Instant start) { return ProgramClock(start - real()); }

  [[nodiscard]] Instant now() const { return real() + offsetSeconds_; }
  // The real clock's instant when this clock reads `instant`.
  [[nodiscard]] Instant realInstant(Instant instant) const { return instant + -offsetSeconds_; }

 private:
  explicit ProgramClock(double offsetSeconds) : offsetSeconds_(offsetSeconds) {}
  static Instant real() { return Instant::fromTime(absl::Now()); }

  double offsetSeconds_ = 0;
};

}  // namespace sparefold::widgets
