/*
 * Flattens the history report into one list of rows, each week followed by its own Diffs, and
 * keeps the recap, the chart and the year in review beside it. The constructor fills rows_ with
 * places, a week index and a decision index, that point into weeks_. row() turns a place into text
 * when a row is asked for, so weeks_ must not change after rows_ is built.
 */
#include "sparefold/app/HistoryModel.h"

#include <algorithm>
#include <limits>

#include "sparefold/app/CategoryTile.h"
#include "sparefold/host/reports/DiffName.h"
#include "sparefold/host/reports/ReportCommand.h"
#include "sparefold/ledger/DecisionKind.h"
#include "sparefold/presentation/format/DiffCount.h"
#include "sparefold/translation/Text.h"

namespace sparefold::app {
namespace {

// The chart of the newest weeks, those `sparefold history --chart` draws when not told how many.
host::WeeklyChart newestWeeksChart(const std::vector<host::HistoryReport::Week>& weeks) {
  // Takes the front of the list, so the newest week must come first; with fewer weeks than the
  // default it takes them all.
  const auto shown = std::min<std::size_t>(weeks.size(), host::ReportCommand::HistoryOptions{}.weeks);
  std::vector<host::WeekTotal> newest;
  for (std::size_t index = 0; index < shown; ++index) newest.push_back(weeks[index].week);
  return host::WeeklyChart(translation::tr("Kept per week"), newest);
}

}  // namespace

HistoryModel HistoryModel::of(const host::ReportContext& context) {
  return {host::HistoryReport::make(context, std::numeric_limits<std::int64_t>::max()), context};
}

// chart_ is built from weeks_, so the class must declare weeks_ before it: members are initialised
// in declaration order.
HistoryModel::HistoryModel(host::HistoryReport report, const host::ReportContext& context)
    : weeks_(std::move(report.weeks)),
      recap_(report.recapLine(context)),
      chart_(newestWeeksChart(weeks_)),
      year_(YearInReviewModel::of(context)),
      money_(context.money) {
  rows_.reserve(weeks_.size() + static_cast<std::size_t>(report.recap.decisionCount));
  for (std::size_t week = 0; week < weeks_.size(); ++week) {
    const auto weekIndex = static_cast<std::uint32_t>(week);
    // Weeks of two Diffs and one Diff give five rows: week 0, its Diffs 0 and 1, week 1, its Diff
    // 0. weekItself must stay outside the decision indexes, as row() tells a week's row by it.
    rows_.push_back({.week = weekIndex, .decision = weekItself});
    for (std::size_t decision = 0; decision < weeks_[week].decisions.size(); ++decision) {
      rows_.push_back({.week = weekIndex, .decision = static_cast<std::int32_t>(decision)});
    }
  }
}

// An index past the last row makes at() throw std::out_of_range.
HistoryModel::Row HistoryModel::row(std::size_t index) const {
  const Place place = rows_.at(index);
  const host::HistoryReport::Week& week = weeks_[place.week];
  const auto amount = [this](Money cents) { return money_.rawString(cents.cents, false); };
  if (place.decision == weekItself) {
    return {.kind = Row::Kind::week,
            .title = week.week.firstDay.value() + " – " + week.week.lastDay.value(),
            .subtitle = presentation::DiffCount::words(week.week.total.decisionCount),
            .amount = amount(week.week.total.diffCents)};
  }
  const Decision& decision = week.decisions[static_cast<std::size_t>(place.decision)];
  std::string subtitle = decision.dayKey().value();
  if (decision.categoryKey()) subtitle += " · " + CategoryTile{decision.categoryKey()}.displayName();
  return {.kind = Row::Kind::diff,
          .title = host::DiffName::of(decision),
          .subtitle = std::move(subtitle),
          .amount = amount(decision.diffCents()),
          .decisionId = decision.id()};
}

}  // namespace sparefold::app
