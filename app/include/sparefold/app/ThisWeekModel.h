#pragma once

#include <expected>
#include <filesystem>
#include <string>
#include <vector>

#include "sparefold/app/CategoryTile.h"
#include "sparefold/app/LogADiffForm.h"
#include "sparefold/calendar/Instant.h"
#include "sparefold/calendar/UserCalendar.h"
#include "sparefold/host/reports/ReportContext.h"

namespace sparefold::app {

// The texts the This Week page shows for a ledger, built from the same digest `sparefold` prints, so
// the window, the terminal and the widget always agree.
struct ThisWeekModel {
  // A row of a list: what it is and the money kept by it.
  struct Row {
    std::string title;
    std::string subtitle = {};
    std::string amount;
    friend bool operator==(const Row&, const Row&) = default;
  };

  // A category of the week: its tile and name, and the money kept in it.
  struct CategoryRow {
    CategoryTile tile;
    std::string amount;
    friend bool operator==(const CategoryRow&, const CategoryRow&) = default;
  };

  std::string total;  // "$14.50"
  std::string count;  // "2 Diffs"
  std::string days;   // "2026-12-14 – 2026-12-20"
  std::vector<CategoryRow> categories = {};
  std::vector<Row> newestDiffs = {};                       // newest first
  std::vector<Row> checkIns = {};                          // the waiting ones, then the next one
  std::vector<std::string> planIds = {};                   // every plan of the ledger, for the links that name one
  std::vector<LogADiffForm::GoalChoice> activeGoals = {};  // the goals a new Diff may credit

  [[nodiscard]] static ThisWeekModel of(const host::ReportContext& context);

  // Reads the ledger in `folder` as the reports read it (brought up to `now` by the catch-up of
  // recurring Diffs) and builds the page in the ledger's currency. A document that does not read
  // whole, or a currency file that does not, is the one-line reason why; nothing is written either way.
  [[nodiscard]] static std::expected<ThisWeekModel, std::string> read(const std::filesystem::path& folder, Instant now,
                                                                      const UserCalendar& calendar);
};

}  // namespace sparefold::app
