/*
 * Checks the weekly bar chart in three stages: the bars that WeeklyChart derives from week totals,
 * the picture drawn from them, and the files written to disk. The bar tests compare text such as
 * 2026-12-14=1200 and need no drawing. The golden tests draw into a PNG surface in memory and
 * compare it with a stored picture, so their input has to stay the same from run to run.
 */
#include "sparefold/host/reports/WeeklyChart.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "sparefold/calendar/PeriodKeys.h"
#include "sparefold/host/reports/WeeklyChartPicture.h"
#include "sparefold/platform/DrawingSurface.h"
#include "tests/host/reports/ReportTestSupport.h"
#include "tests/support/GoldenPicture.h"
#include "tests/support/ImageComparison.h"

// The chart against golden PNGs, as the widgets' pictures are checked: antialiased edges may drift by
// a fraction of a pixel with library point versions; anything a person would see fails.
// `UPDATE_GOLDENS=1` draws the goldens afresh (look at them before committing); a failure leaves the
// picture it drew in the build tree.

namespace sparefold {
namespace {

namespace fs = std::filesystem;
using testing::day;
using testing::dollars;

// The key stays empty: the first day is handed over separately, and it is what these tests
// identify a bar by.
host::WeekTotal week(const std::string& firstDay, std::int64_t keptCents) {
  PeriodTotal<WeekKey> total{.key = {}, .diffCents = Money{keptCents}, .decisionCount = 1, .byCategory = {}};
  return host::WeekTotal::starting(total, day(firstDay));
}

std::vector<std::string> firstDays(const host::WeeklyChart& chart) {
  std::vector<std::string> days;
  for (const host::WeeklyChart::Bar& bar : chart.bars())
    days.push_back(bar.firstDay.value() + "=" + std::to_string(bar.kept.cents));
  return days;
}

TEST(WeeklyChart, ShowsEveryWeekBetweenTheFirstAndTheLast) {
  struct Case {
    const char* what;
    std::vector<host::WeekTotal> weeks;
    std::vector<std::string> bars;
  };
  // Weeks may arrive newest first; the bars come out oldest first, with a zero bar for each step
  // of 7 days that has no total. From 7 December the next step would be the 14th, already past the
  // week of the 13th, so nothing is put between those two.
  for (const Case& sample : std::vector<Case>{
           {"none", {}, {}},
           {"newest first, with gaps",
            {week("2026-12-14", 1200), week("2026-11-30", 500), week("2026-11-16", 300)},
            {"2026-11-16=300", "2026-11-23=0", "2026-11-30=500", "2026-12-07=0", "2026-12-14=1200"}},
           {"a Sunday week after a Monday week overlaps it and adds no empty week",
            {week("2026-12-07", 100), week("2026-12-13", 200)},
            {"2026-12-07=100", "2026-12-13=200"}},
       }) {
    EXPECT_EQ(firstDays(host::WeeklyChart("t", sample.weeks)), sample.bars) << sample.what;
  }
  // Years without Diffs between two weeks do not make the chart endless.
  std::vector<host::WeekTotal> apart{week("2020-01-06", 100), week("2026-12-14", 100)};
  // The two weeks lie 362 weeks apart, which would mean 361 empty bars; the filling stops at 52.
  EXPECT_EQ(host::WeeklyChart("t", apart).bars().size(), 2u + 52u);
}

std::string fileText(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

void expectMatchesGolden(const std::string& name, const host::WeeklyChart& chart) {
  // The last argument is the scale, so the golden has twice the chart's width and height in
  // pixels, like the files that write produces.
  platform::DrawingSurface surface(platform::PictureFormat::png, host::WeeklyChart::width, host::WeeklyChart::height,
                                   2);
  host::WeeklyChartPicture::draw(chart, surface.context(), dollars());
  testing::expectMatchesGolden(name, surface);
}

TEST(WeeklyChartGolden, TenWeeks) {
  // Nine totals give ten bars, because the week of 19 October is left out and has to appear as an
  // empty one.
  std::vector<host::WeekTotal> weeks{week("2026-10-05", 2350),  week("2026-10-12", 4800), week("2026-10-26", 1299),
                                     week("2026-11-02", 12000), week("2026-11-09", 6550), week("2026-11-16", 9800),
                                     week("2026-11-23", 3000),  week("2026-11-30", 7450), week("2026-12-07", 15990)};
  expectMatchesGolden("weekly-chart", host::WeeklyChart("Kept per week", weeks));
}

TEST(WeeklyChartGolden, AWholeYear) {
  std::vector<host::WeekTotal> weeks;
  DayKey first = day("2025-12-29");
  // 53 weeks run from 29 December 2025 to 28 December 2026. Weeks 4, 13, 22, 31, 40 and 49 are
  // skipped to leave gaps. The amounts look irregular but are computed from the index, between 500
  // and 40499 cents, so each run draws the same picture.
  for (std::int64_t index = 0; index < 53; ++index) {
    if (index % 9 == 4) continue;
    weeks.push_back(host::WeekTotal::starting(
        {.key = {}, .diffCents = Money{(index * 7919) % 40000 + 500}, .decisionCount = 1, .byCategory = {}},
        PeriodKeys::addingDays(7 * index, first)));
  }
  expectMatchesGolden("weekly-chart-year", host::WeeklyChart("Kept per week in 2026", weeks));
}

TEST(WeeklyChartGolden, NoWeeks) { expectMatchesGolden("weekly-chart-empty", host::WeeklyChart("Kept per week", {})); }

// The extension picks the format without regard to case, as chart.Png shows. An unknown extension
// or a missing folder comes back as a result without a value, and for the PDF no file is left
// behind.
TEST(WeeklyChart, WritesAnSvgOrAPngByTheFilesExtension) {
  fs::path folder = fs::temp_directory_path() / ("weekly-chart-" + std::to_string(getpid()));
  fs::create_directories(folder);
  std::vector<host::WeekTotal> weeks{week("2026-12-07", 1500), week("2026-12-14", 900)};
  host::WeeklyChart chart("Kept per week", weeks);
  ASSERT_TRUE(host::WeeklyChartPicture::write(chart, folder / "chart.svg", dollars()).has_value());
  std::string svg = fileText(folder / "chart.svg");
  EXPECT_NE(svg.find("<svg"), std::string::npos);
  EXPECT_NE(svg.find("width=\"1280\""), std::string::npos) << "twice the size in points, as the PNG";
  ASSERT_TRUE(host::WeeklyChartPicture::write(chart, folder / "chart.Png", dollars()).has_value());
  std::optional<testing::Image> png = testing::loadPng(folder / "chart.Png");
  ASSERT_TRUE(png.has_value());
  EXPECT_EQ(png->width, 1280);
  EXPECT_EQ(png->height, 640);
  EXPECT_FALSE(host::WeeklyChartPicture::write(chart, folder / "chart.pdf", dollars()).has_value());
  EXPECT_FALSE(host::WeeklyChartPicture::write(chart, folder / "no-folder" / "chart.png", dollars()).has_value());
  EXPECT_FALSE(fs::exists(folder / "chart.pdf"));
  fs::remove_all(folder);
}

}  // namespace
}  // namespace sparefold
