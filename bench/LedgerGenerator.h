#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "sparefold/calendar/UserCalendar.h"
#include "sparefold/ledger/Decision.h"

namespace sparefold {

// Ledgers the size of years of daily use, for benchmarks: decisions from 2019 to 2026 in the order
// they were logged, across categories (some uncategorised), with skips, cheaper buys, swaps with
// their options, reductions of recurring costs, labels, notes, confidences and a few deleted
// decisions, keyed in the calendars the user had over the years (a move from Berlin to New York and
// on to London, with a Monday, then a Sunday, then a Monday week, and a few trips to Tokyo). Every
// decision is built with Decision::make, so it is one the application could have logged.
//
// The same size and seed give the same ledger on every machine and standard library (the draws are
// testing::Draws).
struct LedgerGenerator {
  static constexpr std::uint64_t defaultSeed = 20190107;

  // `count` decisions (0 or more), oldest first.
  static std::vector<Decision> decisions(std::int64_t count, std::uint64_t seed = defaultSeed);
  // The JSON text the application stores for `decisions`: an array of decision objects.
  static std::string json(const std::vector<Decision>& decisions);
  // The calendar the user has at the end of every generated ledger (London, weeks from Monday).
  static UserCalendar currentCalendar();
};

}  // namespace sparefold
