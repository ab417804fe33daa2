#pragma once

#include <expected>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "sparefold/calendar/DayKey.h"
#include "sparefold/host/reports/WeekTotal.h"
#include "sparefold/money/Money.h"
#include "sparefold/presentation/format/MoneyFormatter.h"

namespace sparefold::host {

// Money kept week by week as bars (drawn by WeeklyChartPicture).
class WeeklyChart {
 public:
  struct Bar {
    DayKey firstDay;
    Money kept;
    friend bool operator==(const Bar&, const Bar&) = default;
  };

  static constexpr double width = 640;  // points
  static constexpr double height = 320;

  // One bar per week, oldest first, with an empty bar for every week without Diffs between two that
  // have some, so that the gaps show.
  WeeklyChart(std::string title, std::span<const WeekTotal> weeks);

  [[nodiscard]] const std::string& title() const { return title_; }
  [[nodiscard]] const std::vector<Bar>& bars() const { return bars_; }

  // Whether `file` names a picture the chart can be written as.
  [[nodiscard]] static bool writable(const std::filesystem::path& file);

 private:
  std::string title_;
  std::vector<Bar> bars_;
};

}  // namespace sparefold::host
