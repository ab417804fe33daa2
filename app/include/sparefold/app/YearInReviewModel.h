#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sparefold/host/reports/ReportContext.h"
#include "sparefold/host/reports/WeeklyChart.h"

namespace sparefold::app {

// The texts of the year in review, as `sparefold year` reports the year: the money kept, the Diffs
// counted in words, the biggest Diff, the goals reached and the year's weeks as bars.
struct YearInReviewModel {
  struct Biggest {
    std::string title;  // its label, or its kind when it has none
    std::string day;    // "2026-03-14"
    std::string amount;
    friend bool operator==(const Biggest&, const Biggest&) = default;
  };

  std::int64_t year;
  std::string title;         // "2026 in review"
  std::string kept;          // "$310.00"
  std::string count;         // "40 Diffs"
  std::string goalsReached;  // "2 goals reached"
  std::optional<Biggest> biggest;
  host::WeeklyChart chart;  // as `sparefold year --chart` draws it

  // The year whose card is due (December's own year, January's last one), else the current year.
  [[nodiscard]] static YearInReviewModel of(const host::ReportContext& context);
  [[nodiscard]] static YearInReviewModel of(const host::ReportContext& context, std::int64_t year);
};

}  // namespace sparefold::app
