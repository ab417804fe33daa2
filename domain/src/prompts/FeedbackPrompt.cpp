/*
 * Decides when a user is asked for feedback, by popup or by a scheduled push, and how each outcome
 * changes the state those decisions read. popupDue holds the rules; pushDue runs the same ones
 * with the screen conditions taken as met, so a changed limit or cool-down reaches both. Nothing
 * is stored here: applying returns a changed copy, which the caller has to pass into later calls
 * for an ask, a refusal or a failed send to count.
 */
#include "sparefold/prompts/FeedbackPrompt.h"

#include <algorithm>
#include <cmath>

#include "prompts/Overloaded.h"
#include "sparefold/calendar/PeriodKeys.h"
#include "sparefold/money/Saturating.h"

namespace sparefold {
namespace {

Instant daysAfter(Instant start, std::int64_t days) { return start + static_cast<double>(days) * secondsPerDay; }

bool isPlainHomeOpen(const FeedbackPromptContext& context) {
  return context.onHomeAtOpen && !context.stackedOnOpen && !context.crashPromptShownThisSession;
}

// The first-ask thresholds: enough Diffs logged, and a week since installation.
bool meetsFirstAskThresholds(const FeedbackPromptState& state, std::int64_t loggedDiffCount, Instant now) {
  return loggedDiffCount >= FeedbackPrompt::firstAskDiffs &&
         now >= daysAfter(state.installedAt, FeedbackPrompt::firstAskDays);
}

// At or after `days` days from `since`; true when there is nothing to wait from.
bool hasWaited(const std::optional<Instant>& since, std::int64_t days, Instant now) {
  return !since || now >= daysAfter(*since, days);
}

// A second refusal ends the asking, as no outcome lowers noThanksCount; only a pending retry gets
// past this in popupDue.
bool isWithinAskLimits(const FeedbackPromptState& state) {
  return state.askCount < FeedbackPrompt::maxAsks && state.noThanksCount <= 1;
}

// All three waits have to be over, and an absent date counts as waited. The snooze matters at
// exactly one refusal: with none there is nothing to wait out, and isWithinAskLimits already stops
// at two.
bool isOutsideCoolDowns(const FeedbackPromptState& state, Instant now) {
  const bool declinedOnce = state.noThanksCount == 1;
  return hasWaited(state.lastSentAt, FeedbackPrompt::quietAfterSentDays, now) &&
         (!declinedOnce || hasWaited(state.lastNoThanksAt, FeedbackPrompt::snoozeAfterFirstNoThanksDays, now)) &&
         hasWaited(state.lastAskAt, FeedbackPrompt::cadenceDays, now);
}

bool isWeekend(const DayKey& day) {
  const std::int64_t weekday = PeriodKeys::weekdayNumber(day);
  return weekday == rawValue(Weekday::saturday) || weekday == rawValue(Weekday::sunday);
}

// Distance counts in both directions, and a gap of exactly the spacing is free. With no other
// notifications, any candidate passes.
bool isClearOfOthers(Instant candidate, std::span<const Instant> others) {
  const double spacing = static_cast<double>(FeedbackPrompt::notificationSpacingHours) * secondsPerHour;
  return std::ranges::none_of(others, [&](Instant other) { return std::abs(candidate - other) < spacing; });
}

// The first free slot on `day`, if any.
std::optional<Instant> freeSlotOn(const DayKey& day, Instant now, const UserCalendar& calendar,
                                  std::span<const Instant> others) {
  // Slots are tried in the order of pushSlots, so the first acceptable entry wins. A slot equal to
  // now is already too late.
  for (const TimeOfDay& slot : FeedbackPrompt::pushSlots) {
    const Instant candidate =
        PeriodKeys::instant({.of = day, .hour = slot.hour, .minute = slot.minute, .calendar = calendar});
    if (candidate > now && isClearOfOthers(candidate, others)) return candidate;
  }
  return std::nullopt;
}

FeedbackPromptState afterAsk(FeedbackPromptState state, Instant now) {
  // Has to come before lastAskAt is overwritten: SendFailed puts this earlier time back.
  state.priorAskAt = state.lastAskAt;
  state.askCount = saturatingAdd(state.askCount, 1);
  state.lastAskAt = now;
  state.retryPending = false;
  state.pushSentEver = false;
  return state;
}

}  // namespace

bool FeedbackPrompt::popupDue(const FeedbackPromptState& state, const FeedbackPromptContext& context) {
  if (!isPlainHomeOpen(context) || !meetsFirstAskThresholds(state, context.loggedDiffCount, context.now)) return false;
  // A send that failed asks again at once, whatever the limits and cool-downs say.
  if (state.retryPending) return true;
  return isWithinAskLimits(state) && isOutsideCoolDowns(state, context.now);
}

bool FeedbackPrompt::pushDue(const FeedbackPromptState& state, const FeedbackPromptContext& context) {
  // With retryPending ruled out, popupDue cannot take its retry shortcut, so a push has to meet
  // the limits and cool-downs. As afterAsk clears pushSentEver, each ask makes room for another
  // push.
  if (!context.notificationsAllowed || state.pushSentEver || state.retryPending) return false;
  FeedbackPromptContext anyScreen = context;
  anyScreen.onHomeAtOpen = true;
  anyScreen.stackedOnOpen = false;
  anyScreen.crashPromptShownThisSession = false;
  return popupDue(state, anyScreen);
}

std::optional<Instant> FeedbackPrompt::pushFireTime(Instant now, const UserCalendar& calendar,
                                                    std::span<const Instant> others) {
  const DayKey today = PeriodKeys::dayKey(now, calendar);
  // The search counts on from today, so a key that does not parse as a day ends it here.
  if (!DayKey::parse(today.value())) return std::nullopt;
  for (std::int64_t offset = 0; offset < pushSearchDays; ++offset) {
    const DayKey day = PeriodKeys::addingDays(offset, today);
    if (!isWeekend(day)) continue;
    if (auto slot = freeSlotOn(day, now, calendar, others)) return slot;
  }
  return std::nullopt;
}

FeedbackPromptState FeedbackPrompt::applying(const FeedbackPromptOutcome& outcome, const FeedbackPromptState& state) {
  using Outcome = FeedbackPromptOutcome;
  return std::visit(
      Overloaded{
          [&](const Outcome::Shown& shown) { return afterAsk(state, shown.now); },
          [&](const Outcome::PushTapped& tapped) { return afterAsk(state, tapped.now); },
          [&](const Outcome::NoThanks& declined) {
            FeedbackPromptState changed = state;
            changed.noThanksCount = saturatingAdd(changed.noThanksCount, 1);
            changed.lastNoThanksAt = declined.now;
            changed.retryPending = false;
            return changed;
          },
          [&](const Outcome::Sent& sent) {
            FeedbackPromptState changed = state;
            changed.lastSentAt = sent.now;
            changed.retryPending = false;
            return changed;
          },
          [&](const Outcome::Observed& observed) {
            FeedbackPromptState changed = state;
            // Set once: later observations keep the first moment at which the thresholds were seen
            // to be met.
            if (!changed.eligibleSince && meetsFirstAskThresholds(state, observed.loggedDiffCount, observed.now)) {
              changed.eligibleSince = observed.now;
            }
            return changed;
          },
          [&](const Outcome::SendFailed&) {
            // The ask that led to the failed send does not count: the user is asked again.
            FeedbackPromptState changed = state;
            // Takes back what afterAsk counted. With asks on day 10 and day 40, askCount goes from
            // 2 to 1 and lastAskAt from day 40 to day 10. The floor keeps the count from going
            // below 0.
            changed.askCount = std::max<std::int64_t>(saturatingSubtract(changed.askCount, 1), 0);
            changed.lastAskAt = changed.priorAskAt;
            changed.retryPending = true;
            return changed;
          },
          [&](const Outcome::PushScheduled&) {
            FeedbackPromptState changed = state;
            changed.pushSentEver = true;
            return changed;
          },
      },
      outcome.value);
}

std::int64_t FeedbackPrompt::askNumber(std::int64_t askCount) {
  return std::clamp<std::int64_t>(askCount, 0, askNumberCap);
}

// The result views the matching entry of beforeValues, not screenName, so it does not depend on
// the caller's buffer.
std::string_view FeedbackPrompt::beforeName(std::string_view screenName) {
  auto found = std::ranges::find(beforeValues, screenName);
  return found != beforeValues.end() ? *found : std::string_view{"other"};
}

}  // namespace sparefold
