#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "sparefold/app/YearInReviewModel.h"
#include "sparefold/host/reports/HistoryReport.h"
#include "sparefold/host/reports/ReportContext.h"
#include "sparefold/host/reports/WeeklyChart.h"
#include "sparefold/presentation/format/MoneyFormatter.h"

namespace sparefold::app {

// What the History page shows, as `sparefold history` reports it: every week with Diffs, newest
// first, each followed by its Diffs, newest first, as one list of rows; the newest weeks as the
// terminal's chart draws them; the recap of the whole history; and the year in review. A row's texts
// are made when it is asked for, so a ledger of many years opens at once and scrolls row by row.
class HistoryModel {
 public:
  struct Row {
    enum class Kind { week, diff };
    Kind kind;
    std::string title;            // a week's days "2026-12-14 – 2026-12-20"; a Diff's label, or its kind
    std::string subtitle;         // a week's Diffs counted in words; a Diff's day and category
    std::string amount;           // the money kept
    std::string decisionId = {};  // the Diff's id, which deleting it names
    friend bool operator==(const Row&, const Row&) = default;
  };

  [[nodiscard]] static HistoryModel of(const host::ReportContext& context);

  [[nodiscard]] std::size_t size() const { return rows_.size(); }
  [[nodiscard]] Row row(std::size_t index) const;
  [[nodiscard]] const std::string& recap() const { return recap_; }
  [[nodiscard]] const host::WeeklyChart& chart() const { return chart_; }
  [[nodiscard]] const YearInReviewModel& year() const { return year_; }
  // The ledger's currency, in which the charts write their amounts.
  [[nodiscard]] const presentation::MoneyFormatter& money() const { return money_; }

 private:
  // A row: a week, and its Diff (or none, for the week's own row).
  struct Place {
    std::uint32_t week;
    std::int32_t decision;
  };
  static constexpr std::int32_t weekItself = -1;

  HistoryModel(host::HistoryReport report, const host::ReportContext& context);

  std::vector<host::HistoryReport::Week> weeks_;
  std::vector<Place> rows_;
  std::string recap_;
  host::WeeklyChart chart_;
  YearInReviewModel year_;
  presentation::MoneyFormatter money_;
};

}  // namespace sparefold::app
