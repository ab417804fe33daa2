#pragma once

#include <cairo.h>

#include <expected>
#include <filesystem>
#include <string>

#include "sparefold/host/reports/WeeklyChart.h"
#include "sparefold/presentation/format/MoneyFormatter.h"

namespace sparefold::host {

// The weekly chart as a picture, in the widgets' light palette and fonts: the amounts on a scale of
// whole units at the left, each bar's amount above it while there is room, the weeks' first days
// below.
struct WeeklyChartPicture {
  // Draws `chart` on `cr` in points, from (0, 0) to (width, height).
  static void draw(const WeeklyChart& chart, cairo_t* cr, const presentation::MoneyFormatter& money);
  // Writes `chart` as a PNG (two pixels a point) or an SVG, chosen by the file's extension (".png" or
  // ".svg" in any letter case), through a temporary file and a rename.
  [[nodiscard]] static std::expected<void, std::string> write(const WeeklyChart& chart,
                                                              const std::filesystem::path& file,
                                                              const presentation::MoneyFormatter& money);
};

}  // namespace sparefold::host
