#include "sparefold/host/NotificationSchedule.h"

#include <iostream>

#include "sparefold/host/FeedbackPromptFile.h"
#include "sparefold/prompts/FeedbackPrompt.h"

namespace sparefold {
namespace {

// The push, when the prompt may ask now and a weekend slot is free of the other notices.
std::optional<ScheduledNotice> feedbackPush(const FeedbackPromptState& feedback, const PersistedState& state,
                                            const std::vector<ScheduledNotice>& others, const HostSession& session) {
  const FeedbackPromptContext context{.loggedDiffCount = FeedbackPromptFile::loggedDiffCount(state),
                                      .now = session.now,
                                      .onHomeAtOpen = false,
                                      .stackedOnOpen = false,
                                      .crashPromptShownThisSession = false,
                                      .notificationsAllowed = true};
  if (!FeedbackPrompt::pushDue(feedback, context)) return std::nullopt;
  std::vector<Instant> otherTimes;
  for (const ScheduledNotice& notice : others) otherTimes.push_back(notice.fireAt);
  std::optional<Instant> fireAt = FeedbackPrompt::pushFireTime(session.now, session.calendar, otherTimes);
  if (!fireAt) return std::nullopt;
  return ScheduledNotice::feedbackPush(*fireAt);
}

}  // namespace

std::expected<UserTimers::Outcome, CommandError> NotificationSchedule::replace(
    const PersistedState& state, ScheduledNotice::OverdueReminder overdue) const {
  std::vector<ScheduledNotice> notices = ScheduledNotice::upcoming(state, session_.now, session_.calendar, overdue);
  const FeedbackPromptFile file(session_.store);
  auto feedback = file.read(session_.now);
  if (!feedback) std::cerr << "sparefold: no feedback push was scheduled: " << feedback.error().message << '\n';
  std::vector<std::string> kept;
  if (overdue == ScheduledNotice::OverdueReminder::leaveOut &&
      ScheduledNotice::reminderOverdue(state, session_.now, session_.calendar) &&
      timers_.has(ScheduledNotice::reminderLabel)) {
    kept.emplace_back(ScheduledNotice::reminderLabel);
  }
  bool pushAdded = false;
  if (feedback) {
    *feedback = FeedbackPrompt::applying(FeedbackPromptFile::observed(state, session_.now), *feedback);
    if (feedback->pushSentEver && timers_.has(ScheduledNotice::feedbackLabel)) {
      kept.emplace_back(ScheduledNotice::feedbackLabel);
    } else if (auto push = feedbackPush(*feedback, state, notices, session_)) {
      notices.push_back(std::move(*push));
      pushAdded = true;
    }
  }
  auto outcome = timers_.replaceAll(notices, kept);
  if (!outcome || !feedback) return outcome;
  if (pushAdded) *feedback = FeedbackPrompt::applying(FeedbackPromptOutcome::pushScheduled(), *feedback);
  if (auto written = file.write(*feedback); !written) {
    std::cerr << "sparefold: the feedback prompt's state was not kept: " << written.error().message << '\n';
  }
  return outcome;
}

std::expected<bool, CommandError> NotificationSchedule::follow(const PersistedState& state) const {
  if (timers_.labels().empty()) return false;
  auto replaced = replace(state, ScheduledNotice::OverdueReminder::leaveOut);
  if (!replaced) return std::unexpected(replaced.error());
  return true;
}

}  // namespace sparefold
