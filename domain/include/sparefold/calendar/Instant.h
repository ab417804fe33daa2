#pragma once

#include <absl/time/time.h>

#include <compare>
#include <expected>

#include "sparefold/json/Codec.h"

namespace sparefold {

// Lengths of elapsed time in seconds, for intervals that count the clock rather than calendar days: a
// day here is always 24 hours, whatever daylight saving does to the user's days.
inline constexpr double secondsPerMinute = 60;
inline constexpr double secondsPerHour = 60 * secondsPerMinute;
inline constexpr double secondsPerDay = 24 * secondsPerHour;

// A point in time: seconds since 2001-01-01T00:00:00Z, fractions allowed, negative before it. This is
// the ledger's own clock reading, the number every record stores.
struct Instant {
  double secondsSinceReferenceDate = 0;

  // The failure result of conversions that have no answer: year 0001, long before any ledger.
  static constexpr Instant distantPast() { return Instant{-63114076800.0}; }

  static Instant fromTime(absl::Time time);
  [[nodiscard]] absl::Time toTime() const;

  friend Instant operator+(Instant instant, double seconds) {
    return Instant{instant.secondsSinceReferenceDate + seconds};
  }
  friend double operator-(Instant later, Instant earlier) {
    return later.secondsSinceReferenceDate - earlier.secondsSinceReferenceDate;
  }
  friend bool operator==(const Instant&, const Instant&) = default;
  friend auto operator<=>(const Instant&, const Instant&) = default;
};

namespace json {
template <>
struct Codec<Instant> {
  [[nodiscard]] static std::expected<Instant, DecodeError> decode(const Value& value);
  static void encode(Writer& writer, Instant instant);
};
}  // namespace json

}  // namespace sparefold
