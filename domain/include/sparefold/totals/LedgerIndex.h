#pragma once

#include <span>
#include <unordered_map>
#include <vector>

#include "sparefold/calendar/Instant.h"
#include "sparefold/calendar/UserCalendar.h"
#include "sparefold/calendar/WeekKey.h"
#include "sparefold/ledger/Decision.h"
#include "sparefold/totals/PeriodTotal.h"

namespace sparefold {

// The non-deleted decisions of a ledger grouped under their stored week keys, with one total per
// week, built once (the widgets build one per snapshot) and read-only afterwards.
class LedgerIndex {
 public:
  // Takes the ledger by value: pass it with std::move when the caller no longer needs it, and no
  // decision is copied.
  explicit LedgerIndex(std::vector<Decision> decisions);

  // The stored total of `week`, or a zero total carrying that key.
  [[nodiscard]] PeriodTotal<WeekKey> total(const WeekKey& week) const;
  // The decisions stored under `week`, in ledger order; empty when there are none.
  [[nodiscard]] const std::vector<Decision>& decisions(const WeekKey& week) const;

  // This week's decisions: those stored under the week key of `now` in `calendar`, then the strays
  // stored under another first weekday whose day lies in the same seven days (so that decisions logged
  // before the user changed the first day of the week still count this week), ascending by their week
  // key and in ledger order within one.
  [[nodiscard]] std::vector<Decision> thisWeekDecisions(Instant now, const UserCalendar& calendar) const;
  // The total of thisWeekDecisions, computed afresh (it exceeds total(current) when there are strays).
  [[nodiscard]] PeriodTotal<WeekKey> thisWeek(Instant now, const UserCalendar& calendar) const;
  // LedgerIndex(ledger).thisWeek(now, calendar), for a caller that asks about this week once: one pass
  // over the ledger, with no week indexed and no decision copied.
  [[nodiscard]] static PeriodTotal<WeekKey> thisWeekOf(std::span<const Decision> ledger, Instant now,
                                                       const UserCalendar& calendar);

  [[nodiscard]] const std::unordered_map<WeekKey, PeriodTotal<WeekKey>>& weekTotals() const { return weekTotals_; }
  [[nodiscard]] const std::unordered_map<WeekKey, std::vector<Decision>>& decisionsByWeek() const {
    return decisionsByWeek_;
  }

 private:
  std::unordered_map<WeekKey, std::vector<Decision>> decisionsByWeek_;
  std::unordered_map<WeekKey, PeriodTotal<WeekKey>> weekTotals_;
};

}  // namespace sparefold
