/*
 * Turns week totals, given in any order, into bars from oldest to newest with zero bars for the
 * weeks between them, and tells by a file's extension whether a chart can be written to it.
 */
#include "sparefold/host/reports/WeeklyChart.h"

#include <algorithm>
#include <cctype>

#include "sparefold/calendar/PeriodKeys.h"

namespace sparefold::host {
namespace {

constexpr std::int64_t longestGap = 52;  // empty weeks drawn between two weeks with Diffs, at most

}  // namespace

WeeklyChart::WeeklyChart(std::string title, std::span<const WeekTotal> weeks) : title_(std::move(title)) {
  std::vector<const WeekTotal*> ordered;
  for (const WeekTotal& week : weeks) ordered.push_back(&week);
  // The gap filling below compares each week with the last bar, so it needs ascending days.
  std::ranges::stable_sort(ordered, {}, [](const WeekTotal* week) { return week->firstDay; });
  for (const WeekTotal* week : ordered) {
    if (!bars_.empty()) {
      DayKey empty = PeriodKeys::addingDays(7, bars_.back().firstDay);
      // With the next week 21 days after the last bar, this adds zero bars at 7 and 14 days and
      // stops at 21.
      for (std::int64_t filled = 0; filled < longestGap && PeriodKeys::daysBetween(empty, week->firstDay) >= 7;
           ++filled) {
        bars_.push_back({.firstDay = empty, .kept = Money::zero});
        empty = PeriodKeys::addingDays(7, empty);
      }
    }
    bars_.push_back({.firstDay = week->firstDay, .kept = week->total.diffCents});
  }
}

bool WeeklyChart::writable(const std::filesystem::path& file) {
  std::string extension = file.extension().string();
  std::ranges::transform(extension, extension.begin(),
                         [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return extension == ".png" || extension == ".svg";
}

}  // namespace sparefold::host
