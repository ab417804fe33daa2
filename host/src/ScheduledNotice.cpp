/*
 * Works out from the ledger's state which notifications are to come, and gives each its label,
 * time, text and link. The list holds at most one reminder, a check-in for each plan still in the
 * scheduled state, and at most one weekly recap, in that order. The feedback push is built
 * separately and is not part of the list. Nothing is posted or stored here. Building the reminder
 * and asking whether it is overdue share one calculation, so the two agree on the time.
 */
#include "sparefold/host/ScheduledNotice.h"

#include <algorithm>
#include <array>

#include "sparefold/history/WeeklyRecapNotice.h"
#include "sparefold/plans/PlanState.h"
#include "sparefold/presentation/links/FixedLinks.h"
#include "sparefold/reminders/ReminderPolicy.h"
#include "sparefold/translation/Text.h"

namespace sparefold::host {
namespace {

using translation::tr;
using translation::trf;
using translation::trnf;

constexpr std::array<char, 16> hexDigits{'0', '1', '2', '3', '4', '5', '6', '7',
                                         '8', '9', 'A', 'B', 'C', 'D', 'E', 'F'};

// Spelled out as ranges because the standard character tests depend on the locale. The underscore
// and the percent sign are left out on purpose: they serve as markers, and if they passed
// unescaped, "a_20" and "a " would both become "a_20".
bool isUnreserved(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
}

// `text` with every byte but letters, digits and "-" written as `marker` and two hexadecimal digits.
std::string escaped(std::string_view text, char marker) {
  std::string result;
  for (char c : text) {
    if (isUnreserved(c)) {
      result += c;
      continue;
    }
    // A plain char may be negative for bytes above 127, which would give an index outside the
    // table. An "é" in UTF-8 is the bytes C3 and A9; for C3 the upper half is 12 and the lower 3,
    // so with "%" the letter becomes "%C3%A9".
    auto byte = static_cast<unsigned char>(c);
    result += marker;
    result += hexDigits[byte >> 4];
    result += hexDigits[byte & 0x0F];
  }
  return result;
}

// Finds the latest time by comparing all decisions, so their order in the list does not matter.
// Deleted ones are skipped, and the result is empty when none remain.
std::optional<Instant> lastLoggedAt(const documents::PersistedState& state) {
  std::optional<Instant> last;
  for (const Decision& decision : state.decisions) {
    if (decision.deletedAt()) continue;
    if (!last || decision.occurredAt() > *last) last = decision.occurredAt();
  }
  return last;
}

// An empty result can mean that no schedule is stored or that the policy gives no time. The time
// may lie in the past; callers decide what that means.
std::optional<Instant> reminderTime(const documents::PersistedState& state, Instant now, const UserCalendar& calendar) {
  if (!state.reminderSchedule) return std::nullopt;
  return ReminderPolicy::nextFireInstant({.schedule = *state.reminderSchedule,
                                          .lastLoggedDecisionAt = lastLoggedAt(state),
                                          .now = now,
                                          .calendar = calendar});
}

std::optional<ScheduledNotice> reminder(const documents::PersistedState& state, Instant now,
                                        const UserCalendar& calendar, ScheduledNotice::OverdueReminder overdue) {
  std::optional<Instant> fireAt = reminderTime(state, now, calendar);
  if (!fireAt) return std::nullopt;
  // A time equal to now already counts as overdue. Such a reminder is either left out or moved a
  // fixed delay past now, so the notice never carries a time that has gone by.
  if (*fireAt <= now) {
    if (overdue == ScheduledNotice::OverdueReminder::leaveOut) return std::nullopt;
    fireAt = now + ScheduledNotice::overdueReminderDelaySeconds;
  }
  return ScheduledNotice{.label = std::string(ScheduledNotice::reminderLabel),
                         .fireAt = *fireAt,
                         .title = tr("Time to log a Diff"),
                         .body = tr("Skipped something or spent less lately? Log it and see what you kept."),
                         .url = std::string(FixedLinks::log)};
}

// The plan's id is escaped twice with different markers. An id "a&b" becomes "a_26b" in the label
// and "a%26b" in the link, where a bare "&" would start another parameter. The time is taken as it
// is, since upcoming passes only plans in the scheduled state.
ScheduledNotice checkIn(const Plan& plan) {
  return {.label = ScheduledNotice::checkInLabel(plan.id),
          .fireAt = plan.checkInAt,
          // TRANSLATORS: a notification's title; {} is the plan's label.
          .title = trf("Check in: {}", {plan.label}),
          .body = tr("Did you buy it? Tell Sparefold how it went."),
          .url = "sparefold://route/check-in?plan=" + escaped(plan.id, '%') + "&source=check_in&button=check_in"};
}

std::string recapBody(const WeeklyRecapNotice::Recap& week, const presentation::MoneyFormatter& money,
                      ScheduledNotice::Amounts amounts) {
  // Leaves before any money is formatted, so the hidden form gives away neither the sum nor the
  // number of Diffs.
  if (amounts == ScheduledNotice::Amounts::hidden) return tr("Your weekly recap is ready.");
  // TRANSLATORS: {0} is the money kept this week, {1} the number of Diffs.
  return trnf("You kept {0} this week with {1} Diff.", "You kept {0} this week with {1} Diffs.",
              static_cast<unsigned long>(week.count),
              {money.rawString(week.kept.cents, true), std::to_string(week.count)});
}

std::optional<ScheduledNotice> recap(const documents::PersistedState& state, Instant now, const UserCalendar& calendar,
                                     const presentation::MoneyFormatter& money, ScheduledNotice::Amounts amounts) {
  Instant fireAt = WeeklyRecapNotice::nextFireInstant(now, calendar);
  // The recap is computed for the moment it will be posted and not for now. When there is none, no
  // notice is made, and a time that is not after now is dropped, not delayed as a reminder may be.
  std::optional<WeeklyRecapNotice::Recap> week = WeeklyRecapNotice::recap(state.decisions, fireAt);
  if (!week || fireAt <= now) return std::nullopt;
  return ScheduledNotice{.label = std::string(ScheduledNotice::recapLabel),
                         .fireAt = fireAt,
                         .title = tr("Your week in Diffs"),
                         .body = recapBody(*week, money, amounts),
                         .url = std::string(FixedLinks::week)};
}

}  // namespace

// Since the marker itself is escaped, two different plan ids cannot end in the same label.
std::string ScheduledNotice::checkInLabel(std::string_view planId) {
  return std::string(checkInLabelPrefix) + escaped(planId, '_');
}

// Uses the same comparison as building the reminder, so it is true exactly when that would leave
// the reminder out or delay it. Without a time it is false.
bool ScheduledNotice::reminderOverdue(const documents::PersistedState& state, Instant now,
                                      const UserCalendar& calendar) {
  std::optional<Instant> fireAt = reminderTime(state, now, calendar);
  return fireAt && *fireAt <= now;
}

ScheduledNotice ScheduledNotice::feedbackPush(Instant fireAt) {
  return {.label = std::string(feedbackLabel),
          .fireAt = fireAt,
          .title = tr("How is Sparefold working for you?"),
          .body = tr("Tell us what helps you keep money and what gets in the way. It takes a minute."),
          .url = std::string(FixedLinks::feedback)};
}

// The overdue choice affects only the reminder, and the amounts choice only the recap's text.
std::vector<ScheduledNotice> ScheduledNotice::upcoming(const documents::PersistedState& state, Instant now,
                                                       const UserCalendar& calendar,
                                                       const presentation::MoneyFormatter& money,
                                                       OverdueReminder overdue, Amounts amounts) {
  std::vector<ScheduledNotice> notices;
  if (auto next = reminder(state, now, calendar, overdue)) notices.push_back(std::move(*next));
  for (const Plan& plan : state.plans) {
    if (PlanState::of(plan, now) == PlanState::scheduled) notices.push_back(checkIn(plan));
  }
  if (auto sunday = recap(state, now, calendar, money, amounts)) notices.push_back(std::move(*sunday));
  return notices;
}

}  // namespace sparefold::host
