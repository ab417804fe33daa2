#pragma once

#include <optional>
#include <span>

#include "sparefold/calendar/Instant.h"
#include "sparefold/calendar/UserCalendar.h"
#include "sparefold/ledger/Decision.h"
#include "sparefold/money/Money.h"

namespace sparefold {

// What the user keeps in a year at their usual pace: 52 times the median of the money kept in each
// complete week since tracking started.
struct PaceProjection {
  // A view of the caller's ledger for the call only.
  struct Inputs {
    std::span<const Decision> decisions;
    Instant trackingStartedAt;
    Instant now;
    UserCalendar calendar;
  };

  // Surviving decisions count under their own stored week keys: those logged before the user changed
  // the first day of the week carry keys of the old weeks and count in no complete week. Absent with
  // fewer than four complete weeks and for a projection of zero or less; clamped at the largest amount.
  [[nodiscard]] static std::optional<Money> annualCents(const Inputs& inputs);
};

}  // namespace sparefold
