#include "ReportParts.h"

#include <algorithm>

#include "sparefold/host/reports/TerminalText.h"
#include "sparefold/json/CaseNames.h"
#include "sparefold/ledger/DecisionKind.h"
#include "sparefold/presentation/format/DiffCount.h"

namespace sparefold::host::reports {

std::string title(std::string_view text, const ReportContext& context) {
  return TerminalText::strong(TerminalText::shown(text), context.colour) + "\n";
}

std::string weekLine(const WeekTotal& week, const ReportContext& context) {
  return week.firstDay.value() + " – " + week.lastDay.value() + ": " +
         TerminalText::kept(context.amount(week.total.diffCents), context.colour) + " kept in " +
         presentation::DiffCount::words(week.total.decisionCount) + "\n";
}

TerminalTable categoryTable(std::span<const CategoryTotal> categories, const ReportContext& context) {
  TerminalTable table(
      {{.heading = "Category"}, {.heading = "Kept", .align = TerminalTable::Align::right, .money = true}});
  for (const CategoryTotal& category : categories) {
    table.add({category.categoryKey.value_or("uncategorised"), context.amount(category.diffCents)});
  }
  return table;
}

TerminalTable diffTable(std::span<const Decision> decisions, const ReportContext& context) {
  TerminalTable table({{.heading = "Day"},
                       {.heading = "Diff"},
                       {.heading = "Category"},
                       {.heading = "Kept", .align = TerminalTable::Align::right, .money = true},
                       {.heading = "Id"}});
  for (const Decision& decision : decisions) {
    table.add({decision.dayKey().value(), decision.label().value_or(std::string(caseName(decision.kind()))),
               decision.categoryKey().value_or(""), context.amount(decision.diffCents()), decision.id()});
  }
  return table;
}

std::string checkInLines(std::span<const Plan> waiting, const std::optional<Plan>& next, const ReportContext& context) {
  auto line = [&](std::string_view what, const Plan& plan) {
    return std::string(what) + TerminalText::shown(plan.label) + " (" + context.amount(plan.plannedCents) + "), " +
           TerminalText::localMinute(plan.checkInAt, context.calendar) + ", plan " + TerminalText::shown(plan.id) +
           "\n";
  };
  std::string text;
  for (const Plan& plan : waiting) text += line("Check-in waiting: ", plan);
  if (next) text += line("Next check-in: ", *next);
  if (text.empty()) text = "No check-in scheduled\n";
  return text;
}

std::vector<Decision> newestFirst(std::vector<Decision> decisions) {
  std::ranges::stable_sort(decisions, std::ranges::greater{}, &Decision::occurredAt);
  return decisions;
}

}  // namespace sparefold::host::reports
