#pragma once

#include <expected>
#include <optional>
#include <string>
#include <vector>

#include "sparefold/documents/PersistedState.h"
#include "sparefold/host/CommandError.h"
#include "sparefold/host/HostSession.h"
#include "sparefold/host/ScheduledNotice.h"
#include "sparefold/host/UserTimers.h"
#include "sparefold/prompts/FeedbackPromptState.h"

namespace sparefold::host {

// Everything sparefold posts later, as the user's timers: the ledger's notices and, when the feedback
// prompt allows one, the push asking for feedback on a weekend slot a day clear of them. Only people
// who asked for notifications get timers, so the push counts notifications as allowed.
class NotificationSchedule {
 public:
  NotificationSchedule(const HostSession& session, UserTimers timers) : session_(session), timers_(std::move(timers)) {}

  // Makes the timers the notices `state` has due from now on, and keeps them following the ledger. A push already
  // waiting keeps its time; a new one is remembered in the feedback prompt's state once its timer is written. A
  // feedback state that cannot be read costs only the push, with a note on the error stream.
  [[nodiscard]] std::expected<UserTimers::Outcome, CommandError> replace(
      const documents::PersistedState& state, ScheduledNotice::OverdueReminder overdue) const;

  // After a change of the ledger: moves the timers to follow `state` when the user wants
  // notifications, and says whether they do.
  [[nodiscard]] std::expected<bool, CommandError> follow(const documents::PersistedState& state) const;

  // Removes every timer and stops following the ledger.
  [[nodiscard]] std::expected<UserTimers::Outcome, CommandError> clear() const;

  [[nodiscard]] bool isOn() const;

 private:
  // The feedback prompt's state as it will be once the timers are written: a push already waiting is
  // `kept`, a push now due joins `notices`. Nothing when the state cannot be read.
  std::optional<FeedbackPromptState> addFeedbackPush(const documents::PersistedState& state,
                                                     std::vector<ScheduledNotice>& notices,
                                                     std::vector<std::string>& kept) const;

  const HostSession& session_;
  UserTimers timers_;
};

}  // namespace sparefold::host
