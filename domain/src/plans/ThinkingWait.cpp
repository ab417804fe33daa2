#include "sparefold/plans/ThinkingWait.h"

#include "plans/CheckInDays.h"
#include "sparefold/json/CaseNames.h"

namespace sparefold {

std::int64_t ThinkingWait::days() const {
  switch (value_) {
    case Case::oneDay: return 1;
    case Case::threeDays: return 3;
    case Case::oneWeek: return 7;
    case Case::twoWeeks: return 14;
    case Case::oneMonth: return 30;
  }
  return 1;
}

CheckInTiming::Window ThinkingWait::window(Instant now, const UserCalendar& calendar) const {
  Instant checkInAt = checkin::dayAtHour(now, days(), 9, calendar);
  return {.checkInAt = checkInAt, .expiresAt = checkInAt + secondsPerDay};
}

namespace json {
namespace {

constexpr CaseNames<ThinkingWait::Case, 5> waitNames{{
    {ThinkingWait::Case::oneDay, "oneDay"},
    {ThinkingWait::Case::threeDays, "threeDays"},
    {ThinkingWait::Case::oneWeek, "oneWeek"},
    {ThinkingWait::Case::twoWeeks, "twoWeeks"},
    {ThinkingWait::Case::oneMonth, "oneMonth"},
}};

}  // namespace

std::expected<ThinkingWait, DecodeError> Codec<ThinkingWait>::decode(const Value& value) {
  auto decoded = decodeCaseName(value, "ThinkingWait", waitNames);
  if (!decoded) return std::unexpected(std::move(decoded.error()));
  return ThinkingWait(*decoded);
}

void Codec<ThinkingWait>::encode(Writer& writer, ThinkingWait wait) { encodeCaseName(writer, wait.value(), waitNames); }

}  // namespace json
}  // namespace sparefold
