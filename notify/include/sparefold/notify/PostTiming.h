#pragma once

#include <optional>
#include <string>

namespace sparefold::notify {

// When a launch job's notification is still worth posting.
struct PostTiming {
  // The greatest lateness, in seconds, at which a scheduled notification is still posted.
  static constexpr double staleAfterSeconds = 43200;
  // A job may start at most this many seconds before its notification is due.
  static constexpr double earliestLatenessSeconds = -120;

  // The "--fire-ms" text as milliseconds since 1970; 0 when it is absent, empty or not a
  // decimal number (so a job without a usable due time is always stale).
  static double dueTimeMs(const std::optional<std::string>& fireMsText);

  static double latenessSeconds(double nowSecondsSince1970, double dueTimeMs);

  // Both bounds still post.
  static bool isStale(double latenessSeconds);
};

}  // namespace sparefold::notify
