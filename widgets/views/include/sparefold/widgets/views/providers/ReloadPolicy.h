#pragma once

#include <optional>

#include "sparefold/calendar/Instant.h"

namespace sparefold::widgets {

// When the desktop is to ask a widget for a new timeline: after an instant, or never.
struct ReloadPolicy {
  std::optional<Instant> after;  // none: never

  [[nodiscard]] static ReloadPolicy afterInstant(Instant instant) { return ReloadPolicy{instant}; }
  [[nodiscard]] static ReloadPolicy never() { return ReloadPolicy{}; }

  friend bool operator==(const ReloadPolicy&, const ReloadPolicy&) = default;
};

}  // namespace sparefold::widgets
