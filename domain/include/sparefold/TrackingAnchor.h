#pragma once

#include <optional>
#include <span>

#include "sparefold/Decision.h"
#include "sparefold/Instant.h"
#include "sparefold/UserCalendar.h"

namespace sparefold {

// When tracking started: the stored anchor when there is one, else the beginning (local midnight) of
// the user's week in which the first surviving Diff was logged, else now.
struct TrackingAnchor {
  static Instant resolve(std::optional<Instant> stored, std::span<const Decision> decisions, Instant now,
                         const UserCalendar& calendar);
};

}  // namespace sparefold
