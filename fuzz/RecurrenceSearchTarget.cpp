// The occurrence searches on any recurrence a document can hold, over bounded ranges: each must end
// quickly (libFuzzer's -timeout makes a slow input a finding) and answer within what it was asked.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "fuzz/FuzzCheck.h"
#include "sparefold/calendar/CivilDate.h"
#include "sparefold/calendar/DayKey.h"
#include "sparefold/json/Parser.h"
#include "sparefold/recurrence/Recurrence.h"
#include "sparefold/recurrence/RecurrenceMoment.h"

namespace {

using sparefold::CivilDate;
using sparefold::DayKey;
using sparefold::Recurrence;
using sparefold::RecurrenceMoment;
using sparefold::fuzz::check;

// How far past the start the searches are asked about: beyond ten years, so yearly and long-interval
// recurrences are reached, and within the days a key can name.
constexpr std::int64_t searchedDays = 4000;
constexpr std::int64_t listedOccurrences = 64;

DayKey dayAfter(std::int64_t epochDay, std::int64_t days) {
  return DayKey::of(CivilDate::fromEpochDay(std::min(epochDay + days, DayKey::lastEpochDay)));
}

void listOccurrences(const Recurrence& recurrence, std::int64_t startDay) {
  DayKey through = dayAfter(startDay, searchedDays);
  auto listed = recurrence.occurrences(recurrence.startDate(), through, listedOccurrences);
  check(std::ssize(listed) <= listedOccurrences, "occurrences keep to their limit");
  for (const RecurrenceMoment& moment : listed) {
    check(moment.day >= recurrence.startDate() && moment.day <= through, "occurrences keep to their days");
  }
}

void searchNext(const Recurrence& recurrence, const RecurrenceMoment& after) {
  auto next = recurrence.nextOccurrence(after);
  if (!next) return;
  check(*next > after, "the next occurrence comes after");
  auto day = next->day.epochDay();
  check(day.has_value() && recurrence.matches(*day), "the next occurrence is an occurrence day");
}

void searchLatest(const Recurrence& recurrence, const RecurrenceMoment& atOrBefore, std::int64_t notBefore) {
  auto latest = recurrence.latestOccurrence(atOrBefore, notBefore);
  if (!latest) return;
  check(*latest <= atOrBefore, "the latest occurrence is not after");
  auto day = latest->day.epochDay();
  check(day.has_value() && *day >= notBefore && recurrence.matches(*day), "the latest occurrence is in range");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  auto recurrence = sparefold::json::decode<Recurrence>(text);
  if (!recurrence) return 0;
  std::optional<std::int64_t> startDay = recurrence->startDate().epochDay();
  if (!startDay) return 0;

  listOccurrences(*recurrence, *startDay);
  RecurrenceMoment atStart{.day = recurrence->startDate(), .minutes = 0};
  RecurrenceMoment later{.day = dayAfter(*startDay, searchedDays), .minutes = 23 * 60 + 59};
  searchNext(*recurrence, atStart);
  searchNext(*recurrence, later);
  searchLatest(*recurrence, later, *startDay);
  searchLatest(*recurrence, atStart, *startDay - searchedDays);
  return 0;
}
