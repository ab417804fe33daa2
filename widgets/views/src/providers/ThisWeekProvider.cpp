#include "sparefold/widgets/views/providers/ThisWeekProvider.h"

#include <absl/time/civil_time.h>

#include <optional>

namespace sparefold::widgets {
namespace {

// A day whose 00:05 is skipped is at most a few days long in any zone (Apia skipped the whole of
// 30 December 2011), so the next 00:05 lies within the coming four days.
constexpr int daysSearched = 4;

// The first instant after `now` whose local time is 00:05: on each coming day, both occurrences
// when daylight saving repeats it (the first first), the first instant after the gap when it skips it.
std::optional<Instant> nextFivePastMidnight(Instant now, const UserCalendar& calendar) {
  const std::optional<absl::CivilSecond> wallClock = calendar.civilSecond(now);
  if (!wallClock) return std::nullopt;
  const absl::CivilDay today(*wallClock);
  for (int offset = 0; offset < daysSearched; ++offset) {
    const absl::CivilDay day = today + offset;
    const absl::CivilSecond fivePast(day.year(), day.month(), day.day(), 0, 5, 0);
    const absl::TimeZone::TimeInfo found = calendar.timeZone.At(fivePast);
    const absl::Time first = found.kind == absl::TimeZone::TimeInfo::SKIPPED ? found.trans : found.pre;
    for (const absl::Time candidate : {first, found.post}) {
      if (Instant::fromTime(candidate) > now) return Instant::fromTime(candidate);
    }
  }
  return std::nullopt;
}

}  // namespace

ThisWeekEntry ThisWeekProvider::placeholder(const WidgetRequest& request) {
  return ThisWeekEntry{request.now, documents::WidgetLedger::Snapshot::previewWithTiles()};
}

ThisWeekEntry ThisWeekProvider::snapshot(const WidgetRequest& request) {
  if (request.isPreview) return placeholder(request);
  return ThisWeekEntry{request.now, request.loadSnapshot()};
}

Timeline<ThisWeekEntry> ThisWeekProvider::timeline(const WidgetRequest& request) {
  return Timeline<ThisWeekEntry>{{ThisWeekEntry{request.now, request.loadSnapshot()}},
                                 ReloadPolicy::afterInstant(refreshInstant(request.now, request.calendar))};
}

Instant ThisWeekProvider::refreshInstant(Instant now, const UserCalendar& calendar) {
  const Instant midnight = nextFivePastMidnight(now, calendar).value_or(now + fallbackSeconds);
  const Instant soon = now + refreshSeconds;
  return soon < midnight ? soon : midnight;
}

}  // namespace sparefold::widgets
