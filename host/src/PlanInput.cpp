/*
 * Builds a plan from the text of a command and stores it in the ledger. plan parses the amount,
 * then the check-in window, then the repetition, and stops at the first error; add calls it,
 * resolves the goal against the ledger and appends the result. The goal is looked up inside the
 * ledger change because that is where the list of goals is at hand.
 */
#include "sparefold/host/PlanInput.h"

#include "CommandSupport.h"
#include "GoalReference.h"
#include "sparefold/calendar/PeriodKeys.h"
#include "sparefold/host/LedgerChange.h"
#include "sparefold/host/RecordCopies.h"
#include "sparefold/host/TimeInput.h"
#include "sparefold/plans/CheckInTiming.h"
#include "sparefold/plans/ThinkingWait.h"
#include "sparefold/recurrence/Recurrence.h"
#include "sparefold/recurrence/RecurrenceError.h"

namespace sparefold::host {
namespace {

using namespace commandsupport;
using translation::tr;
using translation::trf;

// The check-in of a new planned spend: "laterToday", "tomorrowMorning" (when none is given), or a
// time the user picks, at least five minutes ahead.
std::expected<CheckInTiming::Window, CommandError> spendWindow(const HostSession& session,
                                                               const std::optional<std::string>& checkIn) {
  if (!checkIn) return CheckInTiming::tomorrowMorning.window(session.now, session.calendar);
  // A word that names no timing is not yet an error; it falls through to be read as a time, and so
  // does the word "pickATime", which says nothing about when. The error the user sees then comes
  // from the time reader.
  if (auto timing = readCase<CheckInTiming>("check-in", *checkIn); timing && *timing != CheckInTiming::pickATime) {
    return timing->window(session.now, session.calendar);
  }
  auto picked = TimeInput::read("check-in", *checkIn, session.calendar);
  if (!picked) return std::unexpected(picked.error());
  return CheckInTiming::pickATime.window(session.now, session.calendar, *picked);
}

// A recurring plan repeats at its first check-in's local time of day, from that day on.
std::expected<Recurrence, CommandError> repetition(const HostSession& session, std::string_view typed,
                                                   Instant firstCheckIn) {
  auto preset = readCase<RecurrencePreset>("every", typed);
  if (!preset) return std::unexpected(preset.error());
  // The check-in is an instant, while a repetition needs a local day and time of day, so it is
  // converted through the session's calendar. A check-in at 18:30 gives 18 * 60 + 30 = 1110
  // minutes; seconds are dropped.
  std::optional<absl::CivilSecond> local = session.calendar.civilSecond(firstCheckIn);
  if (!local) return std::unexpected(CommandError::input("check-in", tr("falls outside every calendar")));
  auto recurrence = Recurrence::make(Recurrence::PresetDraft{
      .preset = *preset,
      .startDate = PeriodKeys::dayKey(firstCheckIn, session.calendar),
      .timeOfDayMinutes = local->hour() * 60 + local->minute(),
  });
  if (!recurrence) {
    // TRANSLATORS: {} names why, as the program's code names it (a word in camel case).
    return std::unexpected(CommandError::input("every", trf("cannot repeat: {}", {caseName(recurrence.error())})));
  }
  return std::move(*recurrence);
}

}  // namespace

// Makes the plan without touching the ledger. Its goalId is still the text the user typed, an id
// or a name, until add replaces it.
std::expected<Plan, CommandError> PlanInput::plan(const HostSession& session) const {
  auto planned = session.amounts.read("amount", amount);
  if (!planned) return std::unexpected(planned.error());
  // Both times are placeholders here; the window chosen below overwrites them.
  Plan made{.id = RecordCopies::newId(),
            .label = label,
            .plannedCents = *planned,
            .checkInAt = session.now,
            .expiresAt = session.now,
            .categoryKey = category,
            .goalId = goal};
  CheckInTiming::Window window{};
  if (thinking) {
    // Checked before either value is parsed, so giving both options is reported as a usage error
    // even when one is also malformed.
    if (checkIn) return std::unexpected(CommandError::usage(tr("--thinking and --check-in exclude each other")));
    auto wait = readCase<ThinkingWait>("thinking", *thinking);
    if (!wait) return std::unexpected(wait.error());
    window = wait->window(session.now, session.calendar);
    made.kind = PlanKind::thinking;
  } else {
    auto spend = spendWindow(session, checkIn);
    if (!spend) return std::unexpected(spend.error());
    window = *spend;
  }
  made.checkInAt = window.checkInAt;
  made.expiresAt = window.expiresAt;
  // Must come after checkInAt has been set from the window, since the repetition takes its start
  // day and time of day from it. Items to think about can repeat too.
  if (every) {
    auto recurrence = repetition(session, *every, made.checkInAt);
    if (!recurrence) return std::unexpected(recurrence.error());
    made.recurrence = std::move(*recurrence);
  }
  return made;
}

std::expected<Plan, CommandError> PlanInput::add(const HostSession& session) const {
  auto made = plan(session);
  if (!made) return std::unexpected(made.error());
  auto changed =
      LedgerChange::apply(session, [&](documents::PersistedState& state) -> std::expected<void, CommandError> {
        // Replaces a typed name with the goal's id before the plan is stored. An unknown goal
        // returns before push_back, so no plan is added.
        if (made->goalId) {
          auto found = GoalReference::find(state.goals, *made->goalId, "goal");
          if (!found) return std::unexpected(found.error());
          made->goalId = (*found)->id();
        }
        // Stores a copy, because the caller gets the same plan, with the resolved goal id, once
        // the change has succeeded.
        state.plans.push_back(*made);
        return {};
      });
  if (!changed) return std::unexpected(changed.error());
  return std::move(*made);
}

}  // namespace sparefold::host
