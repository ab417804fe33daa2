#pragma once

#include <expected>

#include "sparefold/host/CommandError.h"
#include "sparefold/host/HostSession.h"
#include "sparefold/host/ScheduledNotice.h"
#include "sparefold/host/UserTimers.h"
#include "sparefold/widgets/state/PersistedState.h"

namespace sparefold {

// Everything sparefold posts later, as the user's timers: the ledger's notices and, when the feedback
// prompt allows one, the push asking for feedback on a weekend slot a day clear of them. Only people
// who asked for notifications get timers, so the push counts notifications as allowed.
class NotificationSchedule {
 public:
  NotificationSchedule(const HostSession& session, UserTimers timers) : session_(session), timers_(std::move(timers)) {}

  // Makes the timers the notices `state` has due from now on. A push already waiting keeps its time;
  // a new one is remembered in the feedback prompt's state once its timer is written. A feedback
  // state that cannot be read costs only the push, with a note on the error stream.
  [[nodiscard]] std::expected<UserTimers::Outcome, CommandError> replace(
      const PersistedState& state, ScheduledNotice::OverdueReminder overdue) const;

  // After a change of the ledger: moves the timers to follow `state` when the user has any, and says
  // whether they had.
  [[nodiscard]] std::expected<bool, CommandError> follow(const PersistedState& state) const;

 private:
  const HostSession& session_;
  UserTimers timers_;
};

}  // namespace sparefold
