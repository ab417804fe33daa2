#pragma once

#include <optional>
#include <span>

#include "sparefold/calendar/Instant.h"
#include "sparefold/calendar/UserCalendar.h"
#include "sparefold/ledger/Decision.h"

namespace sparefold {

// When tracking started: the stored anchor when there is one, else the beginning (local midnight) of
// the user's week in which the first surviving Diff was logged, else now.
struct TrackingAnchor {
  struct Inputs {
    std::optional<Instant> stored = std::nullopt;
    // A view of the caller's ledger for the call only: copying every decision to find the first one
    // would cost more than the search itself. Inputs are not meant to be kept.
    std::span<const Decision> decisions;
    Instant now;
    UserCalendar calendar;
  };
  static Instant resolve(const Inputs& inputs);
};

}  // namespace sparefold
