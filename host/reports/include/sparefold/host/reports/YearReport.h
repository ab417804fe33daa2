#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sparefold/history/YearInReview.h"
#include "sparefold/host/reports/ReportContext.h"
#include "sparefold/host/reports/WeekTotal.h"
#include "sparefold/json/Codec.h"

namespace sparefold::host {

// A calendar year in review, with the year's weeks.
struct YearReport {
  YearInReview::Summary summary;
  std::vector<WeekTotal> weeks;  // the year's weeks with Diffs, oldest first

  [[nodiscard]] static YearReport make(const ReportContext& context, std::int64_t year);
  // The year of `now` in the user's calendar: what `sparefold year` shows without a year.
  [[nodiscard]] static std::int64_t currentYear(const ReportContext& context);
  [[nodiscard]] std::string table(const ReportContext& context) const;
};

}  // namespace sparefold::host

namespace sparefold::json {
// {"year": n, "keptCents": Money, "diffCount": n, "biggest": Decision, "goalsReached": n, "weeks":
// [WeekTotal]}, "biggest" left out in a year without Diffs.
template <>
struct Codec<host::YearReport> {
  static void encode(Writer& writer, const host::YearReport& report);
};
}  // namespace sparefold::json
