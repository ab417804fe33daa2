#pragma once

#include <optional>
#include <string_view>

#include "sparefold/recurrence/Recurrence.h"
#include "sparefold/recurrence/RecurrenceMoment.h"

namespace sparefold {

// Decides when a recurring plan template makes its next occurrence plan.
struct RecurrenceScheduler {
  // The latest occurrence of `templateRecurrence` at or before `now`, provided it is later than the
  // occurrence generated last (`lastGeneratedKey`, a moment key; an unreadable one counts as none).
  // At most one occurrence is due at a time: missed ones in between are not made up for.
  static std::optional<RecurrenceMoment> dueOccurrence(const Recurrence& templateRecurrence,
                                                       std::optional<std::string_view> lastGeneratedKey,
                                                       const RecurrenceMoment& now);
};

}  // namespace sparefold
