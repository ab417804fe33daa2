#pragma once

#include <cairo.h>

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

// Money kept week by week as bars, in the widgets' light palette and fonts: the amounts on a scale
// of whole units at the left, each bar's amount above it while there is room, the weeks' first days
// below.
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

  [[nodiscard]] const std::vector<Bar>& bars() const { return bars_; }

  // Draws the chart on `cr` in points, from (0, 0) to (width, height).
  void draw(cairo_t* cr, const presentation::MoneyFormatter& money) const;
  // Writes the chart as a PNG (two pixels a point) or an SVG, chosen by the file's extension
  // (".png" or ".svg" in any letter case), through a temporary file and a rename.
  [[nodiscard]] std::expected<void, std::string> write(const std::filesystem::path& file,
                                                       const presentation::MoneyFormatter& money) const;
  // Whether `file` names a picture the chart can be written as.
  [[nodiscard]] static bool writable(const std::filesystem::path& file);

 private:
  std::string title_;
  std::vector<Bar> bars_;
};

}  // namespace sparefold::host
