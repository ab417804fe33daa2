#pragma once

#include <vector>

#include "sparefold/calendar/Instant.h"
#include "sparefold/calendar/UserCalendar.h"
#include "sparefold/ledger/Decision.h"
#include "sparefold/recurrence/RecurringRule.h"

namespace sparefold {

// Turns the elapsed periods of a recurring rule into Diffs of kind `reducedRecurring`, so that
// recurring savings count in totals, goals and history like any other Diff.
struct RecurringMaterialiser {
  struct Result {
    std::vector<Decision> decisions;
    RecurringRule updatedRule;

    friend bool operator==(const Result&, const Result&) = default;
  };

  // One Diff per period elapsed by `asOf` (a period whose last day is today has elapsed; days are the
  // user's), in period order, up to the rule's number of periods. Every call walks from the first
  // period again, and a period's Diff depends only on the rule and the period number, so repeated
  // calls give equal Diffs with equal ids: a caller adds the ids it does not hold yet. An ended rule,
  // or one whose amounts make no valid Diff, gives none.
  static Result materialise(const RecurringRule& rule, Instant asOf, const UserCalendar& calendar);
};

}  // namespace sparefold
