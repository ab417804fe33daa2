/*
 * Models one event in the life of a feedback ask as a tagged value: a variant holds one of seven
 * small structs, and a static factory for each builds the wrapped result. Events that carry a time
 * take it from the caller, so no clock is read here.
 */
#pragma once

#include <cstdint>
#include <variant>

#include "sparefold/calendar/Instant.h"

namespace sparefold {

// What happened to a feedback ask, to be folded into the stored state by `FeedbackPrompt::applying`.
struct FeedbackPromptOutcome {
  struct Shown {
    Instant now;
    friend bool operator==(const Shown&, const Shown&) = default;
  };
  struct PushTapped {
    Instant now;
    friend bool operator==(const PushTapped&, const PushTapped&) = default;
  };
  struct NoThanks {
    Instant now;
    friend bool operator==(const NoThanks&, const NoThanks&) = default;
  };
  struct Sent {
    Instant now;
    friend bool operator==(const Sent&, const Sent&) = default;
  };
  // A fresh count of the Diffs the user has logged.
  struct Observed {
    std::int64_t loggedDiffCount;
    Instant now;
    friend bool operator==(const Observed&, const Observed&) = default;
  };
  // Needs no time, since the state's `priorAskAt` lets a failed send give the latest ask back.
  struct SendFailed {
    friend bool operator==(const SendFailed&, const SendFailed&) = default;
  };
  struct PushScheduled {
    friend bool operator==(const PushScheduled&, const PushScheduled&) = default;
  };

  std::variant<Shown, PushTapped, NoThanks, Sent, Observed, SendFailed, PushScheduled> value;

  // Naming the inner type selects the alternative; a bare instant could not, as four of them hold
  // just an `Instant`.
  static FeedbackPromptOutcome shown(Instant now) { return {Shown{now}}; }
  static FeedbackPromptOutcome pushTapped(Instant now) { return {PushTapped{now}}; }
  static FeedbackPromptOutcome noThanks(Instant now) { return {NoThanks{now}}; }
  static FeedbackPromptOutcome sent(Instant now) { return {Sent{now}}; }
  static FeedbackPromptOutcome observed(std::int64_t loggedDiffCount, Instant now) {
    return {Observed{loggedDiffCount, now}};
  }
  static FeedbackPromptOutcome sendFailed() { return {SendFailed{}}; }
  static FeedbackPromptOutcome pushScheduled() { return {PushScheduled{}}; }

  // Compares the alternative first, so `shown(t)` and `sent(t)` differ even at the same instant.
  friend bool operator==(const FeedbackPromptOutcome&, const FeedbackPromptOutcome&) = default;
};

}  // namespace sparefold
