#pragma once

#include <optional>
#include <span>

#include "sparefold/ledger/Decision.h"
#include "sparefold/calendar/Instant.h"
#include "sparefold/calendar/UserCalendar.h"

namespace sparefold {

// When tracking started: the stored anchor when there is one, else the beginning (local midnight) of
// the user's week in which the first surviving Diff was logged, else now.
struct TrackingAnchor {
  struct Inputs {
    std::optional<Instant> stored = std::nullopt;
    std::span<const Decision> decisions;
    Instant now;
    const UserCalendar& calendar;
  };
  static Instant resolve(const Inputs& inputs);
};

}  // namespace sparefold
