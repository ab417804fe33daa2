#include "ReportParts.h"

#include <algorithm>

#include "sparefold/host/reports/DiffName.h"
#include "sparefold/host/reports/TerminalText.h"
#include "sparefold/json/CaseNames.h"
#include "sparefold/translation/Text.h"

namespace sparefold::host::reports {

using translation::tr;
using translation::translatable;
using translation::trf;
using translation::trnf;

std::string title(std::string_view text, const ReportContext& context) {
  // The order matters: shown replaces control characters, so calling it after strong would destroy
  // the escape codes of the style.
  return TerminalText::strong(TerminalText::shown(text), context.colour) + "\n";
}

std::string weekLine(const WeekTotal& week, const ReportContext& context) {
  const auto count = static_cast<unsigned long>(week.total.decisionCount);
  // TRANSLATORS: {0} and {1} are the week's first and last days (YYYY-MM-DD), {2} the money kept, {3}
  // the number of Diffs.
  return trnf("{0} – {1}: {2} kept in {3} Diff", "{0} – {1}: {2} kept in {3} Diffs", count,
              {week.firstDay.value(), week.lastDay.value(),
               TerminalText::kept(context.amount(week.total.diffCents), context.colour),
               std::to_string(week.total.decisionCount)}) +
         "\n";
}

TerminalTable categoryTable(std::span<const CategoryTotal> categories, const ReportContext& context) {
  // TRANSLATORS: a table's column headings: the category, and the money kept in it.
  TerminalTable table(
      {{.heading = tr("Category")}, {.heading = tr("Kept"), .align = TerminalTable::Align::right, .money = true}});
  for (const CategoryTotal& category : categories) {
    // TRANSLATORS: the category of the Diffs logged without one.
    table.add({category.categoryKey.value_or(tr("uncategorised")), context.amount(category.diffCents)});
  }
  return table;
}

TerminalTable diffTable(std::span<const Decision> decisions, const ReportContext& context) {
  // TRANSLATORS: a table's column headings: the day, the Diff's label, its category, the money kept and
  // the Diff's id (which the commands take).
  TerminalTable table({{.heading = tr("Day")},
                       {.heading = tr("Diff")},
                       {.heading = tr("Category")},
                       {.heading = tr("Kept"), .align = TerminalTable::Align::right, .money = true},
                       {.heading = tr("Id")}});
  for (const Decision& decision : decisions) {
    table.add({decision.dayKey().value(), DiffName::of(decision), decision.categoryKey().value_or(""),
               context.amount(decision.diffCents()), decision.id()});
  }
  return table;
}

std::string checkInLines(std::span<const Plan> waiting, const std::optional<Plan>& next, const ReportContext& context) {
  auto line = [&](const char* sentence, const Plan& plan) {
    return trf(sentence, {TerminalText::shown(plan.label), context.amount(plan.plannedCents),
                          TerminalText::localMinute(plan.checkInAt, context.calendar), TerminalText::shown(plan.id)}) +
           "\n";
  };
  // TRANSLATORS: {0} is the plan's label, {1} its planned amount, {2} the check-in's local time
  // (YYYY-MM-DD HH:MM), {3} the plan's id.
  const char* waitingSentence = translatable("Check-in waiting: {0} ({1}), {2}, plan {3}");
  // TRANSLATORS: {0} is the plan's label, {1} its planned amount, {2} the check-in's local time
  // (YYYY-MM-DD HH:MM), {3} the plan's id.
  const char* nextSentence = translatable("Next check-in: {0} ({1}), {2}, plan {3}");
  std::string text;
  for (const Plan& plan : waiting) text += line(waitingSentence, plan);
  if (next) text += line(nextSentence, *next);
  if (text.empty()) text = std::string(tr("No check-in scheduled")) + "\n";
  return text;
}

std::vector<Decision> newestFirst(std::vector<Decision> decisions) {
  // Works on its own copy. Instants 5, 9, 5 come out as 9, then the first 5, then the second.
  std::ranges::stable_sort(decisions, std::ranges::greater{}, &Decision::occurredAt);
  return decisions;
}

}  // namespace sparefold::host::reports
