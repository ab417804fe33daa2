/*
 * Builds a small document with sentences to be read aloud: one on the current week and one for
 * each active goal, with the goal's photo details and a progress share. VoiceDocument::of makes it
 * from the stored state, the time, the calendar and the money format, and the codecs below write
 * it as JSON. All wording is settled here, so a reader needs neither the ledger nor the money
 * rules.
 */
#include "sparefold/host/VoiceDocument.h"

#include <algorithm>

#include "sparefold/goals/GoalProgress.h"
#include "sparefold/json/Writer.h"
#include "sparefold/totals/LedgerIndex.h"
#include "sparefold/presentation/format/DiffCount.h"
#include "sparefold/presentation/format/MoneyFormatter.h"

namespace sparefold::host {

VoiceDocument VoiceDocument::of(const documents::PersistedState& state, Instant now, const UserCalendar& calendar,
                                const presentation::MoneyFormatter& money) {
  VoiceDocument document{.week = weekSentence(state, now, calendar, money), .goals = {}};
  for (const sparefold::Goal& goal : state.goals) {
    // Goals in another status are left out, and the rest keep the order of the state.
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

std::string VoiceDocument::weekSentence(const documents::PersistedState& state, Instant now, const UserCalendar& calendar,
                                        const presentation::MoneyFormatter& money) {
  PeriodTotal<WeekKey> week = LedgerIndex::thisWeekOf(state.decisions, now, calendar);
  // The test is on the count, not the amount: a week whose decisions add up to zero still gets the
  // full sentence.
  if (week.decisionCount == 0) return "No Diffs logged yet this week.";
  return "This week you kept " + money.rawString(week.diffCents.cents, false) + " with " +
         presentation::DiffCount::words(week.decisionCount) + ".";
}

std::string VoiceDocument::goalLine(const sparefold::Goal& goal, const presentation::MoneyFormatter& money) {
  // The spoken percent comes from GoalProgress and not from fraction below, so a change to one
  // rounding or limit does not reach the other.
  std::int64_t percent = GoalProgress::percentComplete(goal.allocatedCents(), goal.targetCents());
  return goal.name() + ": " + money.rawString(goal.allocatedCents().cents, false) + " of " +
         money.rawString(goal.targetCents().cents, false) + " saved, " + std::to_string(percent) + " percent.";
}

double VoiceDocument::fraction(const sparefold::Goal& goal) {
  // A target of zero or less gives 0 and keeps the division below from having a zero divisor.
  if (goal.targetCents().cents <= 0) return 0;
  double share = static_cast<double>(goal.allocatedCents().cents) / static_cast<double>(goal.targetCents().cents);
  // 12000 of 10000 cents gives 1.2 and is held at 1.0; a negative allocation is held at 0.
  return std::clamp(share, 0.0, 1.0);
}

}  // namespace sparefold::host

namespace sparefold::json {

using namespace sparefold::host;  // the records this file reads and writes, by their own names

// The names in quotes are the keys of the written JSON, so renaming one changes the format for
// whoever reads it.
void Codec<VoiceDocument::Goal>::encode(Writer& writer, const VoiceDocument::Goal& goal) {
  writer.object()
      .field("id", goal.id)
      .field("name", goal.name)
      .field("line", goal.line)
      .field("photoRef", goal.photoRef)
      .field("darkText", goal.darkText)
      .field("fraction", goal.fraction);
}

void Codec<VoiceDocument>::encode(Writer& writer, const VoiceDocument& document) {
  writer.object().field("week", document.week).field("goals", document.goals);
}

}  // namespace sparefold::json

