/*
 * Turns one year's report into the texts, amounts and chart data that a review shows. The overload
 * without a year picks one and passes it on; the other makes the report once and takes its figures
 * from that report's summary and weeks.
 */
#include "sparefold/app/YearInReviewModel.h"

#include "sparefold/history/YearInReview.h"
#include "sparefold/host/reports/DiffName.h"
#include "sparefold/host/reports/YearReport.h"
#include "sparefold/ledger/DecisionKind.h"
#include "sparefold/presentation/format/DiffCount.h"
#include "sparefold/translation/Text.h"

namespace sparefold::app {

YearInReviewModel YearInReviewModel::of(const host::ReportContext& context) {
  // The current year stands in when cardYear gives none.
  return of(context,
            YearInReview::cardYear(context.now, context.calendar).value_or(host::YearReport::currentYear(context)));
}

YearInReviewModel YearInReviewModel::of(const host::ReportContext& context, std::int64_t year) {
  const host::YearReport report = host::YearReport::make(context, year);
  const YearInReview::Summary& summary = report.summary;
  // Stays empty when the summary has no biggest Diff, which lets a reader leave that fact out
  // instead of showing a zero.
  std::optional<Biggest> biggest;
  if (summary.biggest) {
    biggest = Biggest{.title = host::DiffName::of(*summary.biggest),
                      .day = summary.biggest->dayKey().value(),
                      .amount = context.amount(summary.biggest->diffCents())};
  }
  // For the goals, the number chooses the plural form and the string fills the braces:
  // untranslated, 1 gives "1 goal reached" and 3 gives "3 goals reached".
  return {.year = year,
          // TRANSLATORS: the year in review's title and button; {} is the year (2026).
          .title = translation::trf("{} in review", {std::to_string(year)}),
          .kept = context.amount(summary.keptCents),
          .count = presentation::DiffCount::words(summary.diffCount),
          // TRANSLATORS: {} is how many goals were reached in the year.
          .goalsReached =
              translation::trnf("{} goal reached", "{} goals reached", static_cast<unsigned long>(summary.goalsReached),
                                {std::to_string(summary.goalsReached)}),
          .biggest = std::move(biggest),
          // TRANSLATORS: the year's chart's title; {} is the year (2026).
          .chart = host::WeeklyChart(translation::trf("Kept per week in {}", {std::to_string(year)}), report.weeks)};
}

}  // namespace sparefold::app
