#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "sparefold/calendar/Instant.h"
#include "sparefold/calendar/TimeOfDay.h"
#include "sparefold/calendar/UserCalendar.h"
#include "sparefold/prompts/FeedbackPromptContext.h"
#include "sparefold/prompts/FeedbackPromptOutcome.h"
#include "sparefold/prompts/FeedbackPromptState.h"

namespace sparefold {

// When to ask the user for feedback: a pop-up as the app opens on its home screen, or a push on a
// weekend morning or afternoon. Pure decisions; showing, posting and storing are the caller's. A day
// here is always 86400 seconds of elapsed time.
struct FeedbackPrompt {
  static constexpr std::int64_t firstAskDiffs = 5;
  static constexpr std::int64_t firstAskDays = 7;
  static constexpr std::int64_t cadenceDays = 90;
  static constexpr std::int64_t maxAsks = 3;
  static constexpr std::int64_t snoozeAfterFirstNoThanksDays = 180;
  static constexpr std::int64_t quietAfterSentDays = 365;
  // The local times a push may fire at, tried in this order.
  static constexpr std::array<TimeOfDay, 2> pushSlots{{{.hour = 10, .minute = 0}, {.hour = 17, .minute = 0}}};
  static constexpr std::int64_t notificationSpacingHours = 24;
  static constexpr std::int64_t askNumberCap = 3;
  static constexpr std::array<std::string_view, 6> beforeValues{"home",    "add_diff", "goals",
                                                                "history", "settings", "other"};
  // How many days ahead `pushFireTime` looks for a free weekend slot, today included.
  static constexpr std::int64_t pushSearchDays = 56;

  // The pop-up may show now: on a plain home-screen open, once the user has logged enough Diffs and
  // used the app long enough, within the ask and decline limits and outside every cool-down. After a
  // failed send only the first two conditions count.
  static bool popupDue(const FeedbackPromptState& state, const FeedbackPromptContext& context);
  // A push may be scheduled now: notifications allowed, none scheduled since the latest ask, no retry
  // waiting, and the pop-up's conditions met whatever screen is showing.
  static bool pushDue(const FeedbackPromptState& state, const FeedbackPromptContext& context);
  // The first push slot on a Saturday or Sunday of the user's calendar, from today through the next
  // 55 days, that is later than `now` and at least 24 hours away from each of `others`; absent when
  // there is none, or when the calendar cannot place `now` on a day.
  static std::optional<Instant> pushFireTime(Instant now, const UserCalendar& calendar,
                                             std::span<const Instant> others);
  // `state` once `outcome` has happened.
  static FeedbackPromptState applying(const FeedbackPromptOutcome& outcome, const FeedbackPromptState& state);

  // The ask number as reported: `askCount` held to 0…`askNumberCap`.
  static std::int64_t askNumber(std::int64_t askCount);
  // `screenName` when it is one of `beforeValues`, otherwise "other".
  static std::string_view beforeName(std::string_view screenName);
};

}  // namespace sparefold
