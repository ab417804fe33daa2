#pragma once

#include <expected>
#include <filesystem>
#include <functional>
#include <string>

#include "sparefold/calendar/Instant.h"
#include "sparefold/calendar/UserCalendar.h"
#include "sparefold/documents/PersistedState.h"
#include "sparefold/host/reports/WeeklyChart.h"
#include "sparefold/money/Money.h"
#include "sparefold/presentation/format/MoneyFormatter.h"

namespace sparefold::host {

// What every report is built from: the ledger, the user's calendar, the moment it is asked at, the
// user's money format, and whether the terminal gets colour (the caller decides, from isatty and
// NO_COLOR). Views of the caller's values for the call only.
struct ReportContext {
  const documents::PersistedState& state;
  UserCalendar calendar;
  Instant now;
  const presentation::MoneyFormatter& money;
  bool colour = false;
  // Writes a chart as a picture; none in a program that draws none (it hands --chart over).
  std::function<std::expected<void, std::string>(const WeeklyChart& chart, const std::filesystem::path& file,
                                                 const presentation::MoneyFormatter& money)>
      writeChart = {};

  // An amount as the user reads money: their currency, its digits, Latin numerals.
  [[nodiscard]] std::string amount(Money cents) const { return money.rawString(cents.cents, false); }
};

}  // namespace sparefold::host
