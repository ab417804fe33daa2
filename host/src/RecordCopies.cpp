#include "sparefold/host/RecordCopies.h"

#include <array>
#include <cstdio>
#include <random>

namespace sparefold::host {

Decision RecordCopies::deleted(const Decision& decision, Instant at) {
  return Decision::restoring({
      .id = decision.id(),
      .occurredAt = decision.occurredAt(),
      .dayKey = decision.dayKey(),
      .weekKey = decision.weekKey(),
      .monthKey = decision.monthKey(),
      .kind = decision.kind(),
      .label = decision.label(),
      .categoryKey = decision.categoryKey(),
      .baselineCents = decision.baselineCents(),
      .actualCents = decision.actualCents(),
      .diffCents = decision.diffCents(),
      .baselineSource = decision.baselineSource(),
      .actualSource = decision.actualSource(),
      .confidence = decision.confidence(),
      .note = decision.note(),
      .options = decision.options(),
      .recurringRuleId = decision.recurringRuleId(),
      .deletedAt = at,
  });
}

Goal RecordCopies::withStatus(const Goal& goal, GoalStatus status) {
  return Goal::restoring({
      .id = goal.id(),
      .name = goal.name(),
      .targetCents = goal.targetCents(),
      .allocatedCents = goal.allocatedCents(),
      .photoRef = goal.photoRef(),
      .targetDate = goal.targetDate(),
      .status = status,
      .photoTextColor = goal.photoTextColor(),
      .weeklyPlan = goal.weeklyPlan(),
  });
}

std::string RecordCopies::newId() {
  std::random_device source;
  std::array<unsigned, 4> words{source(), source(), source(), source()};
  words[1] = (words[1] & 0xffff0fffU) | 0x00004000U;  // version 4
  words[2] = (words[2] & 0x3fffffffU) | 0x80000000U;  // RFC 4122 variant
  std::array<char, 37> text{};
  std::snprintf(text.data(), text.size(), "%08x-%04x-%04x-%04x-%04x%08x", words[0], words[1] >> 16, words[1] & 0xffffU,
                words[2] >> 16, words[2] & 0xffffU, words[3]);
  return std::string(text.data());
}

}  // namespace sparefold::host
