#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "sparefold/calendar/Instant.h"
#include "sparefold/json/CaseNames.h"
#include "sparefold/plans/Plan.h"

namespace sparefold {

// Where a plan stands at a given instant; derived, never stored. The check-in instant itself is
// already `waiting`, and the expiry instant itself already `expired`.
class PlanState {
 public:
  enum class Case { scheduled, waiting, answered, expired };

  static const PlanState scheduled;  // check-in not yet due
  static const PlanState waiting;    // check-in due, awaiting the answer
  static const PlanState answered;
  static const PlanState expired;  // a planned spend left unanswered; thinking items never expire
  static const std::array<PlanState, 4> allCases;

  constexpr explicit PlanState(Case value) : value_(value) {}
  [[nodiscard]] constexpr Case value() const { return value_; }

  static PlanState of(const Plan& plan, Instant now);
  // Planned spends still to be asked about or waiting for their answer.
  static std::int64_t pendingSpendCount(std::span<const Plan> plans, Instant now);

  friend bool operator==(PlanState, PlanState) = default;

 private:
  Case value_;
};

inline constexpr PlanState PlanState::scheduled{Case::scheduled};
inline constexpr PlanState PlanState::waiting{Case::waiting};
inline constexpr PlanState PlanState::answered{Case::answered};
inline constexpr PlanState PlanState::expired{Case::expired};

template <>
struct CaseNames<PlanState> {
  static constexpr std::string_view typeName = "PlanState";
  static constexpr std::array<CaseName<PlanState>, 4> cases{{
      {PlanState::scheduled, "scheduled"},
      {PlanState::waiting, "waiting"},
      {PlanState::answered, "answered"},
      {PlanState::expired, "expired"},
  }};
};

inline constexpr std::array<PlanState, 4> PlanState::allCases = sparefold::allCases<PlanState>;

}  // namespace sparefold
