#include "sparefold/app/YearInReviewModel.h"

#include "sparefold/history/YearInReview.h"
#include "sparefold/host/reports/YearReport.h"
#include "sparefold/json/CaseNames.h"
#include "sparefold/ledger/DecisionKind.h"
#include "sparefold/presentation/format/DiffCount.h"

namespace sparefold::app {

YearInReviewModel YearInReviewModel::of(const host::ReportContext& context) {
  return of(context,
            YearInReview::cardYear(context.now, context.calendar).value_or(host::YearReport::currentYear(context)));
}

YearInReviewModel YearInReviewModel::of(const host::ReportContext& context, std::int64_t year) {
  const host::YearReport report = host::YearReport::make(context, year);
  const YearInReview::Summary& summary = report.summary;
  std::optional<Biggest> biggest;
  if (summary.biggest) {
    biggest = Biggest{.title = summary.biggest->label().value_or(std::string(caseName(summary.biggest->kind()))),
                      .day = summary.biggest->dayKey().value(),
                      .amount = context.amount(summary.biggest->diffCents())};
  }
  return {.year = year,
          .title = std::to_string(year) + " in review",
          .kept = context.amount(summary.keptCents),
          .count = presentation::DiffCount::words(summary.diffCount),
          .goalsReached =
              std::to_string(summary.goalsReached) + (summary.goalsReached == 1 ? " goal" : " goals") + " reached",
          .biggest = std::move(biggest),
          .chart = host::WeeklyChart("Kept per week in " + std::to_string(year), report.weeks)};
}

}  // namespace sparefold::app
