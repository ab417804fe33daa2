/*
 * Keeps the user's notification timers in line with the ledger. The replace method works out the
 * coming notices, lets addFeedbackPush add one more, swaps the timers and only then writes the
 * marker file and the feedback prompt's state. The marker is what isOn looks for; follow uses it,
 * or timers already present, to decide whether a ledger change should reschedule anything, and
 * clear takes both away.
 */
#include "sparefold/host/NotificationSchedule.h"

#include <iostream>
#include <system_error>

#include "sparefold/documents/ScheduleMarker.h"
#include "sparefold/host/AppLock.h"
#include "sparefold/host/FeedbackPromptFile.h"
#include "sparefold/prompts/FeedbackPrompt.h"
#include "sparefold/translation/Text.h"

namespace sparefold::host {

using documents::ScheduleMarker;

namespace {

// The push, when the prompt may ask now and a weekend slot is free of the other notices.
std::optional<ScheduledNotice> feedbackPush(const FeedbackPromptState& feedback, const documents::PersistedState& state,
                                            const std::vector<ScheduledNotice>& others, const HostSession& session) {
  // Only the count of logged Diffs and the time vary; the other values are fixed for a push that
  // is planned outside the application's own screens.
  const FeedbackPromptContext context{.loggedDiffCount = FeedbackPromptFile::loggedDiffCount(state),
                                      .now = session.now,
                                      .onHomeAtOpen = false,
                                      .stackedOnOpen = false,
                                      .crashPromptShownThisSession = false,
                                      .notificationsAllowed = true};
  if (!FeedbackPrompt::pushDue(feedback, context)) return std::nullopt;
  std::vector<Instant> otherTimes;
  otherTimes.reserve(others.size());
  for (const ScheduledNotice& notice : others) otherTimes.push_back(notice.fireAt);
  std::optional<Instant> fireAt = FeedbackPrompt::pushFireTime(session.now, session.calendar, otherTimes);
  if (!fireAt) return std::nullopt;
  return ScheduledNotice::feedbackPush(*fireAt);
}

}  // namespace

// Returns the prompt state for the caller to store, or nothing when the stored state cannot be
// read. That failure costs only the push: the other notices are still scheduled.
std::optional<FeedbackPromptState> NotificationSchedule::addFeedbackPush(const documents::PersistedState& state,
                                                                         std::vector<ScheduledNotice>& notices,
                                                                         std::vector<std::string>& kept) const {
  auto feedback = FeedbackPromptFile(session_.store).read(session_.now);
  if (!feedback) {
    // TRANSLATORS: a warning; {} says why.
    std::cerr << "sparefold: " << translation::trf("no feedback push was scheduled: {}", {feedback.error().message})
              << '\n';
    return std::nullopt;
  }
  FeedbackPromptState next = FeedbackPrompt::applying(FeedbackPromptFile::observed(state, session_.now), *feedback);
  // A push sent to the timers earlier and still waiting there keeps its time. Otherwise a new one
  // is added if it is due and a time can be found.
  if (next.pushSentEver && timers_.has(ScheduledNotice::feedbackLabel)) {
    kept.emplace_back(ScheduledNotice::feedbackLabel);
  } else if (auto push = feedbackPush(next, state, notices, session_)) {
    notices.push_back(std::move(*push));
    // Changed in memory only. The caller stores it after the timers are in place, so a failed
    // replacement does not leave a push on record that was never scheduled.
    next = FeedbackPrompt::applying(FeedbackPromptOutcome::pushScheduled(), next);
  }
  return next;
}

std::expected<UserTimers::Outcome, CommandError> NotificationSchedule::replace(
    const documents::PersistedState& state, ScheduledNotice::OverdueReminder overdue) const {
  std::vector<ScheduledNotice> notices = ScheduledNotice::upcoming(
      state, session_.now, session_.calendar, session_.money, overdue,
      AppLock::hidesAmounts(session_.store) ? ScheduledNotice::Amounts::hidden : ScheduledNotice::Amounts::shown);
  std::vector<std::string> kept;
  // An overdue reminder that is left out of the new notices may still have its timer; naming it in
  // the kept list stops the replacement from dropping it.
  if (overdue == ScheduledNotice::OverdueReminder::leaveOut &&
      ScheduledNotice::reminderOverdue(state, session_.now, session_.calendar) &&
      timers_.has(ScheduledNotice::reminderLabel)) {
    kept.emplace_back(ScheduledNotice::reminderLabel);
  }
  // Has to run after the notices are built, because the push looks for a time clear of them, and
  // before the timers are replaced.
  std::optional<FeedbackPromptState> feedback = addFeedbackPush(state, notices, kept);
  auto outcome = timers_.replaceAll(notices, kept);
  if (!outcome) return outcome;
  // Written after the timers, so a failed replacement does not turn notifications on. If this
  // write fails the new timers stay, and follow still recognises them by their labels.
  if (auto marked = session_.store.write(ScheduleMarker::fileName, ScheduleMarker::contents); !marked) {
    return std::unexpected(marked.error());
  }
  if (feedback) {
    if (auto written = FeedbackPromptFile(session_.store).write(*feedback); !written) {
      // TRANSLATORS: a warning; {} says why.
      std::cerr << "sparefold: "
                << translation::trf("the feedback prompt's state was not kept: {}", {written.error().message}) << '\n';
    }
  }
  return outcome;
}

// Only the marker's presence counts; its contents are not read.
bool NotificationSchedule::isOn() const {
  std::error_code error;
  return std::filesystem::exists(session_.store.folder() / ScheduleMarker::fileName, error);
}

std::expected<UserTimers::Outcome, CommandError> NotificationSchedule::clear() const {
  // Timers go first: if that fails, the marker stays and isOn still answers true. A marker that is
  // already missing is no error, so clearing twice works.
  auto outcome = timers_.replaceAll({});
  if (!outcome) return outcome;
  std::error_code error;
  std::filesystem::remove(session_.store.folder() / ScheduleMarker::fileName, error);
  if (error) {
    return std::unexpected(
        CommandError::input(ScheduleMarker::fileName, translation::trf("cannot be removed: {}", {error.message()})));
  }
  return outcome;
}

// Returns false when notifications are not wanted and nothing was done, true when the schedule was
// rebuilt.
std::expected<bool, CommandError> NotificationSchedule::follow(const documents::PersistedState& state) const {
  // Timers written before the folder kept its marker count as wanting notifications too.
  if (!isOn() && timers_.labels().empty()) return false;
  auto replaced = replace(state, ScheduledNotice::OverdueReminder::leaveOut);
  if (!replaced) return std::unexpected(replaced.error());
  return true;
}

}  // namespace sparefold::host
