/*
 * Turns one reading of the ledger into the texts the week's page shows. of takes the totals, the
 * newest Diffs and the check-ins from a SummaryReport and has the context format the amounts,
 * while plan ids and active goals come straight from the ledger's state. read gets the same model
 * from a folder by way of LedgerPages, or passes on the reason it could not be read.
 */
#include "sparefold/app/ThisWeekModel.h"

#include "sparefold/app/LedgerPages.h"
#include "sparefold/host/LedgerStore.h"
#include "sparefold/host/reports/DiffName.h"
#include "sparefold/host/reports/SummaryReport.h"
#include "sparefold/host/reports/TerminalText.h"
#include "sparefold/ledger/Decision.h"
#include "sparefold/ledger/DecisionKind.h"
#include "sparefold/presentation/format/DiffCount.h"
#include "sparefold/translation/Text.h"

namespace sparefold::app {
namespace {

using translation::trf;

// `when` is the check-in's sentence with its time in it.
ThisWeekModel::Row checkInRow(const char* when, const Plan& plan, const host::ReportContext& context) {
  // The amount is what the plan expects to cost, not a difference kept as in the other rows.
  return {.title = plan.label,
          .subtitle = trf(when, {host::TerminalText::localMinute(plan.checkInAt, context.calendar)}),
          .amount = context.amount(plan.plannedCents)};
}

}  // namespace

ThisWeekModel ThisWeekModel::of(const host::ReportContext& context) {
  const host::SummaryReport summary = host::SummaryReport::make(context);
  ThisWeekModel model{.total = context.amount(summary.week.total.diffCents),
                      .count = presentation::DiffCount::words(summary.week.total.decisionCount),
                      .days = summary.week.firstDay.value() + " – " + summary.week.lastDay.value()};
  for (const CategoryTotal& category : summary.week.total.byCategory) {
    model.categories.push_back({.tile = {category.categoryKey}, .amount = context.amount(category.diffCents)});
  }
  for (const Decision& decision : summary.recentDiffs) {
    std::string subtitle = decision.dayKey().value();
    // A Diff without a category shows its day alone; with one, the category's display name follows
    // after a dot.
    if (decision.categoryKey()) subtitle += " · " + CategoryTile{decision.categoryKey()}.displayName();
    model.newestDiffs.push_back({.title = host::DiffName::of(decision),
                                 .subtitle = std::move(subtitle),
                                 .amount = context.amount(decision.diffCents())});
  }
  // Waiting check-ins go in before the next one, so the page lists what is already due first. With
  // two waiting and one to come, checkIns holds three rows.
  for (const Plan& plan : summary.waitingCheckIns) {
    // TRANSLATORS: a check-in that is due and not answered yet; {} is when it was due (2026-12-14 18:00).
    model.checkIns.push_back(checkInRow(translation::translatable("Waiting, {}"), plan, context));
  }
  if (summary.nextCheckIn) {
    // TRANSLATORS: the check-in coming next; {} is when it is due (2026-12-14 18:00).
    model.checkIns.push_back(checkInRow(translation::translatable("Next check-in, {}"), *summary.nextCheckIn, context));
  }
  // These are the ids of all plans in the state, not just those with a check-in row above.
  for (const Plan& plan : context.state.plans) model.planIds.push_back(plan.id);
  for (const Goal& goal : context.state.goals) {
    // Goals in any other status are left out, so activeGoals can be empty while the ledger still
    // has goals.
    if (goal.status() == GoalStatus::active) model.activeGoals.push_back({.id = goal.id(), .name = goal.name()});
  }
  return model;
}

// LedgerPages reads the whole set of pages, and only the week is kept.
std::expected<ThisWeekModel, std::string> ThisWeekModel::read(const std::filesystem::path& folder, Instant now,
                                                              const UserCalendar& calendar) {
  auto pages = LedgerPages::read(folder, now, calendar);
  if (!pages) return std::unexpected(pages.error());
  // pages is local and ends here, so its week can be moved out instead of copied.
  return std::move(pages->week);
}

}  // namespace sparefold::app
