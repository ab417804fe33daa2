#pragma once

// Pieces the reports share: the week line, the category and Diff tables, and the JSON text.

#include <expected>
#include <span>
#include <string>
#include <vector>

#include "sparefold/host/reports/ReportContext.h"
#include "sparefold/host/reports/TerminalTable.h"
#include "sparefold/host/reports/WeekTotal.h"
#include "sparefold/json/EncodeError.h"
#include "sparefold/json/Writer.h"
#include "sparefold/ledger/Decision.h"
#include "sparefold/plans/Plan.h"
#include "sparefold/totals/CategoryTotal.h"

namespace sparefold::host::reports {

// A title line, bold in colour.
std::string title(std::string_view text, const ReportContext& context);
// "2026-11-16 – 2026-11-22: $24.50 kept in 5 Diffs".
std::string weekLine(const WeekTotal& week, const ReportContext& context);
TerminalTable categoryTable(std::span<const CategoryTotal> categories, const ReportContext& context);
TerminalTable diffTable(std::span<const Decision> decisions, const ReportContext& context);
// The waiting check-ins and the next one, one line each.
std::string checkInLines(std::span<const Plan> waiting, const std::optional<Plan>& next, const ReportContext& context);
// The decisions newest first; those of the same instant keep their ledger order.
std::vector<Decision> newestFirst(std::vector<Decision> decisions);

// The report's JSON text on one line, ended by a newline.
template <class Report>
std::expected<std::string, EncodeError> jsonLine(const Report& report) {
  auto text = json::encode(report);
  if (text) *text += "\n";
  return text;
}

}  // namespace sparefold::host::reports
