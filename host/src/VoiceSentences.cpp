/*
 * Turns the persisted state into the texts the voice answers read out: one sentence for the week
 * and one entry for each active goal. document() calls the other three methods and stores their
 * results, so the goal entries hold finished wording and a bar-ready fraction rather than cent
 * amounts.
 */
#include "sparefold/host/VoiceSentences.h"

#include <algorithm>

#include "sparefold/calendar/PeriodKeys.h"
#include "sparefold/goals/GoalProgress.h"
#include "sparefold/presentation/format/DiffCount.h"
#include "sparefold/presentation/format/MoneyFormatter.h"
#include "sparefold/totals/LedgerIndex.h"

namespace sparefold::host {

documents::VoiceDocument VoiceSentences::document(const documents::PersistedState& state, Instant now,
                                                  const UserCalendar& calendar,
                                                  const presentation::MoneyFormatter& money) {
  documents::VoiceDocument document{
      .week = weekSentence(state, now, calendar, money), .goals = {}, .weekKey = PeriodKeys::weekKey(now, calendar)};
  for (const sparefold::Goal& goal : state.goals) {
    // A goal in another status gets no entry, so it cannot be looked up by id in the document. The
    // entries keep the order of the state.
    if (goal.status() != GoalStatus::active) continue;
    document.goals.push_back({
        .id = goal.id(),
        .name = goal.name(),
        .line = goalLine(goal, money),
        .photoRef = goal.photoRef(),
        .darkText = goal.photoTextColor() == GoalPhotoTextColor::dark,
        .fraction = fraction(goal),
    });
  }
  return document;
}

std::string VoiceSentences::weekSentence(const documents::PersistedState& state, Instant now,
                                         const UserCalendar& calendar, const presentation::MoneyFormatter& money) {
  PeriodTotal<WeekKey> week = LedgerIndex::thisWeekOf(state.decisions, now, calendar);
  // The test is on the count, not the sum: decisions that add up to zero cents still get the
  // sentence with the amount.
  if (week.decisionCount == 0) return "No Diffs logged yet this week.";
  return "This week you kept " + money.rawString(week.diffCents.cents, false) + " with " +
         presentation::DiffCount::words(week.decisionCount) + ".";
}

std::string VoiceSentences::goalLine(const sparefold::Goal& goal, const presentation::MoneyFormatter& money) {
  // The spoken percent comes from GoalProgress while fraction() does its own division, so a change
  // to one does not reach the other.
  std::int64_t percent = GoalProgress::percentComplete(goal.allocatedCents(), goal.targetCents());
  return goal.name() + ": " + money.rawString(goal.allocatedCents().cents, false) + " of " +
         money.rawString(goal.targetCents().cents, false) + " saved, " + std::to_string(percent) + " percent.";
}

double VoiceSentences::fraction(const sparefold::Goal& goal) {
  // A zero or negative target returns here, before the division could give infinity or NaN.
  if (goal.targetCents().cents <= 0) return 0;
  double share = static_cast<double>(goal.allocatedCents().cents) / static_cast<double>(goal.targetCents().cents);
  // 2500 of 10000 cents gives 0.25; 15000 of 10000 gives 1.5, held to 1.0, and a negative
  // allocation is held to 0.
  return std::clamp(share, 0.0, 1.0);
}

}  // namespace sparefold::host
