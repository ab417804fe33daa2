/*
 * Pairs a week's total with the first and last day it covers, and writes both as one flat JSON
 * object, the total's own values standing beside the dates instead of nested under a key.
 */
#include "sparefold/host/reports/WeekTotal.h"

#include "sparefold/calendar/PeriodKeys.h"
#include "sparefold/json/Writer.h"
#include "sparefold/money/Money.h"
#include "sparefold/totals/CategoryTotal.h"

namespace sparefold::host {

WeekTotal WeekTotal::starting(PeriodTotal<WeekKey> total, const DayKey& firstDay) {
  // Six days on, not seven, since both ends count: a week starting 2024-01-01 ends on 2024-01-07.
  return WeekTotal{.total = std::move(total), .firstDay = firstDay, .lastDay = PeriodKeys::addingDays(6, firstDay)};
}

}  // namespace sparefold::host

namespace sparefold::json {

using namespace sparefold::host;  // the records this file reads and writes, by their own names

void Codec<WeekTotal>::encode(Writer& writer, const WeekTotal& week) {
  writer.object()
      .field("weekKey", week.total.key)
      .field("firstDay", week.firstDay)
      .field("lastDay", week.lastDay)
      .field("diffCents", week.total.diffCents)
      .field("decisionCount", week.total.decisionCount)
      .field("byCategory", week.total.byCategory);
}

}  // namespace sparefold::json
