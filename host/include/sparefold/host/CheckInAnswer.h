#pragma once

#include <expected>
#include <optional>
#include <string>

#include "sparefold/host/CommandError.h"
#include "sparefold/host/HostSession.h"
#include "sparefold/plans/Plan.h"

namespace sparefold::host {

// The answer to a plan's check-in, from `sparefold plan answer` or the window's Check-ins page: a
// purchase skipped logs the planned amount as a Diff, one bought for less the part not spent.
struct CheckInAnswer {
  std::string planId;
  std::string outcome;                               // bought or skipped
  std::optional<std::string> actual = std::nullopt;  // what was spent; only with bought
  std::optional<std::string> category = std::nullopt;
  std::optional<std::string> goal = std::nullopt;

  // Records the answer (and its Diff, and the Diff's credit) whole; the plan as answered, or the
  // one-line reason naming the value refused, with nothing written.
  [[nodiscard]] std::expected<Plan, CommandError> record(const HostSession& session) const;

  // Puts the waiting check-in of plan `planId` off by `choice` (a snooze offered now); the plan as
  // snoozed, or why not, with nothing written.
  [[nodiscard]] static std::expected<Plan, CommandError> snooze(const HostSession& session, const std::string& planId,
                                                                const std::string& choice);
};

}  // namespace sparefold::host
