#pragma once

#include <expected>
#include <optional>
#include <string>
#include <string_view>

#include "sparefold/calendar/Instant.h"
#include "sparefold/json/Codec.h"
#include "sparefold/money/Money.h"
#include "sparefold/plans/PlanKind.h"
#include "sparefold/recurrence/Recurrence.h"

namespace sparefold {

// Something the user plans to buy or is thinking about. At `checkInAt` the user is asked how it
// went; an unanswered planned spend lapses at `expiresAt`. The answer usually becomes a Decision,
// whose id the plan then records. A plan with a recurrence is a template; each of its occurrences is
// a plan of its own that names the template and the occurrence.
struct Plan {
  std::string id;
  std::string label;
  Money plannedCents;
  Instant checkInAt;
  Instant expiresAt;
  std::optional<Instant> answeredAt = std::nullopt;
  std::optional<std::string> decisionId = std::nullopt;  // the Decision the answer created
  PlanKind kind = PlanKind::spend;
  std::optional<std::string> categoryKey = std::nullopt;
  std::optional<std::string> goalId = std::nullopt;  // the goal to credit when the plan becomes a Diff
  std::optional<Recurrence> recurrence = std::nullopt;
  std::optional<std::string> templateId = std::nullopt;     // for an occurrence: its template's id
  std::optional<std::string> occurrenceKey = std::nullopt;  // for an occurrence: its moment key

  // The category and goal an answer is filed under.
  struct ResolvedAnswer {
    std::optional<std::string> categoryKey;
    std::optional<std::string> goalId;
    friend bool operator==(const ResolvedAnswer&, const ResolvedAnswer&) = default;
  };

  // The id of a template's occurrence plan, "<templateId>@<occurrenceKey>": the same occurrence
  // always gets the same id.
  static std::string generatedId(std::string_view templateId, std::string_view occurrenceKey);

  // The plan with its check-in moved to `until`. It keeps at least a day after the new check-in
  // before it lapses, and snoozing never brings the expiry closer.
  [[nodiscard]] Plan snoozed(Instant until) const;

  // The user's choices at the check-in win over what the plan proposed.
  [[nodiscard]] ResolvedAnswer resolvedForAnswer(const std::optional<std::string>& chosenCategoryKey,
                                                 const std::optional<std::string>& chosenGoalId) const;

  friend bool operator==(const Plan&, const Plan&) = default;
};

namespace json {
template <>
struct Codec<Plan> {
  [[nodiscard]] static std::expected<Plan, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, const Plan& plan);
};
}  // namespace json

}  // namespace sparefold
