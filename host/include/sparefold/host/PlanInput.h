#pragma once

#include <expected>
#include <optional>
#include <string>

#include "sparefold/host/CommandError.h"
#include "sparefold/host/HostSession.h"
#include "sparefold/plans/Plan.h"

namespace sparefold::host {

// A plan as the user types it, in `sparefold plan add` or in the window's Check-ins page: every value
// as text, read the way the session reads amounts and times.
struct PlanInput {
  std::string label;
  std::string amount;
  // laterToday, tomorrowMorning or a time picked; tomorrowMorning when left out. Not for a thinking item.
  std::optional<std::string> checkIn = std::nullopt;
  std::optional<std::string> thinking = std::nullopt;  // the wait of an item to think about: oneDay … oneMonth
  std::optional<std::string> category = std::nullopt;
  std::optional<std::string> goal = std::nullopt;   // the goal's id, or its name when no other goal has it
  std::optional<std::string> every = std::nullopt;  // a repetition preset: the plan is then a template

  // The new plan, or the one-line reason naming the value that was refused ("amount: ..."); nothing is
  // written.
  [[nodiscard]] std::expected<Plan, CommandError> plan(const HostSession& session) const;

  // Adds the plan to the ledger, its goal named by id; nothing is written on any error.
  [[nodiscard]] std::expected<Plan, CommandError> add(const HostSession& session) const;
};

}  // namespace sparefold::host
